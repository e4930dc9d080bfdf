/*
 * Carries out the flag commands on the engine's variable store. FLAGSET and FLAGSET2 write a range
 * or a list of values into one of four banks chosen by a bank code. Shared helpers give each
 * bank's size and store a value in that bank's form: bits for E and F, 16-bit cells for V and
 * 32-bit cells for S. READFLAG sets or clears a clamped range of read flags. SEENFLAG sets or
 * clears the seen flags between two names looked up in a gallery list.
 */
#include "script/flag_commands.h"

#include <algorithm>
#include <optional>

#include "core/engine.h"
#include "platform/sjis_chars.h"
#include "script/report_script_error.h"
#include "script/variables.h"

namespace vesk {
namespace {

// The number of indices each FLAGSET bank has.
int FlagBankSize(uint8_t bank) {
  switch (bank) {
    case kFlagBankE:
      return 1000;
    case kFlagBankF:
      return 10000;
    case kFlagBankV:
      return 10000;
    case kFlagBankS:
      return 1000;
    default:
      // An unknown bank has size 0, so every index counts as outside and nothing is stored.
      return 0;
  }
}

// Stores one value; the index is already known to be inside the bank.
void StoreInFlagBank(VariableStore& vars, uint8_t bank, int index, int32_t value) {
  switch (bank) {
    case kFlagBankE:
      SetBit(vars.e, index, value != 0);
      break;
    case kFlagBankF:
      SetBit(vars.f, index, value != 0);
      break;
    case kFlagBankV:
      // Only the low 16 bits are kept: 70000 is stored as 4464.
      vars.v[index] = static_cast<int16_t>(static_cast<uint16_t>(value));
      break;
    case kFlagBankS:
      vars.scene[index] = value;
      break;
    default:
      break;
  }
}

void ReportOutsideBank(Engine& e, std::string_view command) {
  ReportScriptError(e, ScriptErrorKind::kRun,
                    std::string(command) + ": indices past the end of the bank are ignored");
}

std::optional<int> FindGalleryName(std::span<const std::string> list, std::string_view name) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (EqualsIgnoreCaseShiftJis(list[i], name)) return static_cast<int>(i);
  }
  return std::nullopt;
}

}  // namespace

void FlagSetCommand(Engine& e, uint8_t bank, uint16_t from, uint16_t to, uint16_t value) {
  const bool storesCells = bank == kFlagBankV || bank == kFlagBankS;
  // For E and F, a 0 clears the bits instead.
  if (storesCells && value == 0) return;  // a 0 leaves V and S untouched
  const int size = FlagBankSize(bank);
  // index is an int, so a to of 65535 cannot wrap the loop. A from above to writes nothing. The
  // first index past the bank ends the loop with a single report.
  for (int index = from; index <= to; ++index) {
    if (index >= size) {
      ReportOutsideBank(e, "FLAGSET");
      break;
    }
    StoreInFlagBank(e.vars, bank, index, value);
  }
}

void FlagSet2Command(Engine& e, uint8_t bank, int16_t start, std::span<const int16_t> values) {
  const int size = FlagBankSize(bank);
  bool outside = false;
  for (size_t k = 0; k < values.size(); ++k) {
    const int index = start + static_cast<int>(k);
    // A negative start is allowed. Indices outside the bank are skipped while later values still
    // land, so start -1 with three values writes indices 0 and 1, then reports once.
    if (index < 0 || index >= size) {
      outside = true;
      continue;
    }
    StoreInFlagBank(e.vars, bank, index, values[k]);
  }
  if (outside) ReportOutsideBank(e, "FLAGSET2");
}

void ReadFlagCommand(Engine& e, uint8_t mode, int32_t from, int32_t to) {
  // Clamped in 64 bits, so from and to near the int32 limits cannot overflow: -5 to 10 sets bits 0
  // to 10 and reports the clamp.
  const int64_t first = std::max<int64_t>(from, 0);
  const int64_t last = std::min<int64_t>(to, kReadFlagCount - 1);
  if (first != from || last != to) {
    ReportScriptError(e, ScriptErrorKind::kRun,
                      "READFLAG: bits outside the read flags (0-524287) are ignored");
  }
  for (int64_t bit = first; bit <= last; ++bit) SetBit(e.vars.readFlags, bit, mode != 0);
}

bool SeenFlagCommand(Engine& e, uint8_t mode, std::string_view first, std::string_view last,
                     std::span<const std::string> galleryList) {
  const std::optional<int> firstIndex = FindGalleryName(galleryList, first);
  const std::optional<int> lastIndex = FindGalleryName(galleryList, last);
  // If either name is missing or the last comes before the first, no flag changes and false is
  // returned.
  if (!firstIndex || !lastIndex || *lastIndex < *firstIndex) return false;
  for (int bit = *firstIndex; bit <= *lastIndex; ++bit) SetBit(e.vars.seenFlags, bit, mode != 0);
  return true;
}

}  // namespace vesk
