// The field table of the settings file "_CONFIG.VSK": where each value lives, how wide it is, the
// key that names it in the text form and what it means. `vesk config dump` and `vesk config build`
// both walk this one table, and docs/formats/config.md points here for the exact list.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "startup/engine_settings.h"

namespace vesk {

enum class FieldKind : uint8_t {
  Group,  // a heading between groups of fields; stores nothing
  Text,   // Shift-JIS, ends at its first NUL or at the end of the field
  U8,
  I8,
  U16,
  I16,
  Colour,  // u32 0xRRGGBB, written in hexadecimal
};

// One row of the table. A row with `repeat` > 1 is a run of keys of the same shape, `stride`
// bytes apart, whose names replace '#' in `key` by firstIndex, firstIndex + 1, ...
struct SettingsField {
  FieldKind kind = FieldKind::Group;
  uint16_t offset = 0;
  uint8_t size = 1;  // Text: bytes of the field; numbers: values per key (2 a point, 4 a rect)
  uint8_t repeat = 1;
  uint16_t stride = 0;
  int16_t firstIndex = 0;
  std::string_view key;
  std::string_view comment;

  constexpr SettingsField Run(int count, int step, int first) const {
    SettingsField f = *this;
    f.repeat = static_cast<uint8_t>(count);
    f.stride = static_cast<uint16_t>(step);
    f.firstIndex = static_cast<int16_t>(first);
    return f;
  }
};

std::span<const SettingsField> SettingsFieldTable();

// One key of the text form: a row of the table at one position of its run.
struct SettingsKey {
  const SettingsField* field = nullptr;
  std::string name;
  size_t offset = 0;
};

// Name and offset of key `i` (from 0) of a field's run.
std::string KeyName(const SettingsField& field, int i);
size_t KeyOffset(const SettingsField& field, int i);

// Every key in table order (group rows left out).
std::vector<SettingsKey> ExpandSettingsKeys();

// Bytes one value of `kind` takes, and bytes one key of `field` covers.
size_t ValueBytes(FieldKind kind);
size_t KeyBytes(const SettingsField& field);

// Bytes of the file that no key names; they appear in the text form as "unused.OFFSET" keys
// holding up to kUnusedChunk bytes each, so that any file survives dump and build unchanged.
inline constexpr std::string_view kUnusedPrefix = "unused.";
inline constexpr size_t kUnusedChunk = 32;
std::array<bool, kEngineSettingsSize> NamedSettingsBytes();

// "i16", "4 x i16", "text 64": the storage of one key, for comments and messages.
std::string KeyStorageText(const SettingsField& field);

// Reading and writing one little-endian number of a numeric kind; the smallest and largest
// value it can hold.
int64_t GetFieldValue(const uint8_t* at, FieldKind kind);
void PutFieldValue(uint8_t* at, FieldKind kind, int64_t value);
int64_t FieldMin(FieldKind kind);
int64_t FieldMax(FieldKind kind);

}  // namespace vesk
