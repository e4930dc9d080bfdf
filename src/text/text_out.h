// `vesk play --text-out`: every completed message page as one line of JSON (UTF-8), so screen
// readers, speech and translation tools can follow the game as it plays.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

struct Engine;

struct TextOut {
  std::FILE* file = nullptr;
  bool ownsFile = false;  // false for standard output
};

// Opens FILE, or standard output for "-"; false with a message when it cannot be created.
bool OpenTextOut(TextOut& out, const std::filesystem::path& target, std::string& error);
void CloseTextOut(TextOut& out);

// {"frame":N,"speaker":"...","text":"..."}: the page text has its lines joined by "\n" and its
// tags removed. Both texts are Shift-JIS inside the engine and written as UTF-8.
std::string FormatTextRecord(int64_t frame, std::string_view sjisSpeaker,
                             std::string_view sjisText);

// Writes the current page once (a page that already went out, or has no text, is not written).
void WritePageToTextOut(Engine& e);

}  // namespace vesk
