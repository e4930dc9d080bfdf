// Text arguments of input-script lines (typed text, dropped files, menu items): as written, or
// in double quotes with backslash escapes when the text has spaces at its ends, control bytes, or
// nothing at all.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// Reads a text argument; false for a quoted one that is not closed or has a bad escape.
bool ParseTextArgument(std::string_view s, std::string& out);

// Writes text so that ParseTextArgument gives it back unchanged.
std::string QuoteTextArgument(std::string_view text);

}  // namespace vesk
