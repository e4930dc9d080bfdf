// Shift-JIS (Windows code page 932) <-> UTF-8 conversion. Engine texts are Shift-JIS byte strings;
// these are used only at the edges: the registry INI file, terminal output and window titles.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// Both functions always fill `out` with the whole converted text. A byte sequence that is not
// valid in the source encoding, or a character the target encoding cannot hold, becomes one '?'
// and conversion goes on after it; the result is then false. Never reads outside `in`.
bool SjisToUtf8(std::string_view in, std::string& out);
bool Utf8ToSjis(std::string_view in, std::string& out);

// Convenience forms for output where a '?' in place of a broken character is acceptable.
std::string SjisToUtf8(std::string_view in);
std::string Utf8ToSjis(std::string_view in);

// A Shift-JIS text from game data as UTF-8 that is safe to print on a terminal: control
// characters (C0, DEL and the UTF-8 forms of C1, which could move the cursor, clear the screen or
// retitle the window) become "\xNN" escapes of their bytes.
std::string SjisToTerminal(std::string_view sjis);

// Code points of a Shift-JIS text; a byte that starts no valid character becomes U+FFFD.
std::u32string SjisToUtf32(std::string_view sjis);

}  // namespace vesk
