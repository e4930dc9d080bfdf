// Placeholder pictures of a new game's source tree: message window, name plate, click-wait icon,
// choice button, a background and a character, drawn by code so `vesk new` needs no art files.
#pragma once

#include <string>
#include <vector>

#include "platform/platform.h"

namespace vesk {

struct TemplatePicture {
  std::string name;  // the name scripts use; the file is NAME.png
  Image image;
};

// Every picture the template's scripts and settings refer to, sized for a 1280x720 game whose
// message window is 1180x200 with 8 click-icon cells.
std::vector<TemplatePicture> DrawTemplatePictures();

}  // namespace vesk
