// The seven variable banks of a slot file, little-endian, in file order: V, B, F, D, R, then L
// followed by the first 2,000 bytes of S (a block of 4,000 bytes), then S.
#include <cstring>

#include "saves/save_format.h"
#include "script/variables.h"

namespace vesk {
namespace {

template <typename T, size_t N>
void PutCells(const std::array<T, N>& cells, std::vector<uint8_t>& out) {
  for (T cell : cells) {
    const auto v = static_cast<uint32_t>(cell);
    for (size_t k = 0; k < sizeof(T); ++k) out.push_back(static_cast<uint8_t>(v >> (8 * k)));
  }
}

template <typename T, size_t N>
size_t GetCells(std::span<const uint8_t> in, size_t at, std::array<T, N>& cells) {
  for (T& cell : cells) {
    uint32_t v = 0;
    for (size_t k = 0; k < sizeof(T); ++k) v |= static_cast<uint32_t>(in[at++]) << (8 * k);
    cell = static_cast<T>(v);
  }
  return at;
}

constexpr size_t kSceneCopyInL = 2000;

}  // namespace

void StoreSlotBanks(const VariableStore& vars, std::vector<uint8_t>& out) {
  PutCells(vars.v, out);
  PutCells(vars.b, out);
  PutCells(vars.f, out);
  PutCells(vars.d, out);
  PutCells(vars.r, out);
  PutCells(vars.l, out);
  std::vector<uint8_t> scene;
  PutCells(vars.scene, scene);
  out.insert(out.end(), scene.begin(), scene.begin() + kSceneCopyInL);
  out.insert(out.end(), scene.begin(), scene.end());
}

void LoadSlotBanks(std::span<const uint8_t> bytes, VariableStore& vars) {
  if (bytes.size() < kSlotBanksSize) return;
  std::array<uint8_t, 30000 - kPlaythroughBytesOfB> globalB;
  std::memcpy(globalB.data(), vars.b.data() + kPlaythroughBytesOfB, globalB.size());
  const int32_t namesChanged = vars.scene[6];
  size_t at = GetCells(bytes, 0, vars.v);
  at = GetCells(bytes, at, vars.b);
  at = GetCells(bytes, at, vars.f);
  at = GetCells(bytes, at, vars.d);
  at = GetCells(bytes, at, vars.r);
  at = GetCells(bytes, at, vars.l) + kSceneCopyInL;  // S follows whole
  GetCells(bytes, at, vars.scene);
  std::memcpy(vars.b.data() + kPlaythroughBytesOfB, globalB.data(), globalB.size());
  vars.scene[6] = namesChanged;
}

}  // namespace vesk
