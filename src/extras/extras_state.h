// What the extras viewer keeps: the page being shown with its layout, slot states and pictures,
// the hover and highlight levels, the full-screen view of a gallery slot, the music room's track,
// and what a recollection needs to come back. The last page and each page's set outlive the
// viewer for the whole run.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "startup/view_definition.h"
#include "window/window_state.h"

namespace vesk {

struct CharacterViewer;  // extras/character_viewer.h

// Element codes: what the hover test finds and a click acts on.
enum ViewerElement : int {
  kElementNone = 0,
  kElementFirstSlot = 1,
  kElementLastSlot = 50,
  kElementNext = 51,
  kElementPrev = 52,
  kElementExit = 53,
  kElementPause = 54,
  kElementPlay = 55,
  kElementHide = 56,
  kElementSpecial1 = 57,
  kElementTrackPrev = 58,
  kElementTrackNext = 59,
  kElementStop = 60,
  kElementHelp = 61,
  kElementLastButton = 69,
  kElementFirstMenu = 70,
  kElementLastMenu = 79,
  kElementFirstSetButton = 80,
  kElementLastSetButton = 119,
  kViewerElementCount = 137,
};

// Slot states.
enum ViewerSlotState : int { kSlotEmpty = 0, kSlotLocked = 1, kSlotPartly = 2, kSlotComplete = 3 };

// Page types.
enum ViewerPageType : int {
  kPageGallery = 0,
  kPageRecollection = 1,
  kPageList = 2,
  kPageMusicRoom = 3,
  kPageCharacters = 4,
};

// A half-open rectangle; x1 < 0 means the element does not exist.
struct ViewerRect {
  int x1 = -1, y1 = -1, x2 = -1, y2 = -1;

  bool exists() const { return x1 >= 0; }
  bool Contains(int x, int y) const { return exists() && x >= x1 && x < x2 && y >= y1 && y < y2; }
};

struct ViewerSlot {
  int state = kSlotEmpty;
  int seen = 0;
  int total = 0;
};

// The page's own settings from its header and ":VIEW_0".
struct ViewerLayout {
  int type = kPageGallery;
  std::array<ViewerRect, kViewerElementCount> elements{};  // slots, buttons, menu and set buttons
  ViewerRect caption;
  int thumbWidth = 0, thumbHeight = 0;
  std::string plate, plate2;
  int music = 0;
  std::string perNum;
  int perX = 0, perY = 0, perMX = -1, perMY = -1;
  int captionSize = 0;
  int sabunType = 0, sabunSize = 0, sabunX = 0, sabunY = 0;
  std::string sabunFont;
  bool loop = false, fadeAtOnce = false;
  int trackX = 0, trackY = 0;
  std::vector<std::string> trackPictures;  // "TRACKS": picture k - 1 for track k
  std::array<int, 21> trackLock{};         // "TR_LIMITED": the E flag + 1 (0 unlocked)
  int trackCount = 0;                      // the highest slot number of a music room
};

// The full-screen view of a gallery slot.
struct GalleryView {
  bool open = false;
  int frames = 0;      // 0 ... 16 while the view's first plain picture grows out of its slot
  bool grown = false;  // the view's first plain picture has been shown
  int slot = 0;
  size_t index = 0;  // the next picture field to try
  PictureMark mark = PictureMark::kNone;
  int scrollPhase = 0;
  int offsetX = 0, offsetY = 0, speedX = 0, speedY = 0;
  bool scrollPlaced = false;  // the first scrolling picture placed the offsets
  int zoom = 1000, centreX = 0, centreY = 0;
  bool zoomPlaced = false;  // the first "□" or "◎" picture placed centre and zoom
  WindowPicture picture;
};

struct ViewerPictures {
  WindowPicture normal, selected, hover;
  WindowPicture digits;  // "PER_NUM" glyphs
  WindowPicture caption;
  std::vector<WindowPicture> tracks;
  // The set change: the header's page look with the completion picture, and the new set's
  // thumbnails with their plates at their slots.
  WindowPicture changeBase;
  std::vector<WindowPicture> changeThumbs;
  std::vector<ViewerRect> changeAt;
};

struct ViewerState {
  bool open = false;
  ViewDefinition definition;
  int page = 0;
  int lastPage = 1;
  std::array<int, kViewPages + 1> pageSet{};  // the set shown last on each page
  ViewerLayout layout;
  std::vector<std::array<ViewerSlot, kViewSlots + 1>> slots;  // per set
  int seenSum = 0, totalSum = 0;
  int hovered = kElementNone;
  std::array<int, kViewerElementCount> highlight{};
  bool hidden = false;
  int track = 0;         // the music room's current track, 0 none
  int gameMusic = 0;     // the game's music when a music room opened; 0 when none is open
  int pulse = 0;         // counts DrawViewer calls for the music room's playing track
  int setChange = 0;     // 1 ... 8 while the set change runs
  int setChangeDir = 0;  // +1 NEXT, -1 PREV
  GalleryView view;
  ViewerPictures pictures;
  // A character page's state, kept behind a pointer so that its changes stay out of every file
  // that includes the engine.
  std::shared_ptr<CharacterViewer> characters;
  // Where "VIEWER" ran, for the return from a recollection.
  std::string background, script;
  uint32_t pc = 0;
  int callDepth = 0;
};

}  // namespace vesk
