// The two shared records of the application shell: frame timing and input (SystemState) and
// what the engine is showing and waiting for (GameState).
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

// One logical frame.
constexpr int kFrameMs = 16;

struct SystemState {
  int64_t frameStartMs = 0;
  int64_t frameCounter = 0;
  int framesBehind = 0;
  int mouseButtons = 0;
  int previousMouseButtons = 0;
  int pointerX = 0;
  int pointerY = 0;
  int wheelNotches = 0;
  int rawPointerX = 0;
  int rawPointerY = 0;
  int shiftHeld = 0;
  int ctrlHeld = 0;
  int screenWidth = 640;
  int screenHeight = 480;
  int pictureOffsetX = 0;
  int pictureOffsetY = 0;
  int offsetFlags = 0;  // bit 0: pictureOffsetX is nonzero, bit 1: pictureOffsetY is
  int modeWidth = 0;    // the display mode (the game picture's canvas) now set
  int modeHeight = 0;
  int modeBits = 32;
  int desktopWidth = 0;
  int desktopHeight = 0;
  int quitRequested = 0;
  int namesCustomised = 0;
  double windowScale = 1.0;
  int rollStepRequest = 0;
  int pacingMode = 2;
};

// Values of GameState::gameMode.
enum GameMode : int {
  kModeStopped = 0,
  kModeScript = 1,
  kModeChoice = 2,
  kModeClickMap = 3,
  kModeBattle = 4,
  kModeViewer = 5,
  kModeStaffRoll = 7,
  kModeFlowChart = 9,
};

// Values of GameState::overlayScreen.
enum OverlayScreen : int {
  kOverlayNone = 0,
  kOverlayWindowHidden = 1,
  kOverlayBacklogFull = 2,
  kOverlayBacklogWindow = 3,
  kOverlaySettings = 4,
  kOverlaySaveLoad = 5,
  kOverlayTitleHook = 6,
  kOverlayPanic = 7,
};

// Scene cells (bank S) the shell reads and writes.
enum SceneCell : int {
  kCellMenuPermission = 0,  // 0 all allowed, 1 no saving, 2 no saving or loading, 3 title only
  kCellPlayKind = 1,        // 0 title, 1 story, 2 recollection
  kCellClickLock = 3,       // 1: a click neither cancels a timed pause nor ends an effect
  kCellMouseButtons = 5,
  kCellSkipping = 8,
  kCellWindowShown = 14,
  kCellColourFilter = 15,
  kCellForcedAuto = 20,
  kCellNegativeFilter = 26,
  kCellNoInterrupt = 28,
  kCellExtraSteps = 29,
};

// Settings slots (bank G) the shell reads.
enum SettingsSlot : int {
  kSlotWheelUpAction = 56,
  kSlotKeepVoiceOnAdvance = 63,
};

struct GameState {
  std::string commandLine;
  int menuReady = 0;
  int gameMode = kModeStopped;
  int overlayScreen = kOverlayNone;
  int previousOverlayScreen = kOverlayNone;
  int emotionBlocking = 0;
  int confirmOpen = 0;
  int sideMenuState = 0;
  int waitKind = 0;
  int effectBusy = 0;
  int extraSteps = 0;
  int yieldRequest = 0;
  int clickState = 0;
  int titleReturnLocked = 0;
  int titleMode = 0;  // the last TITLEMODE value

  // Input routing state.
  int windowActive = 1;
  int keyTableIndex = 0;
  uint8_t keyTables[2][256] = {};
  int savingDisabled = 0;
  int hoveredQuickButton = -1;
  int standardSizeItemShown = 0;
  int pausedMs = 0;  // remaining milliseconds of a timed script pause

  // Message advance modes, driven by the message text.
  int skipMode = 0;
  int skipFromCtrl = 0;
  int skipRequested = 0;  // the player asked for skipping; an unread line only suspends it
  int autoMode = 0;
  int autoCountdown = 0;

  // Facts other screens keep for the routing.
  int screenMode = 0;  // 0 windowed, 1 full screen, 2 maximised
  int sideMenuEnabled = 0;
  int choiceDisablesSideMenu = 0;
  int clickMapAllowsButtons = 0;
  int scriptPictureShown = 0;
  int moviePlaying = 0;
};

}  // namespace vesk
