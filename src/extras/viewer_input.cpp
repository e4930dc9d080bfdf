// The viewer's input: the hover test in its fixed order, clicks on slots, buttons, menu and set
// buttons, the wheel, and the per-frame work of the set change and the full-screen view.
#include <cstdio>

#include "core/engine.h"
#include "extras/character_viewer.h"
#include "extras/viewer.h"
#include "extras/viewer_internal.h"
#include "sound/sound.h"

namespace vesk {
namespace {

constexpr int kHoverSound = 4, kExitSound = 6;
// UpdateViewer counts setChange through 1..8 and rebuilds the page when it passes 8.
constexpr int kSetChangeFrames = 8;

// In the music room a slot is hit unless its track is locked. Elsewhere a locked slot cannot be
// hovered or clicked.
bool SlotHit(const Engine& e, int k) {
  const ViewerState& v = e.viewer;
  if (!v.layout.elements[size_t(k)].Contains(e.sys.pointerX, e.sys.pointerY)) return false;
  if (v.layout.type == kPageMusicRoom) return !TrackLocked(e, k);
  return SlotOf(e, k).state >= kSlotPartly;
}

// The first match in this order wins: slots, then buttons from NEXT (or the menu buttons) through
// the set buttons, then the character viewer.
int FindElement(const Engine& e) {
  const ViewerState& v = e.viewer;
  const int x = e.sys.pointerX, y = e.sys.pointerY;
  for (int k = kElementFirstSlot; k <= kElementLastSlot; ++k) {
    if (SlotHit(e, k)) return k;
  }
  // A hidden scroll page is all figure: its buttons are out of reach.
  const int first = v.hidden && CharacterScrollPage(e) ? kElementFirstMenu : kElementNext;
  for (int code = first; code <= kElementLastSetButton; ++code) {
    if (v.layout.elements[size_t(code)].Contains(x, y)) return code;
  }
  return CharacterViewerOpen(e) ? CharacterElementAt(e) : kElementNone;
}

void UpdateCaption(Engine& e, int element) {
  const int type = e.viewer.layout.type;
  if (type != kPageGallery && type != kPageRecollection) return;
  // Any non-slot element clears the caption.
  if (element < kElementFirstSlot || element > kElementLastSlot) return WriteCaption(e, "");
  if (type == kPageRecollection) {
    const ViewEntry* line = CurrentSlotLine(e, element);
    return WriteCaption(e, line ? line->Field(2) : "");
  }
  const ViewerSlot& slot = SlotOf(e, element);
  char text[32];
  // Gallery captions read "seen / total", for example "3 / 5".
  std::snprintf(text, sizeof text, "%d / %d", slot.seen, slot.total);
  WriteCaption(e, text);
}

void ChangeSet(Engine& e, int direction) {
  ViewerState& v = e.viewer;
  const int count = int(v.slots.size());
  int& set = v.pageSet[size_t(v.page)];
  // The set wraps both ways. For example, with 3 sets, set 0 and PREV give (0 - 1 + 3) % 3 = 2.
  // The set changes before StartSetChange, so the slide shows the new set's thumbnails.
  set = (set + direction + count) % count;
  v.setChangeDir = direction;
  v.setChange = 1;
  StartSetChange(e);
}

void ShowSet(Engine& e, int set) {
  ViewerState& v = e.viewer;
  // Set buttons beyond the page's set count do nothing. A valid one rebuilds at once, without the
  // slide.
  if (set >= int(v.slots.size())) return;
  v.pageSet[size_t(v.page)] = set;
  BuildPage(e);
}

void GoToPage(Engine& e, int page) {
  // Leaving first restores the game's music after a music room and frees the page pictures before
  // the new page is read.
  LeaveViewer(e);
  OpenViewer(e, page);
}

void ClickSlot(Engine& e, int k) {
  switch (e.viewer.layout.type) {
    case kPageGallery:
      return OpenGalleryView(e, k);
    case kPageRecollection:
      return StartRecollection(e, k);
    case kPageMusicRoom:
      return ClickMusicRoom(e, k);
    default:
      return;
  }
}

void ClickElement(Engine& e, int element) {
  ViewerState& v = e.viewer;
  const bool musicRoom = v.layout.type == kPageMusicRoom;
  // The range tests come before the switch. Codes above the last set button go to the character
  // viewer, and unmatched codes fall to ClickMusicButton.
  if (element >= kElementFirstSlot && element <= kElementLastSlot) return ClickSlot(e, element);
  if (element >= kElementFirstMenu && element <= kElementLastMenu) {
    return GoToPage(e, element - kElementFirstMenu);
  }
  if (element >= kElementFirstSetButton && element <= kElementLastSetButton) {
    return ShowSet(e, element - kElementFirstSetButton);
  }
  if (element > kElementLastSetButton) return ClickCharacterViewer(e, element);
  switch (element) {
    case kElementNext:
    case kElementPrev:
      if (musicRoom) return ClickMusicRoom(e, element);
      return ChangeSet(e, element == kElementNext ? 1 : -1);
    case kElementExit:
      PlaySystemEffect(e, kExitSound);
      // The music room stops the stream at once, and LeaveViewer then restores the game's music.
      // Other pages fade theirs over 500.
      if (musicRoom) {
        PlayMusic(e, 0);
      } else {
        FadeOutMusic(e, 500);
      }
      return LeaveViewer(e);
    case kElementHide:
      if (!musicRoom) v.hidden = true;
      return;
    default:
      return ClickMusicButton(e, element);
  }
}

bool ClickViewer(Engine& e, int buttons) {
  ViewerState& v = e.viewer;
  // Bit 1 is the left button and bit 2 the right. True means the viewer used the press.
  const bool right = (buttons & 2) != 0;
  if (!v.open) return false;
  // A hidden page comes back at any click, except that left clicks go on scrolling a scroll page.
  if (v.hidden && (right || !CharacterScrollPage(e))) {
    v.hidden = false;
    return true;
  }
  if (v.view.open) {
    if (right) {
      CloseGalleryView(e);
    } else if (buttons & 1) {
      ShowNextPicture(e);
    }
    return true;
  }
  // Clicks during the set change slide are used up and ignored.
  if (v.setChange > 0) return true;
  if (right) {
    FadeOutMusic(e, 500);
    LeaveViewer(e);
    return true;
  }
  // The left click acts on the element found at the last hover test, not re-tested here.
  if (buttons & 1) ClickElement(e, v.hovered);
  return true;
}

bool ReleaseViewer(Engine& e, int) {
  CharacterButtonReleased(e);
  return e.viewer.open;
}

void MoveViewer(Engine& e) {
  if (!e.viewer.open) return;
  if (e.viewer.view.open) return GalleryViewPointerMoved(e);
  CharacterPointerMoved(e);
  HoverViewer(e);
}

bool WheelViewer(Engine& e) {
  // The character viewer gets the wheel even while the full-screen view is open.
  if (e.viewer.view.open) GalleryViewWheel(e, e.sys.wheelNotches);
  CharacterWheel(e, e.sys.wheelNotches);
  return e.viewer.open;
}

void UpdateViewer(Engine& e) {
  ViewerState& v = e.viewer;
  if (!v.open) return;
  // On each frame of the slide the count rises. When it reaches 9 the slide ends and the new set's
  // page is built, so DrawSetChange sees k from 1 to 8.
  if (v.setChange > 0 && ++v.setChange > kSetChangeFrames) {
    v.setChange = 0;
    BuildPage(e);
  }
  if (v.view.open) UpdateGalleryView(e);
  UpdateCharacterViewer(e);
}

}  // namespace

void HoverViewer(Engine& e) {
  ViewerState& v = e.viewer;
  if (v.view.open) return;
  const int element = FindElement(e);
  // The caption and sound change only when the element changes. Moving onto no element clears the
  // caption without a sound.
  if (element == v.hovered) return;
  UpdateCaption(e, element);
  v.hovered = element;
  if (element != kElementNone) PlaySystemEffect(e, kHoverSound);
}

ScreenRoutes ViewerScreen() {
  ScreenRoutes r;
  r.press = ClickViewer;
  r.release = ReleaseViewer;
  r.move = MoveViewer;
  r.wheel = WheelViewer;
  r.update = UpdateViewer;
  r.close = FreeViewer;
  r.draw = DrawViewer;
  return r;
}

}  // namespace vesk
