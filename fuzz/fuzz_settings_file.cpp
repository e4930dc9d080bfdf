// The settings file "_CONFIG.VSK" as a game ships it (4096 bytes; a short file reads as zeros
// past its end): reading it never touches memory outside the file, and its text form from
// `vesk config dump` builds back to the very same bytes, so a game's file survives editing.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "config/config_text.h"
#include "startup/engine_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vesk;
  const std::vector<uint8_t> file(data, data + std::min(size, kEngineSettingsSize));
  EngineSettings settings;
  ParseEngineSettings(file.data(), file.size(), settings);
  SettingsBytes whole{};
  std::copy(file.begin(), file.end(), whole.begin());
  const std::string text = DumpSettingsText(whole);
  SettingsBytes rebuilt{};
  std::vector<std::string> errors;
  if (!BuildSettingsFile(text, "dump", rebuilt, errors) || rebuilt != whole) __builtin_trap();
  return 0;
}
