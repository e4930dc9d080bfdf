// Handle tables shared by pixel buffers and images: a handle is the index of a filled slot, a
// released slot is reused by the next allocation so long runs do not grow the table.
#pragma once

#include <optional>
#include <utility>
#include <vector>

namespace vesk {

template <class T>
int StoreInSlot(std::vector<std::optional<T>>& slots, T&& value) {
  for (size_t i = 0; i < slots.size(); ++i) {
    if (!slots[i]) {
      slots[i] = std::move(value);
      return static_cast<int>(i);
    }
  }
  slots.push_back(std::move(value));
  return static_cast<int>(slots.size() - 1);
}

template <class T>
T* SlotAt(std::vector<std::optional<T>>& slots, int handle) {
  if (handle < 0 || static_cast<size_t>(handle) >= slots.size() || !slots[handle]) return nullptr;
  return &*slots[handle];
}

template <class T>
int CountFilledSlots(const std::vector<std::optional<T>>& slots) {
  int n = 0;
  for (const auto& s : slots) n += s.has_value() ? 1 : 0;
  return n;
}

}  // namespace vesk
