// The desktop's folders for the player's own files.
#pragma once

#include <filesystem>

namespace vesk {

// The pictures folder: what `xdg-user-dir PICTURES` names when the program exists and the
// desktop has one configured, else ~/Pictures. Empty when neither is known (no HOME).
std::filesystem::path UserPicturesFolder();

}  // namespace vesk
