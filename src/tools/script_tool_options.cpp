/*
 * Holds the command-line options and helpers that `vesk compile` and `vesk build` share. A tool's
 * argument loop hands each argv[i] to ParseScriptToolOption, which fills ScriptToolOptions.
 * ResolveCompileSettings then starts from defaults and takes the two modes from the first
 * _CONFIG.VSK found in the given folders. Any mode set on the command line overrides them.
 * FormatCompileReport turns a CompileReport's messages into UTF-8 text lines.
 */
#include "tools/script_tool_options.h"

#include <cstdio>
#include <cstring>

#include "platform/files.h"
#include "platform/sjis.h"
#include "startup/engine_settings.h"

namespace vesk {

const char* const kScriptToolOptionHelp =
    "  --text-pause-mode N       0 click wait after each text line, 1 none, 2 an empty line\n"
    "                            after text waits (default: _CONFIG.VSK, else 0)\n"
    "  --name-bracket-mode N     0 none, 1 a line starting with a lenticular bracket names the\n"
    "                            speaker, 2 the whole line does (default: _CONFIG.VSK, else 0)\n"
    "  --source-encoding ENC     shift-jis (default; a UTF-8 byte-order mark still selects\n"
    "                            UTF-8) or utf-8\n";

namespace {

// Accepts exactly one character from '0' to '2', so "10" or "" fail and out is left unchanged.
bool ParseMode(const char* text, int& out) {
  if (std::strlen(text) != 1 || text[0] < '0' || text[0] > '2') return false;
  out = text[0] - '0';
  return true;
}

}  // namespace

int ParseScriptToolOption(int argc, char** argv, int& i, ScriptToolOptions& o) {
  const std::string arg = argv[i];
  const bool pause = arg == "--text-pause-mode";
  const bool bracket = arg == "--name-bracket-mode";
  const bool encoding = arg == "--source-encoding";
  // Returning 0 lets the caller try its own options on argv[i].
  if (!pause && !bracket && !encoding) return 0;
  if (i + 1 >= argc) {
    std::fprintf(stderr, "vesk: %s needs a value\n", arg.c_str());
    return -1;
  }
  // i now points at the value, so the caller's loop steps past it.
  const char* value = argv[++i];
  if (encoding) {
    // Compared upper-cased, so "utf-8", "Utf8" and "UTF-8" all match.
    const std::string v = ToUpperAscii(value);
    if (v == "UTF-8" || v == "UTF8") {
      o.forceUtf8 = true;
    } else if (v == "SHIFT-JIS" || v == "SHIFT_JIS" || v == "SJIS" || v == "CP932") {
      o.forceUtf8 = false;
    } else {
      std::fprintf(stderr, "vesk: unknown source encoding %s (shift-jis or utf-8)\n", value);
      return -1;
    }
    return 1;
  }
  // The value goes to whichever of the two mode fields the option names.
  if (!ParseMode(value, pause ? o.textPauseMode : o.nameBracketMode)) {
    std::fprintf(stderr, "vesk: %s takes 0, 1 or 2, not %s\n", arg.c_str(), value);
    return -1;
  }
  return 1;
}

bool ResolveCompileSettings(const std::vector<std::filesystem::path>& folders,
                            const ScriptToolOptions& options, CompileSettings& settings,
                            std::string& error) {
  // Reset first, so folders without _CONFIG.VSK leave the CompileSettings defaults.
  settings = {};
  for (const auto& folder : folders) {
    const auto file = ResolveGamePath(folder, "_CONFIG.VSK");
    if (!file) continue;
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(*file, bytes)) {
      error = "cannot read " + file->string();
      return false;
    }
    EngineSettings parsed;
    ParseEngineSettings(bytes.data(), bytes.size(), parsed);
    settings.textPauseMode = parsed.textPauseMode;
    settings.nameBracketMode = parsed.nameBracketMode;
    // Only the first folder holding the file counts; later folders are not read.
    break;
  }
  // -1 means the option was not given, so only a 0-2 from the command line overrides the file's
  // value.
  if (options.textPauseMode >= 0) settings.textPauseMode = options.textPauseMode;
  if (options.nameBracketMode >= 0) settings.nameBracketMode = options.nameBracketMode;
  return true;
}

std::string FormatCompileReport(const CompileReport& report) {
  std::string out;
  const std::string file = report.source.string();
  for (const CompileMessage& m : report.messages) {
    out += file.empty() ? "vesk" : file;
    if (m.line >= 0) out += ":" + std::to_string(m.line + 1);
    out += ": " + SjisToUtf8(m.text) + "\n";
  }
  return out;
}

}  // namespace vesk
