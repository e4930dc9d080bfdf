#include "app/random_player.h"

#include <algorithm>
#include <array>
#include <string>

#include "app/input_routing.h"
#include "core/engine.h"
#include "dialog/dialog.h"
#include "dialog/dialog_state.h"

namespace vesk {
namespace {

using Kind = InputEvent::Kind;

// Keys a player presses. The developer keys (F5, F9-F11) and F12, which writes a screenshot file
// each time, are left out.
constexpr std::array kPlayerKeys = {
    kKeyEscape, kKeyBackspace, kKeyW,         kKeyR,          kKeyEnter,    kKeyPadEnter,
    kKeyA,      kKeyS,         kKeyL,         kKeySpace,      kKeyUp,       kKeyDown,
    kKeyPageUp, kKeyPageDown,  kKeyLeftShift, kKeyRightShift, kKeyRightCtrl};

// Typed into a name entry: plain letters, Japanese, an empty-looking blank, and more than fits.
constexpr std::array kTypedTexts = {"Sora", "ソラ", "ミナト太郎", " ",
                                    "ABCDEFGHIJKLMNOPQRSTUVWXYZ"};

// Weights of the actions, in the order RandomAction tests them.
enum Action { kMove, kClick, kRightClick, kWheel, kKey, kHoldCtrl, kDrag, kDrop, kActionCount };
constexpr std::array<int, kActionCount> kWeights = {60, 70, 14, 12, 28, 6, 8, 1};

int Below(RandomPlayer& pl, int n) {
  return n <= 1 ? 0 : static_cast<int>(pl.rng() % static_cast<uint32_t>(n));
}

void Add(RandomPlayer& pl, int64_t frame, Kind kind, int a = 0, int b = 0, std::string text = {}) {
  InputEvent ev{frame, kind, a, b, std::move(text), {}};
  auto at =
      std::upper_bound(pl.pending.begin(), pl.pending.end(), ev,
                       [](const InputEvent& l, const InputEvent& r) { return l.frame < r.frame; });
  pl.pending.insert(at, std::move(ev));
}

void MoveSomewhere(RandomPlayer& pl, const Engine& e, int64_t f) {
  // A few pixels past each edge too: the pointer leaves the picture now and then.
  pl.x = Below(pl, e.sys.screenWidth + 16) - 8;
  pl.y = Below(pl, e.sys.screenHeight + 16) - 8;
  Add(pl, f, Kind::kMove, pl.x, pl.y);
}

void Press(RandomPlayer& pl, int64_t f, Kind down, Kind up, int a, int frames) {
  Add(pl, f, down, a);
  Add(pl, f + frames, up, a);
}

// A dropped file starts the script of its base name: mostly "_start", which every game has, now
// and then a name no game has.
void Drop(RandomPlayer& pl, const Engine& e, int64_t f) {
  const std::string names[] = {(e.gameDir / "_start.txt").string(),
                               (e.gameDir / "_START.S").string(), "/nonexistent/picture.png"};
  Add(pl, f, Kind::kDrop, 0, 0, names[Below(pl, 3)]);
}

int PickAction(RandomPlayer& pl) {
  int total = 0;
  for (int w : kWeights) total += w;
  int roll = Below(pl, total);
  for (int a = 0; a < kActionCount; ++a) {
    if (roll < kWeights[a]) return a;
    roll -= kWeights[a];
  }
  return kMove;
}

void RandomAction(RandomPlayer& pl, const Engine& e, int64_t f) {
  switch (PickAction(pl)) {
    case kMove:
      return MoveSomewhere(pl, e, f);
    case kClick:
      if (Below(pl, 2) == 0) MoveSomewhere(pl, e, f++);
      return Press(pl, f, Kind::kPress, Kind::kRelease, 1, 1 + Below(pl, 3));
    case kRightClick:
      return Press(pl, f, Kind::kPress, Kind::kRelease, 2, 1 + Below(pl, 3));
    case kWheel:
      return Add(pl, f, Kind::kWheel, Below(pl, 2) == 0 ? -(1 + Below(pl, 3)) : 1 + Below(pl, 3));
    case kKey:
      return Press(pl, f, Kind::kKeyDown, Kind::kKeyUp, kPlayerKeys[Below(pl, kPlayerKeys.size())],
                   1 + Below(pl, 2));
    case kHoldCtrl:  // skipping for a while
      return Press(pl, f, Kind::kKeyDown, Kind::kKeyUp, kKeyLeftCtrl, 10 + Below(pl, 120));
    case kDrag:  // a held button dragged across, as on a scroll bar or slider
      Press(pl, f, Kind::kPress, Kind::kRelease, 1, 12);
      for (int i = 1; i < 12; i += 2) MoveSomewhere(pl, e, f + i);
      return;
    default:
      return Drop(pl, e, f);
  }
}

// While a text box waits for input, text is typed and then confirmed now and then.
void TypeText(RandomPlayer& pl, int64_t f) {
  if (Below(pl, 20) != 0) return;
  Add(pl, f, Kind::kText, 0, 0, kTypedTexts[Below(pl, kTypedTexts.size())]);
  if (Below(pl, 3) == 0) Press(pl, f + 1, Kind::kKeyDown, Kind::kKeyUp, kKeyBackspace, 1);
  if (Below(pl, 2) == 0) Press(pl, f + 2, Kind::kKeyDown, Kind::kKeyUp, kKeyEnter, 1);
}

// Events already applied are dropped, so a run of a million frames keeps a short list.
void TrimAppliedEvents(InputScript& script) {
  if (script.next < 1024) return;
  script.events.erase(script.events.begin(), script.events.begin() + script.next);
  script.next = 0;
}

}  // namespace

void StepRandomPlayer(RandomPlayer& pl, Engine& e) {
  if (e.dialog.kind == kQuitDialog) CloseDialog(e);
  // Events for frame N are applied after frame N-1 is shown, that is at the end of this frame.
  const int64_t next = e.platform.presentedFrames + 1;
  if (e.platform.activeTextInput != kNoHandle) TypeText(pl, next);
  if (next >= pl.nextActionFrame) {
    RandomAction(pl, e, next);
    pl.nextActionFrame = next + 1 + Below(pl, 8);
  }
  InputScript& script = e.platform.inputScript;
  TrimAppliedEvents(script);
  while (!pl.pending.empty() && pl.pending.front().frame <= next) {
    script.events.push_back(std::move(pl.pending.front()));
    pl.pending.pop_front();
  }
}

}  // namespace vesk
