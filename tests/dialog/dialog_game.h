// A script game with dialog pictures of plain colours: a 320 x 160 panel centred on the 640 x 480
// screen (at 160, 160), 80 x 30 buttons: yes at (200, 274), no at (360, 274), a lone button at
// (280, 274).
#pragma once

#include "choice/choice_game.h"
#include "dialog/dialog.h"

namespace vesk::test {

inline constexpr uint32_t kPanelColour = 0xFF203060u;
inline constexpr uint32_t kYesColour = 0xFFC00000u, kYesHoverColour = 0xFFFF4040u;
inline constexpr uint32_t kNoColour = 0xFF0000C0u, kOkColour = 0xFF00C000u;

class DialogGame : public ChoiceGame {
 public:
  DialogGame() {
    Solid("sys_panel", 320, 160, kPanelColour);
    Solid("sys_panel_y1", 80, 30, kYesColour);
    Solid("sys_panel_y2", 80, 30, kYesHoverColour);
    Solid("sys_panel_n1", 80, 30, kNoColour);
    Solid("sys_panel_n2", 80, 30, kNoColour | 0x4040);
    Solid("sys_panel_o1", 80, 30, kOkColour);
    Solid("sys_panel_o2", 80, 30, kOkColour | 0x404040);
  }

  // A story that waits at a click; the dialog is opened over it.
  void StartStory() {
    Add("MAIN", {"!S1=1", "!V1=1", "\\"});
    Add("STITLE", {"!V2=7", "\\"});
    Start();
    RunUntilIdle();
  }

  // The back buffer's pixel as 0xRRGGBB.
  uint32_t Pixel(int x, int y) const {
    const Image& img = *GetImage(e->platform, kBackBuffer);
    const uint8_t* p = &img.bgra[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
    return uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
  }
};

}  // namespace vesk::test
