#include "config/settings_fields.h"

#include <gtest/gtest.h>

#include <set>

namespace vesk {
namespace {

EngineSettings ParseWithoutRaw(const std::array<uint8_t, kEngineSettingsSize>& bytes) {
  EngineSettings s;
  ParseEngineSettings(bytes.data(), bytes.size(), s);
  s.raw = {};
  return s;
}

// The table and the engine's reader must agree byte for byte: a byte the table names must change
// what the engine reads, and a byte it leaves to "unused" must not. Texts are filled (no NUL) so
// that every text byte counts, and the size preset is off so that the stored size counts.
TEST(SettingsFieldsTest, TableNamesExactlyTheBytesTheEngineReads) {
  std::array<uint8_t, kEngineSettingsSize> base;
  base.fill(0x01);
  base[520] = 0x10;
  const EngineSettings reference = ParseWithoutRaw(base);
  const auto named = NamedSettingsBytes();
  for (size_t i = 0; i < kEngineSettingsSize; ++i) {
    bool read = false;
    for (uint8_t v : {uint8_t{0x02}, uint8_t{0xF0}}) {
      auto changed = base;
      changed[i] = v;
      read = read || !(ParseWithoutRaw(changed) == reference);
    }
    EXPECT_EQ(named[i], read) << "byte " << i;
  }
}

TEST(SettingsFieldsTest, KeysAreUniqueAndInsideTheFile) {
  std::set<std::string> names;
  for (const SettingsKey& k : ExpandSettingsKeys()) {
    EXPECT_TRUE(names.insert(k.name).second) << k.name;
    EXPECT_LE(k.offset + KeyBytes(*k.field), kEngineSettingsSize) << k.name;
    EXPECT_FALSE(k.name.starts_with(kUnusedPrefix)) << k.name;
    EXPECT_EQ(k.name.find('#'), std::string::npos) << k.name;
  }
  // Element rectangles appear by element number, each number once.
  for (int e : {0, 31, 32, 47, 48, 63, 64, 72, 88, 228, 239, 275}) {
    EXPECT_TRUE(names.count("elements." + std::to_string(e))) << e;
  }
}

TEST(SettingsFieldsTest, OnlySystemSoundsOnFifthSharesBytes) {
  std::array<std::string, kEngineSettingsSize> owner;
  std::set<std::string> sharing;
  for (const SettingsKey& k : ExpandSettingsKeys()) {
    for (size_t i = 0; i < KeyBytes(*k.field); ++i) {
      if (!owner[k.offset + i].empty()) sharing.insert(owner[k.offset + i] + "+" + k.name);
      owner[k.offset + i] = k.name;
    }
  }
  EXPECT_EQ(sharing, std::set<std::string>{"systemSoundsOnFifth+elements.275"});
}

}  // namespace
}  // namespace vesk
