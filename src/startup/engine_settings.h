// The engine settings: what a game fixes in its 4096-byte settings file "_CONFIG.VSK" (screen
// size, registry names, player names, window styles, element rectangles, option defaults, text
// colours) and the player's values kept in the registry. Read once before the window opens.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vesk {

struct Engine;

constexpr size_t kEngineSettingsSize = 4096;
// The largest game screen side the engine opens; a settings file asking for more is cut to it.
constexpr int kMaxScreenSide = 4096;
constexpr int kElementCount = 300;

// One system-screen element: left, top, right, bottom; defined when all four are above 0.
struct ElementRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  bool defined = false;

  friend bool operator==(const ElementRect&, const ElementRect&) = default;
};

// Metrics of one message-window style (style 1, full screen, leaves the window box unused).
struct MessageWindowStyle {
  int glyphWidth = 0;
  int lineHeight = 0;
  int charsPerLine = 0;
  int linesPerPage = 0;
  int windowWidth = 0;
  int windowHeight = 0;
  int windowX = 0;
  int windowY = 0;
  int textAreaWidth = 0;
  int textAreaHeight = 0;
  int textOriginX = 0;
  int textOriginY = 0;

  friend bool operator==(const MessageWindowStyle&, const MessageWindowStyle&) = default;
};

struct Point16 {
  int x = 0;
  int y = 0;

  friend bool operator==(const Point16&, const Point16&) = default;
};

// Layout of the save and load screen. Counts already have their replacement for 0.
struct SaveScreenLayout {
  int slotWidth = 0, slotHeight = 0;
  int firstSlotX = 0, firstSlotY = 0;
  int slotStepX = 0, slotStepY = 0;
  int labelOriginX = 0, labelOriginY = 0;
  int tabWidth = 0, tabHeight = 0;
  int firstTabX = 0, firstTabY = 0;
  int tabStepX = 0, tabStepY = 0;
  int thumbnailInSlot = 0;
  int thumbnailWidth = 0, thumbnailHeight = 0;
  int thumbnailX = 0, thumbnailY = 0;
  ElementRect closeButton;   // button 22
  ElementRect deleteButton;  // button 21
  int slotsPerRow = 2;       // 0 in the file means 2
  int rowsPerPage = 5;       // 0 means 5
  int pages = 10;            // 0 means 10
  int autoSavePage = 0;      // counted from 1, 0 = none
  int quickSavePage = 0;     // counted from 1, 0 = none
  int fillOrder = 0;
  int textLineLength = 0;
  int textLineStep = 21;           // 0 means 21
  ElementRect copyButton;          // button 25
  ElementRect moveButton;          // button 26
  ElementRect previousPageButton;  // button 23
  ElementRect nextPageButton;      // button 24
  ElementRect saveModeButton;      // button 27
  ElementRect loadModeButton;      // button 28
  int textX = 0, textY = 0;
  int dateX = 0, dateY = 0;
  int timeX = 0, timeY = 0;
  int textSize = 0;
  int dateTimeSize = 0;
  int latestMarkerX = 0, latestMarkerY = 0;

  friend bool operator==(const SaveScreenLayout&, const SaveScreenLayout&) = default;
};

// Layout of the backlog screen, as the file stores it (0 values keep their meaning there).
struct BacklogLayout {
  int barX = 0, barY = 0;
  int knobTop = 0, knobTravel = 0, knobX = 0;
  int upY = 0, downY = 0, buttonX = 0;
  int textWidth = 0, textHeight = 0, textX = 0, textY = 0;
  int lineHeight = 0;
  int voiceIconX = 0;
  int gapLines = 0;

  friend bool operator==(const BacklogLayout&, const BacklogLayout&) = default;
};

// Starting values of settings slots (bank G). `autoSpeed` and `textSpeed` have their
// replacements for 0; `soundInBackground` is the file's value, the registry "SOUND_GLOBAL" may
// override it (see EngineSettings::soundGlobal).
struct OptionDefaults {
  int windowOpacity = 0;       // G67
  int rightClickAction = 0;    // G66
  int keepVoiceOnAdvance = 0;  // G63
  int readTextColor = 0;       // G54
  int skipAfterChoice = 0;     // G55
  int wheelUpAction = 0;       // G56
  int soundInBackground = 0;   // G57
  int windowColorRed = 0;      // G48
  int windowColorGreen = 0;    // G47
  int windowColorBlue = 0;     // G46
  int autoSpeed = 127;         // G69
  int textSpeed = 100;         // G58
  int skipMode = 0;            // G65

  friend bool operator==(const OptionDefaults&, const OptionDefaults&) = default;
};

// Engine-wide developer values, key "Software\Hollowpine", section "VESK".
struct EngineRegistryValues {
  std::string dbgEditor;  // Shift-JIS command line of an external editor
  int dbgType = 0;
  int dbgWidth = 400;
  int dbgHeight = 250;
  int dbgOutput = 0;
  int logInit = 0;  // "VQ_LOG_INIT"
  int logErr = 0;   // "VQ_LOG_ERR"
  int logSeq = 0;   // "VQ_LOG_SEQ"

  friend bool operator==(const EngineRegistryValues&, const EngineRegistryValues&) = default;
};

struct EngineSettings {
  std::array<uint8_t, kEngineSettingsSize> raw{};  // the file's bytes, zero past its end

  // Texts (Shift-JIS). `companyText` and `gameKeyText` have their fallbacks applied.
  std::string productText;
  std::string windowTitle;
  std::string companyText;
  std::string gameKeyText;
  std::array<std::string, 4> defaultPlayerNames;
  std::array<int, 32> musicLoopStartMs{};

  // Screen, fonts and message text.
  int screenWidth = 0;
  int screenHeight = 0;
  int fontKind = 0;  // 0 mincho, 1 gothic face
  int preferMeiryo = 0;
  int baseFontSize = 0;
  int screenSizePreset = 0;
  int hangingIndent = 0;
  int textMetricsFromArea = 0;
  int textPauseMode = 0;
  int centreSpeakerName = 0;
  int nameBracketMode = 0;
  int windowResizePolicy = 0;  // 0 free, 1 fixed, 2 enlarge only
  std::array<MessageWindowStyle, 2> messageStyles{};
  int spriteAnchorMode = 0;
  int spriteScalePercent = 0;
  int spriteAnchorLinePercent = 0;
  int faceAnchorX = 0;
  int faceAnchorY = 0;
  int faceBaseX = 0;  // signed byte
  int faceBaseY = 0;  // signed byte
  int faceIndentsText = 0;
  int rubyFontSize = 10;  // 0 in the file means 10
  int rubyOffset = 7;     // 0 means 7
  int spriteBottomOffset = 0;

  // Message window parts.
  int clickIconPingPong = 0;
  int clickIconCells = 0;
  int clickIconFramesPerCell = 0;
  int namePlateStyle = 0;
  Point16 namePlateOffset;
  int nameBufferWidth = 0;
  int nameBufferHeight = 0;
  Point16 nameTextOffset;
  int rightClickPreference = 0;
  int muteShownValue = 0;
  int heartFromBitmap = 0;
  int knobMode = 0;
  int recollectionQuickButtons = 0;  // 0 drawn, 1 hidden, 2 half alpha
  int autoWrap = 0;
  Point16 clickIconOffset;
  int quickButtonHoverGrowth = 0;
  int quickButtonsOnScreen = 0;
  std::array<Point16, 16> quickButtonPositions{};

  // Sprites, elements, sound and settings-screen data.
  int standardSpritePositionMode = 0;
  std::array<int, 15> standardSpritePositions{};
  std::array<ElementRect, kElementCount> elements{};
  std::array<std::string, 16> voicePrefix;  // up to 4 characters, upper-cased
  std::array<int, 4> scriptChoiceVariable{};
  int systemSoundsOnFifth = 0;
  SaveScreenLayout saveScreen;
  std::array<int, 5> defaultVolumeLevel{};
  Point16 dialogYesOffset;
  Point16 dialogNoOffset;
  int choiceTextY = 0;
  int dialogTextTop = 0;  // 0 = a quarter of the panel height
  int defaultScreenMode = 0;
  OptionDefaults optionDefaults;
  std::array<int, 16> voicePrefixFactor{};  // 0 in the file means 256
  Point16 stepMinusOffset;
  Point16 stepPlusOffset;
  int stepButtonWidth = 0;
  int stepButtonHeight = 0;
  BacklogLayout backlog;
  std::array<uint32_t, 8> textColours{};  // 0xRRGGBB
  std::array<int, 6> shortcutKeyDisabled{};
  int choiceCentreY = 0;  // 0 = automatic
  int choiceLeftX = 0;    // 0 = centred
  int choiceGap = 20;     // 0 in the file means 20
  std::array<int, 32> defaultCharacterVoiceLevel{};

  // Registry values.
  EngineRegistryValues engineValues;
  std::string cdDir;
  int screenMode = 0;              // "CFG_SCR"
  int soundGlobal = 0;             // "SOUND_GLOBAL"
  int forcedFullScreenWidth = 0;   // "FS_X"
  int forcedFullScreenHeight = 0;  // "FS_Y"
  int fontPrimitive = 0;
  std::array<std::string, 4> playerNames;  // "NAME1".."NAME4"
  int movieType = 0;
  int animSafe = 3;
  std::string fontName;
  int fontBold = 0;
  int fontAdj = 0;
  int fontYAdj = 0;
  int initLog = 0;
  int fontSize = 0;  // base font size + "FONT_ADJ"

  friend bool operator==(const EngineSettings&, const EngineSettings&) = default;
};

// The engine-wide registry key, and the game's key "Software\<company>\<game-key>" (Shift-JIS).
inline constexpr const char* kEngineRegistryKey = "Software\\Hollowpine\\VESK";
std::string GameRegistryKey(const EngineSettings& s);

// Fills every file field of `out` from up to 4096 bytes (fewer leave the rest zero), applying the
// screen-size preset, the replacements for 0 and the company and game-key fallbacks. Registry
// fields are left as they are.
void ParseEngineSettings(const uint8_t* bytes, size_t size, EngineSettings& out);

// Reads "_CONFIG.VSK" from the game folder (name matched without regard to case) and the registry
// values; sets the screen size, `namesCustomised` (and scene cell S6) and the option defaults in
// the settings slots. Opens e.registry at its default path unless it is already open. False only
// when the settings file cannot be read; nothing is written to the registry.
bool LoadEngineSettings(Engine& e);

// Copies the option defaults into their settings slots (bank G); also used when the global save
// data does not exist and when the player resets the settings. G57 takes "SOUND_GLOBAL".
void CopyOptionDefaults(Engine& e);

}  // namespace vesk
