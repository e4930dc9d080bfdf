// What `vesk compile` and `vesk build` share: the compile-setting options, reading the two
// compile settings from a game's "_CONFIG.VSK", and printing compile diagnostics.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "script/compiler.h"

namespace vesk {

struct ScriptToolOptions {
  int textPauseMode = -1;  // -1: from "_CONFIG.VSK", else 0
  int nameBracketMode = -1;
  bool forceUtf8 = false;
};

// Help text lines for the shared options.
extern const char* const kScriptToolOptionHelp;

// Takes the shared option at argv[i] (and its value, advancing i). 1 when taken, 0 when argv[i]
// is not one of them, -1 after printing an error for a bad value.
int ParseScriptToolOption(int argc, char** argv, int& i, ScriptToolOptions& options);

// The settings from the first of `folders` holding "_CONFIG.VSK" (name in any case), then the
// options given on the command line. False with a message when that file cannot be read.
bool ResolveCompileSettings(const std::vector<std::filesystem::path>& folders,
                            const ScriptToolOptions& options, CompileSettings& settings,
                            std::string& error);

// One "FILE:LINE: message" line per message (lines from 1; the file alone for messages about
// the whole file), in UTF-8.
std::string FormatCompileReport(const CompileReport& report);

}  // namespace vesk
