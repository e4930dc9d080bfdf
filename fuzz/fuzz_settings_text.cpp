// The text form of the settings file, as an author writes it for `vesk config build`: any text
// either builds or fails with "FILE:LINE: message" lines, and a file it builds dumps to a text
// that builds the same bytes again.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vesk;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  SettingsBytes built{};
  std::vector<std::string> errors;
  if (!BuildSettingsFile(text, "config.ini", built, errors)) {
    if (errors.empty()) __builtin_trap();
    for (const std::string& e : errors) {
      if (e.rfind("config.ini:", 0) != 0) __builtin_trap();
    }
    return 0;
  }
  SettingsBytes again{};
  if (!BuildSettingsFile(DumpSettingsText(built), "dump", again, errors) || again != built) {
    __builtin_trap();
  }
  return 0;
}
