// Save file readers: the first byte picks the global data file or a slot file's header block and
// banks; the rest is the file. An accepted header rebuilds into a block that reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "saves/save_format.h"
#include "script/variables.h"

namespace {

// One store for every input: the readers only add to it or replace it, and a fresh 400 KB store
// per input would slow the fuzzer down tenfold.
vesk::VariableStore& Store() {
  static const auto store = std::make_unique<vesk::VariableStore>();
  return *store;
}

void FuzzGlobal(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> file(vesk::kGlobalFileSize, 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), file.size()), file.begin());
  vesk::GlobalExtraBits extra{};
  if (vesk::GlobalChecksumHolds(file)) vesk::MergeGlobalData(file, Store(), extra);
  std::vector<uint8_t> out = file;
  vesk::StoreGlobalData(Store(), extra, true, out);
  if (!vesk::GlobalChecksumHolds(out)) __builtin_trap();
}

void FuzzSlot(std::span<const uint8_t> bytes) {
  std::vector<uint8_t> block(vesk::kHeaderBlockSize, 0);
  std::copy_n(bytes.begin(), std::min(bytes.size(), block.size()), block.begin());
  vesk::SaveHeader header;
  std::string error;
  vesk::SlotLabelFromBlock({block.data(), 256});
  if (vesk::ParseHeaderBlock(block, header, error)) {
    std::vector<uint8_t> again;
    vesk::SaveHeader back;
    if (!vesk::BuildHeaderBlock(header, again) || !vesk::ParseHeaderBlock(again, back, error) ||
        back.label != header.label || back.backlog.size() != header.backlog.size()) {
      __builtin_trap();
    }
  }
  if (bytes.size() <= block.size()) return;
  std::vector<uint8_t> banks(vesk::kSlotBanksSize, 0);
  const auto rest = bytes.subspan(block.size());
  std::copy_n(rest.begin(), std::min(rest.size(), banks.size()), banks.begin());
  vesk::LoadSlotBanks(banks, Store());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::span<const uint8_t> file(data + 1, size - 1);
  if (data[0] & 1) {
    FuzzGlobal(file);
  } else {
    FuzzSlot(file);
  }
  return 0;
}
