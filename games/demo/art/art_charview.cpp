// The character viewer page of the extras (page 4 of scripts/_VIEW.S): the side panel with its
// four selection rows, the arrows, the hide, help and back buttons, the three position buttons
// and the message-window toggle, each with its lit look, and the message window's own frame.
// Every size here matches the places in scripts/_VIEW.S.
#include "art.h"
#include "art_shapes.h"

namespace demo_art {
namespace {

constexpr uint32_t kPlate = 0xFF2A3450, kPlateLit = 0xFF4A5A86, kEdge = 0xFF8898C0,
                   kMark = 0xFFD8E0F0, kMarkLit = 0xFFFFFFFF;

// A plate with a one-pixel edge.
vesk::Image Plate(int w, int h, bool lit) {
  vesk::Image img = Canvas(w, h, kEdge);
  FillRect(img, 1, 1, w - 2, h - 2, lit ? kPlateLit : kPlate);
  return img;
}

uint32_t MarkColour(bool lit) {
  return lit ? kMarkLit : kMark;
}

vesk::Image ArrowButton(int direction, bool lit) {
  vesk::Image img = Plate(50, 50, lit);
  for (int i = 0; i < 12; ++i) {
    FillRect(img, 25 + direction * (6 - i), 25 - i, 1, 1 + 2 * i, MarkColour(lit));
  }
  return img;
}

// Hide: a closed eye; back: a cross; help: a ring with a dot.
vesk::Image HideButton(bool lit) {
  vesk::Image img = Plate(100, 40, lit);
  StrokeArc(img, 50, 14, 22, 12, 0.3, 2.84, 3, MarkColour(lit));
  return img;
}

vesk::Image BackButton(bool lit) {
  vesk::Image img = Plate(100, 40, lit);
  for (int i = -10; i <= 10; ++i) {
    FillRect(img, 50 + i - 1, 20 + i - 1, 3, 3, MarkColour(lit));
    FillRect(img, 50 + i - 1, 20 - i - 1, 3, 3, MarkColour(lit));
  }
  return img;
}

vesk::Image HelpButton(bool lit) {
  vesk::Image img = Plate(100, 40, lit);
  StrokeArc(img, 50, 16, 8, 8, 3.5, 7.6, 3, MarkColour(lit));
  FillEllipse(img, 50, 31, 2.5, 2.5, MarkColour(lit));
  return img;
}

// Position p (0 left, 1 centre, 2 right): three places with the chosen one filled.
vesk::Image AxisButton(int p, bool lit) {
  vesk::Image img = Plate(100, 40, lit);
  for (int k = 0; k < 3; ++k) {
    const double x = 25 + 25 * k;
    if (k == p) {
      FillEllipse(img, x, 20, 9, 9, MarkColour(lit));
    } else {
      StrokeArc(img, x, 20, 8, 8, 0, 6.2832, 2, kEdge);
    }
  }
  return img;
}

// The message-window toggle: a little window, filled while the window is on.
vesk::Image TextButton(bool on, bool hover) {
  vesk::Image img = Plate(330, 40, hover);
  FillRect(img, 140, 10, 50, 22, kEdge);
  FillRect(img, 142, 12, 46, 18, on ? MarkColour(hover) : kPlate);
  for (int k = 0; k < 2; ++k) FillRect(img, 146, 16 + 6 * k, 30, 2, on ? kPlate : kEdge);
  return img;
}

// The panel behind the rows and buttons, translucent so the background shows through.
vesk::Image Panel() {
  vesk::Image img = Canvas(360, 420, 0xB0101828);
  FillRect(img, 0, 0, 360, 2, kEdge);
  FillRect(img, 0, 418, 360, 2, kEdge);
  return img;
}

// The message window as this page draws it: a translucent box, then a frame laid over the text.
vesk::Image WindowBox() {
  return Canvas(1180, 200, 0xC0101828);
}

vesk::Image WindowFrame() {
  vesk::Image img = Canvas(1180, 200, 0);
  for (int k = 0; k < 3; ++k) {
    FillRect(img, k, k, 1180 - 2 * k, 1, kEdge);
    FillRect(img, k, 199 - k, 1180 - 2 * k, 1, kEdge);
    FillRect(img, k, k, 1, 200 - 2 * k, kEdge);
    FillRect(img, 1179 - k, k, 1, 200 - 2 * k, kEdge);
  }
  return img;
}

// A pair of names: the plain look and the "_ON" look.
void SavePair(const ArtSink& sink, const std::string& name, vesk::Image (*draw)(bool)) {
  Save(sink, name, draw(false));
  Save(sink, name + "_ON", draw(true));
}

}  // namespace

void DrawCharacterViewerArt(const ArtSink& sink) {
  Save(sink, "CHARVIEW_PANEL", Panel());
  SavePair(sink, "CHARVIEW_ITEM", [](bool lit) { return Plate(220, 50, lit); });
  SavePair(sink, "CHARVIEW_LEFT", [](bool lit) { return ArrowButton(-1, lit); });
  SavePair(sink, "CHARVIEW_RIGHT", [](bool lit) { return ArrowButton(1, lit); });
  SavePair(sink, "CHARVIEW_HIDE", HideButton);
  SavePair(sink, "CHARVIEW_BACK", BackButton);
  SavePair(sink, "CHARVIEW_HELP", HelpButton);
  SavePair(sink, "CHARVIEW_AX_L", [](bool lit) { return AxisButton(0, lit); });
  SavePair(sink, "CHARVIEW_AX_C", [](bool lit) { return AxisButton(1, lit); });
  SavePair(sink, "CHARVIEW_AX_R", [](bool lit) { return AxisButton(2, lit); });
  Save(sink, "CHARVIEW_TEXT", TextButton(false, false));
  Save(sink, "CHARVIEW_TEXT_ON", TextButton(true, false));
  Save(sink, "CHARVIEW_TEXT_ONM", TextButton(true, true));
  Save(sink, "CHARVIEW_TW", WindowBox());
  Save(sink, "CHARVIEW_TW2", WindowFrame());
}

}  // namespace demo_art
