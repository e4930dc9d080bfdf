// Text field helpers shared by every parser of definition lines, script arguments and data lists:
// fields are separated by ',' or ':' with no quoting, and numbers are decimal or '$' hexadecimal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vesk {

// Field n (from 0) of `line`. Blanks and tabs at the start of the line are dropped; fields are
// not trimmed otherwise. Empty when the line is empty or has fewer than n separators.
std::string FieldText(std::string_view line, int n);

// As FieldText, but "_EOL_" when the line is empty or field n does not exist.
std::string FieldTextOrEnd(std::string_view line, int n);

// ParseNumber of field n; 0 when the field does not exist.
int32_t FieldNumber(std::string_view line, int n);

// Leading blanks and tabs skipped, an optional '-', then an optional '$' for hexadecimal; digits
// are read up to the first other character with 32-bit wrap-around. No digits gives 0.
int32_t ParseNumber(std::string_view text);

// The path with every component spelled as it is stored on disk, found without regard to letter
// case (either '/' or '\\' separates components; found components are joined with '/'). A
// drive-letter path "c:" comes back upper-cased, a trailing separator stays as it was, and a path
// whose last component cannot be found comes back unchanged.
std::string LongPathName(std::string_view path);

}  // namespace vesk
