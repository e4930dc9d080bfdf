// JSON text of engine strings, for the state dump and the layer dump.
#pragma once

#include <string>
#include <string_view>

namespace vesk {

// A JSON string literal (quotes included) of a Shift-JIS text, converted to UTF-8.
std::string JsonString(std::string_view sjis);

}  // namespace vesk
