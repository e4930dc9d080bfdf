// Hovering, deciding, the confirmation blink and closing, shared by the SELECT menu and the click
// maps.
#include "choice/choice.h"
#include "choice/click_map.h"
#include "core/engine.h"
#include "core/skipping.h"
#include "script/interpreter_control.h"
#include "sound/sound.h"
#include "text/message_text.h"

namespace vesk {
namespace {

constexpr int kHoverSound = 4;
constexpr int kDecideSound = 3;

// The test is half-open: right and bottom edges belong to no option, so two touching rectangles
// never both claim a point.
bool Inside(const ChoiceOption& o, int x, int y) {
  return o.left <= x && x < o.right && o.top <= y && y < o.bottom;
}

void ReleaseOption(Platform& p, ChoiceOption& o) {
  ReleaseImage(p, o.textImage);
  ReleaseImage(p, o.highlightTextImage);
  ReleasePixels(p, o.textPixels);
  ReleasePixels(p, o.highlightTextPixels);
  for (ImageHandle& picture : o.pictures) ReleaseImage(p, picture);
}

// The script goes on at `position` of the slot that ran the choice construct.
void ContinueAt(Engine& e, uint32_t position) {
  // Only the program counter of the slot recorded by ShowSelect or ShowClickMap moves; nothing
  // here runs the script.
  e.interp.slots[static_cast<size_t>(e.choice.slot)].pc = position;
}

}  // namespace

int BlinkFrames(int style) {
  switch (style) {
    case 1:
      return 20;
    case 2:
      return 40;
    case 3:
      return 30;
    case 4:
      return 50;
    default:
      return 0;
  }
}

bool BlinkShows(int style, int counter) {
  // Styles 3 and 4 toggle every 8 frames, the others every 4. With style 1 and 20 frames left
  // (binary 10100), bit 4 is set, so the option is hidden; at 19 (10011) it shows.
  const int mask = style == 3 || style == 4 ? 8 : 4;
  return (counter & mask) == 0;
}

int OptionAt(const ChoiceState& c, int x, int y) {
  // Only type-3 click maps keep disabled options in the list (BuildAreas drops them for the other
  // types), so only they need skipping here.
  const bool skipDisabled = c.kind == ChoiceKind::kClickMap && c.map.type == 3;
  for (size_t i = 0; i < c.options.size(); ++i) {
    const ChoiceOption& o = c.options[i];
    if (skipDisabled && !o.enabled) continue;
    // Where rectangles overlap, the first option in list order wins.
    if (Inside(o, x, y)) return static_cast<int>(i) + 1;
  }
  return 0;
}

void UpdateChoiceHover(Engine& e) {
  ChoiceState& c = e.choice;
  // During the blink the hover is frozen, so the confirmed option stays the one drawn.
  if (c.kind == ChoiceKind::kNone || c.blink > 0) return;
  const int now = OptionAt(c, e.sys.pointerX, e.sys.pointerY);
  // The sound plays on entering an option, not on staying put or on moving off to empty space.
  if (now != c.hovered && now != 0) PlaySystemEffect(e, kHoverSound);
  c.hovered = now;
}

void DecideChoice(Engine& e, bool click, bool cancel) {
  ChoiceState& c = e.choice;
  if (c.kind == ChoiceKind::kNone) return;
  if (c.blink > 0) {
    // The decision is made; a cancel cuts the blink short, a click closes at once.
    if (click) return CloseChoice(e);
    if (cancel) c.blink = 0;
    return;
  }
  // A cancel works only when the choice list has a cancel target; otherwise it falls through and
  // is ignored.
  if (cancel && c.cancelPos >= 0) {
    ContinueAt(e, static_cast<uint32_t>(c.cancelPos));
    return CloseChoice(e);
  }
  // c.chosen blocks a second decision, and the branch position is set before the blink, so closing
  // later needs no further jump.
  if (!click || c.hovered == 0 || c.chosen != 0) return;
  PlaySystemEffect(e, kDecideSound);
  c.chosen = c.hovered;
  ContinueAt(e, c.options[c.chosen - 1].body);
  // An unknown style in scene cell 22 gives 0 frames, so the choice closes at once.
  c.blink = BlinkFrames(e.vars.scene[kCellDecisionStyle]);
  if (c.blink == 0) CloseChoice(e);
}

void UpdateChoice(Engine& e) {
  ChoiceState& c = e.choice;
  if (c.kind == ChoiceKind::kNone) return;
  if (c.chosen == 0) return UpdateChoiceHover(e);
  if (c.blink > 0) --c.blink;
  if (c.blink == 0) CloseChoice(e);
}

bool LeaveWhenNothingToChoose(Engine& e) {
  ChoiceState& c = e.choice;
  // An empty list with a cancel target stays open, so the player can still cancel.
  if (!c.options.empty() || c.cancelPos >= 0) return false;
  // Without a current choice list, the slot's position is left unchanged.
  if (const ChoiceList* list = CurrentChoiceList(e)) ContinueAt(e, list->endPos);
  CloseChoice(e);
  return true;
}

void ReleaseChoice(Engine& e) {
  ChoiceState& c = e.choice;
  Platform& p = e.platform;
  for (ChoiceOption& o : c.options) ReleaseOption(p, o);
  ReleaseImage(p, c.buttonImage);
  ReleaseImage(p, c.buttonHighlightImage);
  ReleasePixels(p, c.buttonPixels);
  ReleasePixels(p, c.buttonHighlightPixels);
  ReleaseClickMap(e);
  // Resetting the whole state also sets kind back to kNone, so later DecideChoice and CloseChoice
  // calls do nothing.
  c = ChoiceState{};
}

void CloseChoice(Engine& e) {
  const ChoiceKind kind = e.choice.kind;
  if (kind == ChoiceKind::kNone) return;
  // Leaving the map must come before ReleaseChoice, which frees the base picture and forgets the
  // chosen option that LeaveClickMap reads.
  if (kind == ChoiceKind::kClickMap) LeaveClickMap(e);
  ReleaseChoice(e);
  e.game.choiceDisablesSideMenu = 0;
  e.game.clickMapAllowsButtons = 0;
  // Unless settings slot 55 is non-zero, closing a choice turns message skipping off.
  if (e.vars.settings[kSlotSkipAfterChoice] == 0) SetSkipping(e, false, false);
  if (kind == ChoiceKind::kSelect) ClearMessage(e);
  // Only the two choice modes go back to script mode; any other current mode is left as it is.
  if (e.game.gameMode == kModeChoice || e.game.gameMode == kModeClickMap) {
    e.game.gameMode = kModeScript;
  }
}

}  // namespace vesk
