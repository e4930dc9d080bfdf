// The SELECT menu: a column of text buttons laid out around a centre line, one pair of text
// pictures per option (normal and highlight colour), drawn over the scene and message window.
#include <string>

#include "archive/assets.h"
#include "choice/choice.h"
#include "choice/choice_box.h"
#include "core/engine.h"
#include "graphics/transitions.h"
#include "script/interpreter_control.h"
#include "text/glyph_text.h"
#include "window/window_cells.h"

namespace vesk {
namespace {

// The transition number ShowSelect starts as the menu opens, before any button is loaded.
constexpr int kMenuTransition = 2;
// Size of the generated box that stands in for the button when loading "sys_sel" gives kNoHandle;
// the text pictures and the layout then take this size too.
constexpr int kStandInWidth = 500;
constexpr int kStandInHeight = 40;

// The plain button always ends with pixels and an image, because a generated box replaces a
// missing "sys_sel". The highlight image is set only when "sys_sel2" loads, so DrawSelect must
// check it against kNoHandle.
void LoadButtons(Engine& e, ChoiceState& c) {
  Platform& p = e.platform;
  c.buttonPixels = LoadImage(e, "sys_sel");
  if (c.buttonPixels == kNoHandle) {
    c.buttonPixels = MakeGeneratedBox(e, kStandInWidth, kStandInHeight);
  }
  c.buttonImage = ImageFromPixels(p, c.buttonPixels);
  c.buttonHighlightPixels = LoadImage(e, "sys_sel2");
  if (c.buttonHighlightPixels != kNoHandle) {
    c.buttonHighlightImage = ImageFromPixels(p, c.buttonHighlightPixels);
  }
}

// A transparent button-sized buffer with the text centred on the button's text line.
PixelsHandle TextPicture(Engine& e, const std::string& text, uint32_t colour, int w, int h) {
  // The buffer is cleared to zero in all four channels, so only the glyphs cover the button when
  // this picture is drawn over it.
  PixelsHandle pixels = CreatePixels(e.platform, w, h);
  FillPixels(e.platform, pixels, 0, 0, 0, 0);
  if (PixelBuffer* buf = GetPixelsAddress(e.platform, pixels)) {
    // The scene's glyph width plus 4 is passed as the cell width for each character. With a glyph
    // width of 24, each character takes 28 pixels.
    const int cellWidth = e.vars.scene[window_cell::kGlyphWidth] + 4;
    DrawStringCentred(*buf, e.fonts.atlas, text, colour, e.settings.choiceTextY, cellWidth);
  }
  return pixels;
}

// Both text pictures have the button's width and height, so either one drawn at the option's
// corner lies exactly on its button. The two colours are read from the scene cells when the menu
// is built.
void MakeTextPictures(Engine& e, ChoiceOption& o, const std::string& text, int w, int h) {
  Platform& p = e.platform;
  const auto& s = e.vars.scene;
  o.textPixels = TextPicture(e, text, static_cast<uint32_t>(s[kCellChoiceText]), w, h);
  o.highlightTextPixels =
      TextPicture(e, text, static_cast<uint32_t>(s[kCellChoiceHighlightText]), w, h);
  o.textImage = ImageFromPixels(p, o.textPixels);
  o.highlightTextImage = ImageFromPixels(p, o.highlightTextPixels);
}

// Zero in centreY, leftX or gap is copied through as it is, and SelectLayout reads zero as "use
// the default".
SelectLayoutInput LayoutInput(Engine& e, int w, int h, int count) {
  SelectLayoutInput in;
  in.screenWidth = e.sys.screenWidth;
  in.screenHeight = e.sys.screenHeight;
  in.buttonWidth = w;
  in.buttonHeight = h;
  in.centreY = e.settings.choiceCentreY;
  in.leftX = e.settings.choiceLeftX;
  in.gap = e.settings.choiceGap;
  in.windowShown = e.vars.scene[kCellWindowShown] != 0;
  in.windowY = e.vars.scene[window_cell::kWindowY];
  in.count = count;
  return in;
}

// Runs only when the setting slot is nonzero. The +1 puts the pointer inside the first button
// rather than on its corner, and the picture offset is the same one DrawSelect adds.
void MoveCursorToFirst(Engine& e, const ChoiceState& c) {
  if (e.vars.settings[kSlotCursorToChoice] == 0 || c.options.empty()) return;
  const ChoiceOption& first = c.options.front();
  SetMousePos(e.platform, first.left + 1 + e.sys.pictureOffsetX,
              first.top + 1 + e.sys.pictureOffsetY);
}

}  // namespace

// Spreads n rows evenly around y0, one row every h + gap pixels. With h = 40, gap = 20, n = 3 and
// y0 = 240, the half-span is 60 * 3 / 2 = 90, so the tops are 150, 210 and 270.
std::vector<ChoiceRect> SelectLayout(const SelectLayoutInput& in) {
  const int w = in.buttonWidth, h = in.buttonHeight, n = in.count;
  int y0 = in.centreY;
  // Without a set centre, the column centres on half the window's y when the window is shown (a
  // windowY of 400 gives 200), otherwise on half the screen height.
  if (y0 == 0) y0 = in.windowShown ? in.windowY / 2 : in.screenHeight / 2;
  // A zero left edge centres the column: a screen 800 wide with 500-wide buttons gives x = 150.
  const int x = in.leftX != 0 ? in.leftX : (in.screenWidth - w) / 2;
  const int gap = in.gap != 0 ? in.gap : 20;
  std::vector<ChoiceRect> rects;
  for (int i = 0; i < n; ++i) {
    const int top = y0 + (h + gap) * i - (h + gap) * n / 2;
    rects.push_back({x, top, x + w, top + h});
  }
  return rects;
}

// Any earlier choice is released before the slot is stored and the transition starts. Options must
// be built before the layout, because the layout count comes from c.options.
void ShowSelect(Engine& e, int slot) {
  ChoiceState& c = e.choice;
  ReleaseChoice(e);
  c.slot = slot;
  StartTransition(e, kMenuTransition);
  c.kind = ChoiceKind::kSelect;
  LoadButtons(e, c);
  int w = 0, h = 0;
  // One size, taken from the button pixels, serves both the text pictures and the layout.
  GetPixelsSize(e.platform, c.buttonPixels, w, h);
  const ChoiceList* list = CurrentChoiceList(e);
  if (list != nullptr) {
    c.cancelPos = list->cancelPos;
    for (const ChoiceList::Option& option : list->options) {
      // Disabled and CANCEL options get no button. Button numbers therefore count only the listed
      // options, while the cancel position is kept apart in cancelPos.
      if (!option.enabled || option.cancel) continue;
      ChoiceOption& o = c.options.emplace_back();
      o.body = option.body;
      MakeTextPictures(e, o, option.text, w, h);
    }
  }
  // SelectLayout returns exactly count rectangles, so every index i names an existing option.
  const auto rects = SelectLayout(LayoutInput(e, w, h, static_cast<int>(c.options.size())));
  for (size_t i = 0; i < rects.size(); ++i) {
    ChoiceOption& o = c.options[i];
    o.left = rects[i].left;
    o.top = rects[i].top;
    o.right = rects[i].right;
    o.bottom = rects[i].bottom;
  }
  // When this reports true, the cursor is not moved and gameMode is not set here.
  if (LeaveWhenNothingToChoose(e)) return;
  MoveCursorToFirst(e, c);
  e.game.gameMode = kModeChoice;
}

// Option numbers are 1-based, the same scale as c.chosen and c.hovered.
void DrawSelect(Engine& e) {
  const ChoiceState& c = e.choice;
  if (c.kind != ChoiceKind::kSelect) return;
  Platform& p = e.platform;
  const int ox = e.sys.pictureOffsetX, oy = e.sys.pictureOffsetY;
  const int style = e.vars.scene[kCellDecisionStyle];
  SetBlendMode(p, BlendMode::kNone, 255);
  for (size_t i = 0; i < c.options.size(); ++i) {
    const ChoiceOption& o = c.options[i];
    const int number = static_cast<int>(i) + 1;
    // While the chosen option blinks, it is left out entirely, button and text alike, on every
    // frame where BlinkShows is false, which makes it flash.
    if (number == c.chosen && c.blink > 0 && !BlinkShows(style, c.blink)) continue;
    // The hovered option changes look, button and text colour together, only with "sys_sel2".
    const bool lit = number == c.hovered && c.buttonHighlightImage != kNoHandle;
    const ImageHandle button = lit ? c.buttonHighlightImage : c.buttonImage;
    // The button is drawn first and its text picture second at the same corner, so the text lies
    // on top.
    DrawImage(p, o.left + ox, o.top + oy, button, true);
    DrawImage(p, o.left + ox, o.top + oy, lit ? o.highlightTextImage : o.textImage, true);
  }
}

}  // namespace vesk
