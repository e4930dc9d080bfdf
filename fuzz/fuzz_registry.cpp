// Registry INI text: any file a player or another program left in the config folder. Reading
// never fails, and writing what was read gives a file that reads back to the same text, so a
// registry never drifts or loses lines across runs.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vesk::Registry reg;
  vesk::ParseRegistry(reg, std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string once = vesk::FormatRegistry(reg);
  vesk::Registry again;
  vesk::ParseRegistry(again, once);
  if (vesk::FormatRegistry(again) != once) __builtin_trap();
  (void)vesk::ReadRegistryInt(reg, "Software\\Hollowpine\\VESK", "CFG_SCR", 0);
  return 0;
}
