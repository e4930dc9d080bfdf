/*
 * Implements `vesk wady`, which turns WAV into WADY music and back. RunWadyTool takes the verb
 * from argv[1], ParseArgs fills WadyArgs from the rest, and the verb then selects Encode or
 * Decode. Encode parses the WAV and codes it, showing a progress line for long input. It writes
 * the result atomically, reports the chosen scale and SNR, and warns when the track is too short
 * to loop. Decode reads a file or a container entry and checks that the header's data size fits
 * the bytes read. It then decodes every frame into a WAV file.
 */
#include "tools/wady.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "archive/archives.h"
#include "core/progress.h"
#include "platform/files.h"
#include "platform/wav_io.h"
#include "sound/wady.h"
#include "sound/wady_encoder.h"
#include "sound/wady_playback.h"
#include "tools/container_files.h"
#include "tools/tool_table.h"

namespace vesk {
namespace {

constexpr const char* kHelp =
    "usage: vesk wady encode IN.wav -o OUT [--scale N] [--loop-start FRAME --loop-end FRAME]\n"
    "       vesk wady decode IN -o OUT.wav\n"
    "\n"
    "encode  codes a 16-bit mono or stereo WAV file as WADY music; the scale (1-255) and each\n"
    "        sample's code are chosen to keep the error smallest, and the signal-to-noise ratio\n"
    "        is reported. Loop points are frame numbers: the music plays to --loop-end (default:\n"
    "        the end) and goes on from --loop-start. A track under 4 s (mono) or 2 s (stereo)\n"
    "        plays once and never loops; encode warns about it.\n"
    "decode  writes the whole coded data (loops ignored) as WAV. IN is a file or CONTAINER:NAME,\n"
    "        e.g. vq_bgm.vsk:M01.\n"
    "\n"
    "Music tracks go into vq_bgm.vsk as entries M01, M02, ...: vesk pack --family music.\n";

// Accepts only a whole number: from_chars must consume the entire string, so "12x" and "" fail.
bool ParseInt(const char* text, int64_t& out) {
  const char* end = text + std::strlen(text);
  auto [ptr, ec] = std::from_chars(text, end, out);
  return ec == std::errc() && ptr == end;
}

struct WadyArgs {
  std::string input;
  std::string output;
  WadyEncodeOptions encode;
};

int ParseArgs(int argc, char** argv, WadyArgs& a) {
  // Arguments start at 2 because argv[1] is the verb.
  for (int i = 2; i < argc; ++i) {
    std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    int64_t n = 0;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      // -1 marks that help was printed; RunWadyTool turns it into exit status 0.
      return -1;
    } else if (arg == "-o" && hasValue) {
      a.output = argv[++i];
    } else if (arg == "--scale" && hasValue && ParseInt(argv[++i], n) && n >= 1 && n <= 255) {
      a.encode.scale = int(n);
    } else if (arg == "--loop-start" && hasValue && ParseInt(argv[++i], n) && n >= 0) {
      a.encode.loopStart = n;
    } else if (arg == "--loop-end" && hasValue && ParseInt(argv[++i], n) && n > 0) {
      a.encode.loopEnd = n;
    } else if (arg.starts_with("-") || !a.input.empty()) {
      return UsageError("wady: bad or unexpected argument " + std::string(arg) + " (see --help)");
    } else {
      a.input = arg;
    }
  }
  if (a.input.empty() || a.output.empty()) return UsageError("wady: IN and -o OUT are required");
  return 0;
}

// The stream loops only tracks longer than its first fill; a shorter one is written all the
// same (it plays once, as a jingle may want), but the author hears about it.
void WarnWhenItCannotLoop(const WadyArgs& a, const WadyEncodeResult& result) {
  WadyHeader h;
  std::string error;
  // The header is read back from the encoded bytes, so the check judges what was actually written;
  // no warning when that header cannot be parsed or the track is long enough.
  if (!ParseWadyHeader(result.bytes, h, error) || !IsShortWadyTrack(h)) return;
  std::fprintf(stderr,
               "vesk: warning: %s: plays once and never loops%s: the music stream loops only "
               "tracks of at least 4 s (mono) or 2 s (stereo)\n",
               a.output.c_str(), a.encode.loopStart >= 0 ? " (its loop points are ignored)" : "");
}

int Encode(const WadyArgs& a) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(a.input, bytes)) return ToolFail(a.input + ": cannot read");
  PcmData pcm;
  std::string error;
  if (!ParseWav(bytes, pcm, error)) return ToolFail(a.input + ": " + error);
  Progress progress = StartProgress("vesk: encoding " + std::to_string(pcm.Frames()) + " frames");
  WadyEncodeOptions options = a.encode;
  // A sound effect of a few seconds codes in a blink; music is worth a progress line.
  constexpr int64_t kProgressFrames = 10 * 44100;
  // 10 * 44100 frames is ten seconds at 44100 frames per second; shorter input gets no progress
  // callback.
  if (pcm.Frames() >= kProgressFrames) {
    options.progress = [&progress](int percent) { ShowProgress(progress, percent); };
  }
  WadyEncodeResult result;
  const bool encoded = EncodeWady(pcm, options, result, error);
  // Progress is ended whether or not encoding succeeded, before any result is printed.
  EndProgress(progress);
  if (!encoded) return ToolFail(a.input + ": " + error);
  if (!WriteFileAtomically(a.output, result.bytes.data(), result.bytes.size(), error)) {
    return ToolFail(error);
  }
  std::printf("%s: scale %d, SNR %.1f dB\n", a.output.c_str(), result.scale, result.snrDb);
  WarnWhenItCannotLoop(a, result);
  return 0;
}

// A file, or CONTAINER:NAME with the entry read from a music container.
bool ReadInput(const std::string& input, std::vector<uint8_t>& out, std::string& error) {
  // The last colon splits CONTAINER from NAME, e.g. vq_bgm.vsk:M01; input with no colon, or one
  // that ResolveGamePath finds from the current folder, is read as a plain file.
  const size_t colon = input.rfind(':');
  if (colon == std::string::npos || ResolveGamePath(".", input)) {
    if (ReadWholeFile(input, out)) return true;
    // The comma expression sets error and yields false.
    return error = input + ": cannot read", false;
  }
  const std::string container = input.substr(0, colon);
  ArchiveFamily family;
  ArchiveIndex index;
  if (!DetectFamily(container, std::nullopt, family, error) ||
      !ReadContainer(container, family, index, error)) {
    return false;
  }
  const int entry = FindInIndex(index, input.substr(colon + 1));
  if (entry < 0) return error = container + ": no entry " + input.substr(colon + 1), false;
  return ReadContainerEntry(index, entry, out, error);
}

int Decode(const WadyArgs& a) {
  std::vector<uint8_t> bytes;
  std::string error;
  if (!ReadInput(a.input, bytes, error)) return ToolFail(error);
  WadyHeader h;
  if (!ParseWadyHeader(bytes, h, error)) return ToolFail(a.input + ": " + error);
  const size_t available = bytes.size() - kWadyHeaderSize;
  // A header claiming more data than follows it is refused before decoding, e.g. "600 of 1000
  // bytes".
  if (h.dataSize > available) {
    return ToolFail(a.input + ": coded data cut short (" + std::to_string(available) + " of " +
                    std::to_string(h.dataSize) + " bytes)");
  }
  PcmData pcm;
  pcm.channels = h.channels;
  pcm.sampleRate = int(h.sampleRate);
  // frames is dataSize divided by the channel count, e.g. 88200 in stereo gives 44100.
  const int frames = int(h.dataSize / uint32_t(h.channels));
  pcm.samples.resize(size_t(frames) * h.channels);
  WadyDecoder d{h.scale, h.channels, 0, 0};
  DecodeWady(d, bytes.data() + kWadyHeaderSize, frames, pcm.samples.data(), false);
  if (!WriteWavFile(a.output, pcm, error)) return ToolFail(error);
  return 0;
}

}  // namespace

int RunWadyTool(int argc, char** argv) {
  const std::string_view verb = argc > 1 ? argv[1] : "";
  // The comma expression prints help and returns 0.
  if (verb == "--help" || verb == "-h") return std::fputs(kHelp, stdout), 0;
  if (verb != "encode" && verb != "decode") {
    return UsageError("wady: first argument must be encode or decode (see --help)");
  }
  WadyArgs a;
  // ParseArgs gives 0 to go on, -1 after help (exit 0), or UsageError's status.
  if (int status = ParseArgs(argc, argv, a); status != 0) return status < 0 ? 0 : status;
  return verb == "encode" ? Encode(a) : Decode(a);
}

}  // namespace vesk
