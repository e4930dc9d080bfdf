// The script commands that change many flags or variables at once: FLAGSET, FLAGSET2, READFLAG
// and SEENFLAG. The interpreter decodes their arguments and calls these.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vesk {

struct Engine;

// The bank byte of FLAGSET and FLAGSET2.
enum FlagBank : uint8_t {
  kFlagBankE = 0,
  kFlagBankF = 1,
  kFlagBankV = 2,
  kFlagBankS = 3,
};

// E flags, read flags and seen flags belong to the common save data: after a change here the
// caller writes it (merged, or replacing the file's bits when flags were cleared).

// FLAGSET bank,from,to,value: E and F bits from..to are set (value != 0) or cleared; V and S
// cells receive value, but only a non-zero value is stored (V keeps it as a signed 16-bit
// number, S as 0-65535). Indices past the bank's end are reported and left alone.
void FlagSetCommand(Engine& e, uint8_t bank, uint16_t from, uint16_t to, uint16_t value);

// FLAGSET2 bank,start,values...: index start + k takes the k-th value; E and F bits are set for
// a non-zero value and cleared for 0, V and S cells store the value as it is (0 included).
void FlagSet2Command(Engine& e, uint8_t bank, int16_t start, std::span<const int16_t> values);

// READFLAG mode,from,to: sets (mode != 0) or clears the read flags from..to; the part of the
// range outside the read-flag bits is reported and left alone.
void ReadFlagCommand(Engine& e, uint8_t mode, int32_t from, int32_t to);

// SEENFLAG mode,first,last: sets (mode != 0) or clears the seen flags of the gallery pictures
// first..last, both looked up (case-blind) in the gallery's picture list. Nothing happens when a
// name is missing or last comes before first; false then.
bool SeenFlagCommand(Engine& e, uint8_t mode, std::string_view first, std::string_view last,
                     std::span<const std::string> galleryList);

}  // namespace vesk
