// The script-visible variables: ten banks addressed by one variable number (see
// variable_names.h for the numbering), plus the global read-flag and seen-flag bitmaps.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace vesk {

struct Engine;

// Flag banks and bitmaps keep bit n in byte n / 8 under the mask 1 << (n % 8), so a save file
// can store them as they are.
struct VariableStore {
  // Playthrough banks: cleared by GAMEINIT, stored in each save slot.
  std::array<int16_t, 10000> v{};      // V: signed 16-bit
  std::array<uint8_t, 30000> b{};      // B: bytes, read-only to expressions; B20000+ are global
  std::array<uint8_t, 10000 / 8> f{};  // F: 10000 flag bits
  std::array<int32_t, 1000> d{};       // D: signed 32-bit
  std::array<int32_t, 1000> r{};       // R: signed 32-bit
  std::array<int32_t, 1000> scene{};   // S bank: engine state cells every subsystem shares
  std::array<int16_t, 1000> l{};  // L: signed 16-bit; scripts name L0-L99, E4000+ reach the rest

  // Global banks and bitmaps: kept in the common save data, never cleared by GAMEINIT.
  std::array<uint8_t, 1000 / 8> e{};       // E: 1000 flag bits
  std::array<int32_t, 100> settings{};     // G bank: the player's settings slots
  std::array<uint8_t, 65536> readFlags{};  // one bit per scenario line of the whole game
  std::array<uint8_t, 2048> seenFlags{};   // one bit per gallery picture
};

// The number of read-flag and seen-flag bits.
inline constexpr int64_t kReadFlagCount = 65536 * 8;
inline constexpr int64_t kSeenFlagCount = 2048 * 8;

// B0-B19999 belong to a playthrough; B20000-B29999 are global.
inline constexpr int kPlaythroughBytesOfB = 20000;

// Reads a variable; Q n gives a random number 0 ... n - 1 from the engine's generator. A number
// outside every bank, and Q0, read as 0 with a report.
int32_t ReadVariable(Engine& e, int number);

// Reads a variable the way OBJ arguments do: Q n is the constant n and 0xFFFF is -1.
int32_t ReadVariableConst(Engine& e, int number);

// Writes a variable with the bank's rule (V and L keep the low 16 bits, B and Q ignore writes,
// F stores a bit, E can only be set). A number outside every bank is reported and changes
// nothing.
void WriteVariable(Engine& e, int number, int32_t value);

// The playthrough reset of GAMEINIT: V, F, D, R, L and S to 0 and B0-B19999 to 0. Global banks
// and bitmaps keep their values; the caller puts the engine's default S values back afterwards.
void ResetPlaythroughVariables(VariableStore& vars);

// Bit access to a flag bank or bitmap. A bit number outside the bitmap reads as 0 and is never
// written, so a bad number from a script or a container index touches nothing.
template <size_t N>
bool TestBit(const std::array<uint8_t, N>& bits, int64_t n) {
  if (n < 0 || n >= static_cast<int64_t>(N) * 8) return false;
  return (bits[static_cast<size_t>(n / 8)] >> (n % 8)) & 1;
}

template <size_t N>
void SetBit(std::array<uint8_t, N>& bits, int64_t n, bool on) {
  if (n < 0 || n >= static_cast<int64_t>(N) * 8) return;
  const auto mask = static_cast<uint8_t>(1u << (n % 8));
  uint8_t& byte = bits[static_cast<size_t>(n / 8)];
  byte = on ? static_cast<uint8_t>(byte | mask) : static_cast<uint8_t>(byte & ~mask);
}

}  // namespace vesk
