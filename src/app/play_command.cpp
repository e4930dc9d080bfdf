/*
 * Runs the `play` command: the arguments are parsed into PlayArgs, their combinations checked, an
 * Engine filled from them, a backend built for it, the game run, and the run's outputs written.
 * Control goes RunPlayCommand, then ParsePlayArgs, ParseOption and TakeValueOption, then
 * LoadInputScript, CheckSessionArgs, the developer tools, MakeBackend, and finally EngineMain (or
 * RunRandomPlayer) and FinishRun. The helpers share one status convention: -1 means go on, 0 a
 * normal end, 1 a game that cannot start or an output that cannot be written, 2 a wrong command
 * line.
 */
#include "app/play_command.h"

#include <unistd.h>

#include <charconv>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "app/main_loop.h"
#include "app/random_player.h"
#include "app/run_outputs.h"
#include "app/soak_watch.h"
#include "core/engine.h"
#include "devtools/dev_overlay.h"
#include "devtools/live_reload.h"
#include "platform/files.h"
#include "platform/input_record.h"
#include "platform/sjis.h"
#include "text/text_out.h"

namespace vesk {
namespace {

constexpr char kPlayHelp[] =
    "usage: vesk play [OPTIONS] [GAME_DIR]\n"
    "\n"
    "Runs the game in GAME_DIR (default: the current folder when it holds _CONFIG.VSK,\n"
    "else the demo game built beside vesk).\n"
    "\n"
    "options:\n"
    "  --headless            run without a window on a virtual 16 ms clock (exactly repeatable)\n"
    "  --frames N            run N frames, then shut down normally\n"
    "  --input FILE          scripted input, one 'FRAME ACTION ARGS' event per line; with\n"
    "                        --headless also a session written by --record, replayed\n"
    "                        frame for frame (it ends where the session ended)\n"
    "  --record FILE         write every input event, clock reading and sound-finished\n"
    "                        change of this run (window or headless) to FILE as an input\n"
    "                        script, for a bug report: --headless --input FILE replays it\n"
    "                        to the same state (docs/platform.md, \"Recording a session\")\n"
    "  --screenshot N:FILE   write the game picture after frame N as PNG (repeatable)\n"
    "  --dump-vars LIST      at exit print NAME=VALUE for LIST, e.g. V1-V13,S800,G58\n"
    "  --dump-state FILE     at exit write the engine state as JSON\n"
    "  --seed N              seed of the random number generator\n"
    "  --random-input SEED   (with --frames) a random player: moves, clicks, wheel, keys,\n"
    "                        typed text and dropped files from SEED, never quitting; live\n"
    "                        pixel buffers, images and sounds and resident memory are\n"
    "                        watched, and a leak after warm-up ends the run with status 1\n"
    "  --audio-out FILE.wav  write the mixed sound output (44100 Hz stereo) as WAV\n"
    "  --dev SRC_DIR         watch the game's script sources in SRC_DIR: a saved .S file is\n"
    "                        recompiled, vq_scr.vsk rebuilt and the running script reloaded at\n"
    "                        its line (errors show at the top of the window); F5 reloads it;\n"
    "                        F9 shows where the script stands and the watched variables,\n"
    "                        F11 pauses the script and F10 then runs one step\n"
    "  --watch LIST          (with --dev) variables the F9 overlay shows, e.g. V1,G58,E3\n"
    "  --text-out FILE|-     write each completed message page as it is shown, one JSON\n"
    "                        object a line (UTF-8): "
    "{\"frame\":N,\"speaker\":\"..\",\"text\":\"..\"}\n"
    "                        with the page's lines joined by \\n and tags removed (docs/text.md)\n"
    "  --crash-after-save-steps N  (with --headless, for crash tests) end the process at once,\n"
    "                        as a crash would, after the Nth file write or rename of saving\n"
    "  --report-unimplemented  at exit list the script commands this build could not carry\n"
    "                        out yet (their subsystem is missing) and how often each was met\n"
    "  --desktop WxH         headless: the desktop size the screen reports (default 1920x1080)\n"
    "  --integer-scale       scale the picture by whole numbers only (crisp pixels, wider\n"
    "                        bars); the registry value INTEGER_SCALE=1 does the same\n"
    "  -v, --verbose         show the progress of start-up work (building the font set)\n"
    "  -h, --help            show this help\n"
    "\n"
    "Exit status: 0 after a normal end, 1 when the game cannot start (the file to blame is\n"
    "named) or an output cannot be written, 2 for a wrong command line.\n";

// Accepts only a whole decimal number that is not negative: "12a" fails because ptr stops short of
// end, "" and "+5" fail in from_chars, and "-3" parses but is rejected by the sign test.
bool ParseCount(const char* text, int64_t& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end && out >= 0;
}

// Everything the command line gives. RunPlayCommand copies `options` into the Engine; the other
// fields choose the backend, the developer tools and the outputs.
struct PlayArgs {
  RunOptions options;
  std::filesystem::path gameDir;
  std::filesystem::path inputFile;
  std::filesystem::path recordFile;
  std::vector<std::pair<int64_t, std::filesystem::path>> screenshots;
  std::filesystem::path audioOut;
  std::filesystem::path devSourceDir;
  std::string watchList;
  HeadlessDisplay display;
  int crashAfterSaveSteps = 0;
  bool randomInput = false;
  uint32_t randomSeed = 0;
};

// "WxH": the headless screen's desktop, its work area 40 pixels shorter (a panel).
bool ParseDesktop(const char* arg, HeadlessDisplay& out) {
  // The first 'x' splits the text, so "x720" leaves an empty width, which ParseCount rejects.
  const char* x = std::strchr(arg, 'x');
  if (x == nullptr) return false;
  int64_t w = 0;
  int64_t h = 0;
  // A height of at least 41 keeps the work area one pixel or taller. Example: "1280x720" gives a
  // 1280 by 720 desktop with a work area 680 high.
  if (!ParseCount(std::string(arg, x).c_str(), w) || !ParseCount(x + 1, h) || w < 1 || h < 41 ||
      w > 16384 || h > 16384) {
    return false;
  }
  out.width = static_cast<int>(w);
  out.height = static_cast<int>(h);
  out.workAreaHeight = out.height - 40;
  return true;
}

bool ParseScreenshot(const char* arg, PlayArgs& out) {
  // Only the first colon splits, so a path holding further colons stays whole. Example:
  // "120:a:b.png" is frame 120 and file "a:b.png". An empty path is rejected.
  const char* colon = std::strchr(arg, ':');
  if (!colon || colon[1] == '\0') return false;
  int64_t frame = 0;
  std::string number(arg, colon);
  if (!ParseCount(number.c_str(), frame)) return false;
  // Appended rather than replaced, so --screenshot can be given again and again.
  out.screenshots.emplace_back(frame, colon + 1);
  return true;
}

// Takes a numbered option's value; false when it is not one.
bool TakeValueOption(const std::string& opt, const char* v, PlayArgs& out) {
  // A known option whose number does not parse, or is out of range, falls through to the final
  // else. Its caller then reports it as a bad option, with the same status as an unknown one.
  int64_t n = 0;
  if (opt == "--frames" && ParseCount(v, n)) {
    out.options.maxFrames = n;
  } else if (opt == "--seed" && ParseCount(v, n) && n <= 0xFFFFFFFFLL) {
    out.options.seedGiven = true;
    out.options.seed = static_cast<uint32_t>(n);
  } else if (opt == "--random-input" && ParseCount(v, n) && n <= 0xFFFFFFFFLL) {
    out.randomInput = true;
    out.randomSeed = static_cast<uint32_t>(n);
  } else if (opt == "--input") {
    out.inputFile = v;
  } else if (opt == "--record") {
    out.recordFile = v;
  } else if (opt == "--screenshot") {
    return ParseScreenshot(v, out);
  } else if (opt == "--desktop") {
    return ParseDesktop(v, out.display);
  } else if (opt == "--dump-vars") {
    out.options.dumpVars = v;
  } else if (opt == "--dump-state") {
    out.options.dumpState = v;
  } else if (opt == "--audio-out") {
    out.audioOut = v;
  } else if (opt == "--dev") {
    out.devSourceDir = v;
  } else if (opt == "--watch") {
    out.watchList = v;
  } else if (opt == "--crash-after-save-steps" && ParseCount(v, n) && n <= 1000000) {
    out.crashAfterSaveSteps = static_cast<int>(n);
  } else if (opt == "--text-out") {
    out.options.textOut = v;
  } else {
    return false;
  }
  return true;
}

// Returns -1 to go on, else the exit status.
int ParseOption(int argc, char** argv, int& i, PlayArgs& out) {
  // Flags without a value return -1 at once. Every other option takes the next argument, even one
  // that starts with '-', and advances `i` past it, so the caller's loop does not read it again as
  // an option or GAME_DIR.
  std::string opt = argv[i];
  if (opt == "-h" || opt == "--help") {
    std::fputs(kPlayHelp, stdout);
    // Help ends parsing with status 0, so arguments after it are never checked.
    return 0;
  }
  if (opt == "--report-unimplemented") {
    out.options.reportUnimplemented = true;
    return -1;
  }
  if (opt == "--headless") {
    out.options.headless = true;
    return -1;
  }
  if (opt == "-v" || opt == "--verbose") {
    out.options.verbose = true;
    return -1;
  }
  if (opt == "--integer-scale") {
    out.options.integerScaling = true;
    return -1;
  }
  // The option is the last argument, so there is no value to take.
  if (i + 1 >= argc) {
    std::fprintf(stderr, "vesk: %s needs a value\n", opt.c_str());
    return 2;
  }
  const char* v = argv[++i];
  if (TakeValueOption(opt, v, out)) return -1;
  std::fprintf(stderr, "vesk: bad option %s %s (see vesk play --help)\n", opt.c_str(), v);
  return 2;
}

// A screenshot after the last frame would silently never be taken.
int CheckScreenshotFrames(const PlayArgs& args) {
  // A maxFrames of 0 sets no frame limit, so any screenshot frame can still be reached.
  if (args.options.maxFrames <= 0) return -1;
  for (const auto& shot : args.screenshots) {
    const int64_t frame = shot.first;
    // Frames are counted from 0, so with --frames 100 the frames 0 to 99 can be shot, and 100 is
    // refused.
    if (frame >= args.options.maxFrames) {
      std::fprintf(stderr, "vesk: --screenshot %lld is past the last frame of --frames %lld\n",
                   static_cast<long long>(frame), static_cast<long long>(args.options.maxFrames));
      return 2;
    }
  }
  return -1;
}

int ParsePlayArgs(int argc, char** argv, PlayArgs& out) {
  for (int i = 1; i < argc; ++i) {
    // A lone "-" is not an option: it is taken as GAME_DIR.
    if (argv[i][0] == '-' && argv[i][1] != '\0') {
      int status = ParseOption(argc, argv, i, out);
      if (status >= 0) return status;
    } else if (out.gameDir.empty()) {
      out.gameDir = argv[i];
    } else {
      std::fprintf(stderr, "vesk: more than one GAME_DIR given\n");
      return 2;
    }
  }
  // The check runs only after the loop, because --frames may come after --screenshot on the
  // command line.
  return CheckScreenshotFrames(out);
}

// Reads --input: an input script, or a recorded session into `session`.
bool LoadInputScript(const std::filesystem::path& file, InputScript& script,
                     std::optional<RecordedSession>& session) {
  // The whole file is read first, so that IsRecordedSession can tell the two formats apart from
  // the text itself.
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) {
    std::fprintf(stderr, "vesk: %s: cannot read\n", file.c_str());
    return false;
  }
  std::string error;
  std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // `session` is constructed only for a recording, so for a plain script it stays empty and the
  // caller can tell which kind it read. A plain script goes straight into `script`.
  const bool parsed = IsRecordedSession(text) ? ParseRecordedSession(text, session.emplace(), error)
                                              : ParseInputScript(text, script, error);
  if (!parsed) {
    // The parser's error follows the file name, as "FILE:message".
    std::fprintf(stderr, "%s:%s\n", file.c_str(), error.c_str());
    return false;
  }
  return true;
}

// The backend: the window or the headless one, wrapped to replay or record a session.
std::unique_ptr<Backend> MakeBackend(const PlayArgs& args, std::optional<RecordedSession> replay,
                                     BackendFactory makeWindowBackend, std::string& error) {
  // The replay wraps the base backend and recording wraps the outermost layer, so recording a
  // replayed session captures the input as the replay delivers it.
  auto backend = args.options.headless ? MakeHeadlessBackend(args.display) : makeWindowBackend();
  if (replay) backend = MakeReplayBackend(std::move(backend), std::move(*replay));
  if (args.recordFile.empty()) return backend;
  // The frame limit goes to the recorder too. A null result here leaves the reason in `error`.
  return MakeRecordingBackend(std::move(backend), args.recordFile, args.options.maxFrames, error);
}

// A session replays without a window, and a recording takes the window's input only.
int CheckSessionArgs(const PlayArgs& args, const std::optional<RecordedSession>& replay) {
  // A recorded session can only be replayed by the headless backend.
  if (replay && !args.options.headless) {
    std::fprintf(stderr, "vesk: %s is a recorded session: replay it with --headless\n",
                 args.inputFile.c_str());
    return 2;
  }
  // Recording is allowed with the window's own input or with a replayed session, but not with a
  // plain --input script or the random player.
  if (!args.recordFile.empty() && (args.randomInput || (!args.inputFile.empty() && !replay))) {
    std::fprintf(stderr,
                 "vesk: --record takes the input of the window or of a replayed session, "
                 "not --input scripts or --random-input\n");
    return 2;
  }
  return -1;
}

// After the run: the outputs tests read are written even for a game that could not start,
// which then ends the command with a failure and the file to blame.
int FinishRun(Engine& e, const std::filesystem::path& audioOut) {
  // An empty failure text means the game started. The steps below run whatever happened before
  // them, so every output is attempted and every error is printed.
  const bool started = e.startup.failure.empty();
  if (!started) std::fprintf(stderr, "vesk: %s\n", e.startup.failure.c_str());
  std::string recordError;
  const bool recorded = FinishRecording(e.platform, recordError);
  if (!recorded) std::fprintf(stderr, "vesk: --record: %s\n", recordError.c_str());
  // The page still on screen at exit is complete too.
  WritePageToTextOut(e);
  // The page on screen is written before the stream is closed, so that it is not lost.
  CloseTextOut(e.message.textOut);
  bool ok = WriteRunOutputs(e);
  std::string error;
  if (!audioOut.empty() && !WriteCapturedAudio(e.platform, audioOut, error)) {
    std::fprintf(stderr, "vesk: %s\n", error.c_str());
    ok = false;
  }
  // Status 0 needs all three: a started game, a finished recording, and every output written.
  return ok && started && recorded ? 0 : 1;
}

}  // namespace

// --dev: live reload, and the overlay with the variables --watch names.
bool StartDeveloperTools(Engine& e, const PlayArgs& args) {
  // Live reload is switched on before the overlay. If the overlay fails, for example over a
  // --watch list it rejects, the error is printed and the caller ends with status 2.
  EnableLiveReload(e, args.devSourceDir);
  std::string error;
  if (EnableDeveloperOverlay(e, args.watchList, error)) return true;
  std::fprintf(stderr, "vesk: %s\n", error.c_str());
  return false;
}

// --random-input: the game played by the random player, its handles and memory watched.
int RunRandomPlayer(Engine& e, const PlayArgs& args) {
  // The hook runs before each frame: the soak watch samples the engine first, then the player
  // queues its input for the next frame.
  RandomPlayer player(args.randomSeed);
  SoakWatch watch = StartSoakWatch(args.options.maxFrames);
  const bool ran = EngineMain(e, [&](Engine& engine) {
                     SampleSoak(watch, engine);
                     StepRandomPlayer(player, engine);
                   }) == 0;
  // FinishRun and the soak summary run even when the engine or the soak failed. Either failure
  // turns the status into 1; otherwise FinishRun's status is returned.
  const int finished = FinishRun(e, args.audioOut);
  std::fprintf(stderr, "%s\n", SoakSummary(watch).c_str());
  if (!watch.failure.empty()) std::fprintf(stderr, "vesk: soak: %s\n", watch.failure.c_str());
  return ran && watch.failure.empty() ? finished : 1;
}

std::filesystem::path DefaultGameDir() {
  // The current folder wins when it holds _CONFIG.VSK.
  if (ResolveGamePath(".", "_CONFIG.VSK")) return ".";
  std::error_code ec;
  // The executable's own path, read through the Linux /proc link, places the demo game beside it.
  // When that link cannot be read, a relative games/demo is used instead.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path("games/demo") : exe.parent_path() / "games" / "demo";
}

// Before any Engine exists only the arguments and the game folder are checked. A folder without
// _CONFIG.VSK is reported with status 1 before the status-2 checks on option combinations.
int RunPlayCommand(int argc, char** argv, BackendFactory makeWindowBackend) {
  PlayArgs args;
  int status = ParsePlayArgs(argc, argv, args);
  if (status >= 0) return status;
  if (args.gameDir.empty()) args.gameDir = DefaultGameDir();
  if (!ResolveGamePath(args.gameDir, "_CONFIG.VSK")) {
    std::fprintf(stderr, "vesk: %s: no _CONFIG.VSK (not a game folder?)\n", args.gameDir.c_str());
    return 1;
  }
  if (args.crashAfterSaveSteps > 0 && !args.options.headless) {
    std::fprintf(stderr, "vesk: --crash-after-save-steps needs --headless\n");
    return 2;
  }
  // A maxFrames of 0 would let the random player run without end, and the random player supplies
  // the only input.
  if (args.randomInput && (args.options.maxFrames == 0 || !args.inputFile.empty())) {
    std::fprintf(stderr, "vesk: --random-input needs --frames and no --input\n");
    return 2;
  }
  if (!args.watchList.empty() && args.devSourceDir.empty()) {
    std::fprintf(stderr, "vesk: --watch needs --dev\n");
    return 2;
  }
  if (!args.devSourceDir.empty() && !std::filesystem::is_directory(args.devSourceDir)) {
    std::fprintf(stderr, "vesk: --dev %s: not a folder of script sources\n",
                 args.devSourceDir.c_str());
    return 1;
  }
  // The Engine is created on the heap and owned by this function for the whole run.
  auto e = std::make_unique<Engine>();
  e->gameDir = args.gameDir;
  e->options = args.options;
  e->platform.screenshots = args.screenshots;
  e->saves.abortAfterFileSteps = args.crashAfterSaveSteps;
  std::optional<RecordedSession> replay;
  // The input file has to be read before CheckSessionArgs, because only its contents show whether
  // it is a replayed session.
  if (!args.inputFile.empty() &&
      !LoadInputScript(args.inputFile, e->platform.inputScript, replay)) {
    return 1;
  }
  if ((status = CheckSessionArgs(args, replay)) >= 0) return status;
  // A replay ends where the session ended.
  if (replay && e->options.maxFrames == 0 && replay->endFrame > 0) {
    // Both copies are updated, so the recorder (in MakeBackend) and the rest of the run see the
    // replay's end frame as the limit.
    e->options.maxFrames = args.options.maxFrames = replay->endFrame;
  }
  // The developer tools are started before the backend exists.
  if (!args.devSourceDir.empty() && !StartDeveloperTools(*e, args)) return 2;
  std::string error;
  // The session is moved into the replay backend and is not used here afterwards.
  e->platform.backend = MakeBackend(args, std::move(replay), makeWindowBackend, error);
  if (!e->platform.backend) {
    std::fprintf(stderr, "vesk: --record %s\n", error.c_str());
    return 1;
  }
  // Capture starts before the engine runs, so the first frame's sound is included in the WAV.
  if (!args.audioOut.empty()) StartAudioCapture(e->platform);
  if (!args.options.textOut.empty() &&
      !OpenTextOut(e->message.textOut, args.options.textOut, error)) {
    std::fprintf(stderr, "vesk: %s\n", error.c_str());
    return 1;
  }
  // Messages are Shift-JIS inside the engine; the terminal reads UTF-8.
  e->platform.toTerminalText = [](std::string_view sjis) { return SjisToUtf8(sjis); };
  if (args.randomInput) return RunRandomPlayer(*e, args);
  const bool ran = EngineMain(*e) == 0;  // nonzero: an error escaped the engine
  const int finished = FinishRun(*e, args.audioOut);
  // FinishRun still writes the outputs when the engine failed, but such a run always ends with
  // status 1.
  return ran ? finished : 1;
}

}  // namespace vesk
