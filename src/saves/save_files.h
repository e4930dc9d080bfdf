// The file steps of saving: each whole-file write, rename and removal in the save folder. Every
// step is counted, so a headless crash test can end the process right after any one of them.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace vesk {

struct Engine;

// Written beside the target, synced and renamed over it; false with a report on failure.
bool WriteSaveFile(Engine& e, const std::filesystem::path& file, std::span<const uint8_t> bytes);
// rename(2) inside the save folder; the target is replaced atomically.
bool RenameSaveFile(Engine& e, const std::filesystem::path& from, const std::filesystem::path& to);
bool RemoveSaveFile(Engine& e, const std::filesystem::path& file);

bool SaveFileExists(const std::filesystem::path& file);

}  // namespace vesk
