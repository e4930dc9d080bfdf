/*
 * Converts between the engine's variables and the bytes of the global data file, computes the
 * checksum that guards that file, and formats slot labels and file names. MergeGlobalData checks
 * only the size, so testing the checksum is left to GlobalChecksumHolds. Multi-byte values are
 * little-endian throughout.
 */
#include "saves/save_format.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "script/variables.h"

namespace vesk {
namespace {

std::array<uint32_t, 256> MakeCrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    // Each entry is its index put through eight reflected CRC-32 rounds.
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

uint32_t U32At(std::span<const uint8_t> b, size_t at) {
  // The top byte is widened to uint32_t before the 24-bit shift, so the result stays unsigned.
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}

void PutU32(uint8_t* at, uint32_t v) {
  for (int k = 0; k < 4; ++k) at[k] = static_cast<uint8_t>(v >> (8 * k));
}

template <size_t N>
void StoreBits(const std::array<uint8_t, N>& bits, bool merge, uint8_t* at) {
  // Merging ORs into the bytes the file already holds, so a mark set in any run stays set;
  // otherwise memory replaces the file.
  for (size_t i = 0; i < N; ++i) at[i] = merge ? static_cast<uint8_t>(at[i] | bits[i]) : bits[i];
}

template <size_t N>
void OrBits(const uint8_t* at, std::array<uint8_t, N>& bits) {
  for (size_t i = 0; i < N; ++i) bits[i] = static_cast<uint8_t>(bits[i] | at[i]);
}

}  // namespace

uint32_t SaveChecksum(std::span<const uint8_t> bytes) {
  static const std::array<uint32_t, 256> table = MakeCrcTable();
  uint32_t value = 0;
  // There is no initial or final complement, so an empty span gives 0.
  for (uint8_t b : bytes) value = table[(value ^ b) & 0xFF] ^ (value >> 8);
  return value;
}

bool GlobalChecksumHolds(std::span<const uint8_t> file) {
  if (file.size() != kGlobalFileSize) return false;
  // The checksum covers every byte before its own position; the bank B part after it is not
  // covered.
  return SaveChecksum(file.first(kGlobalChecksum)) == U32At(file, kGlobalChecksum);
}

void StoreGlobalData(const VariableStore& vars, const GlobalExtraBits& extra, bool merge,
                     std::vector<uint8_t>& file) {
  // resize keeps an existing file's bytes, which merging needs, and zero-fills a new or short one.
  file.resize(kGlobalFileSize, 0);
  uint8_t* f = file.data();
  StoreBits(vars.readFlags, merge, f + kGlobalReadMarks);
  StoreBits(vars.seenFlags, merge, f + kGlobalSeenFlags);
  StoreBits(extra, merge, f + kGlobalExtraBits);
  StoreBits(vars.e, merge, f + kGlobalFlagsE);
  for (size_t i = 0; i < vars.settings.size(); ++i) {
    PutU32(f + kGlobalSettings + 4 * i, static_cast<uint32_t>(vars.settings[i]));
  }
  // Only bank B from kPlaythroughBytesOfB onward is global; the earlier bytes stay with the
  // playthrough.
  std::memcpy(f + kGlobalBankB, vars.b.data() + kPlaythroughBytesOfB, kGlobalBankBSize);
  PutU32(f + kGlobalChecksum, SaveChecksum({f, kGlobalChecksum}));
}

void MergeGlobalData(std::span<const uint8_t> file, VariableStore& vars, GlobalExtraBits& extra) {
  // A file of any other size leaves memory untouched.
  if (file.size() != kGlobalFileSize) return;
  const uint8_t* f = file.data();
  OrBits(f + kGlobalReadMarks, vars.readFlags);
  OrBits(f + kGlobalSeenFlags, vars.seenFlags);
  OrBits(f + kGlobalExtraBits, extra);
  OrBits(f + kGlobalFlagsE, vars.e);
  for (size_t i = 0; i < vars.settings.size(); ++i) {
    // Settings are taken whole, never merged.
    vars.settings[i] = static_cast<int32_t>(U32At(file, kGlobalSettings + 4 * i));
  }
  std::memcpy(vars.b.data() + kPlaythroughBytesOfB, f + kGlobalBankB, kGlobalBankBSize);
}

void ClearGlobalDataAfterDamage(VariableStore& vars, GlobalExtraBits& extra) {
  vars.readFlags.fill(0);
  vars.seenFlags.fill(0);
  extra.fill(0);
  vars.e.fill(0);
  vars.settings.fill(0);
  // Global bytes of B past this count keep their in-memory values.
  std::fill_n(vars.b.begin() + kPlaythroughBytesOfB, kGlobalBankBClearedOnDamage, uint8_t{0});
}

std::string FormatSlotLabel(int year, int month, int day, int hour, int minute, int second,
                            std::string_view title) {
  char stamp[64];
  std::snprintf(stamp, sizeof stamp, "%d/%02d/%02d %02d:%02d:%02d\n", year, month, day, hour,
                minute, second);
  // Only a title of exactly "0" is dropped; the stamp's line feed stays either way.
  return std::string(stamp) + std::string(title == "0" ? std::string_view() : title);
}

std::string SlotLabelFromBlock(std::span<const uint8_t> start) {
  // Bytes 0 and 1 hold the backlog count, so the label starts at offset 2; strnlen stops at the
  // span's end when no NUL follows.
  if (start.size() < 3) return {};
  const auto* text = reinterpret_cast<const char*>(start.data() + 2);
  const size_t room = start.size() - 2;
  return std::string(text, strnlen(text, room));
}

std::string SlotFileName(int slot) {
  char name[32];
  // %02d sets only a minimum width: slot 7 gives save07.sav, slot 123 gives save123.sav.
  std::snprintf(name, sizeof name, "save%02d.sav", slot);
  return name;
}

}  // namespace vesk
