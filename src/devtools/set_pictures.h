// Preview pictures of the set definitions: one screen-sized picture per "#" alias of the
// background or sprite alias list, its picture lines pasted as the engine stacks them, so an
// author sees every background and character combination the definitions produce.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "startup/set_definitions.h"

namespace vesk {

struct Engine;

enum class SetPictureFormat { kPng, kBmp };

struct SetPictureResult {
  std::string name;  // the "#" line, unchanged (Shift-JIS)
  std::filesystem::path file;
  int pictures = 0;                  // picture lines pasted, found or not
  std::vector<std::string> missing;  // picture names no container or folder holds
  std::string error;                 // not written, and why
};

using SetPictureProgress = std::function<void(const SetPictureResult&)>;

// Composes and writes the previews of the background (kBackgroundSets) or sprite (kSpriteSets)
// alias list already loaded in e.startup.sets, into `folder` (PNG "NAME.png", or the bitmap form
// "BMP/NAME.BMP"). A "#" line without picture lines writes nothing; a name that would leave the
// folder is refused. Calls `progress` once per alias and returns how many were written.
int ComposeSetPictures(Engine& e, SetKind which, const std::filesystem::path& folder,
                       SetPictureFormat format, const SetPictureProgress& progress);

}  // namespace vesk
