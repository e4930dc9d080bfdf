// The text form of the settings file "_CONFIG.VSK": one "key = value" line per field of the
// field table, each with a comment saying what it does. Dumping and building are pure functions
// over bytes and text, so any 4096-byte file survives dump -> build unchanged.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "startup/engine_settings.h"

namespace vesk {

using SettingsBytes = std::array<uint8_t, kEngineSettingsSize>;

// The text form of `bytes`: every named field, then the unnamed bytes that are not zero.
std::string DumpSettingsText(std::span<const uint8_t, kEngineSettingsSize> bytes);

// Builds the file from a text form. Keys left out store zeros. On failure returns false and
// appends one "FILE:LINE: message" per problem to `errors` (`fileName` names the text).
bool BuildSettingsFile(std::string_view text, std::string_view fileName, SettingsBytes& out,
                       std::vector<std::string>& errors);

}  // namespace vesk
