// Decoding of the 4096-byte settings file into EngineSettings. The buffer is always the full
// 4096 bytes (zero past a short file's end), so every fixed offset below is in range.
#include <algorithm>
#include <cstring>

#include "platform/sjis_chars.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

using Bytes = std::array<uint8_t, kEngineSettingsSize>;

// Multi-byte readers build little-endian values. For example, bytes 0x34 0x12 at `at` give U16 =
// 0x1234.
int U8(const Bytes& b, size_t at) {
  return b[at];
}
// Sign-extends the byte: 0xFF reads as -1, where U8 gives 255.
int I8(const Bytes& b, size_t at) {
  return static_cast<int8_t>(b[at]);
}
int U16(const Bytes& b, size_t at) {
  return b[at] | (b[at + 1] << 8);
}
// Reinterprets the 16-bit value as signed, so 0xFFFE gives -2 and negative offsets and coordinates
// come through.
int I16(const Bytes& b, size_t at) {
  return static_cast<int16_t>(U16(b, at));
}
// The low half comes first: bytes 0x56 0x34 0x12 0x00 give 0x123456, which matches the 0xRRGGBB
// layout of textColours.
uint32_t U32(const Bytes& b, size_t at) {
  return static_cast<uint32_t>(U16(b, at)) | (static_cast<uint32_t>(U16(b, at + 2)) << 16);
}

// A NUL-terminated text inside a field of `width` bytes (the whole field when it has no NUL).
std::string Text(const Bytes& b, size_t at, size_t width) {
  // strnlen stops at `width`, so a field with no NUL yields exactly `width` bytes and never runs
  // into the next field.
  const char* start = reinterpret_cast<const char*>(b.data() + at);
  return std::string(start, strnlen(start, width));
}

// Two signed 16-bit values: x at `at` and y two bytes later.
Point16 PointAt(const Bytes& b, size_t at) {
  return Point16{I16(b, at), I16(b, at + 2)};
}

// Four signed 16-bit edges take 8 bytes. A zeroed slot, or any edge at 0 or below, leaves the
// rectangle undefined.
ElementRect RectAt(const Bytes& b, size_t at) {
  ElementRect r{I16(b, at), I16(b, at + 2), I16(b, at + 4), I16(b, at + 6), false};
  r.defined = r.left > 0 && r.top > 0 && r.right > 0 && r.bottom > 0;
  return r;
}

// Gives a file value of 0 its engine default; any nonzero value is kept as it is.
int OrIfZero(int value, int replacement) {
  return value == 0 ? replacement : value;
}

// Element numbers filled from a run of consecutive rectangles starting at `at`.
void ReadElements(const Bytes& b, EngineSettings& s, size_t at, int first, int count) {
  // Rectangles sit 8 bytes apart, and first + count must stay within kElementCount. For example,
  // at 760 with first 0, element 5 comes from bytes 800..807.
  for (int i = 0; i < count; ++i) s.elements[first + i] = RectAt(b, at + 8 * i);
}

void ReadTexts(const Bytes& b, EngineSettings& s) {
  s.productText = Text(b, 0, 64);
  s.windowTitle = Text(b, 64, 64);
  s.companyText = Text(b, 128, 32);
  s.gameKeyText = Text(b, 160, 32);
  // The fallbacks run after all four texts are read. An empty company field takes the product
  // text, which GameRegistryKey then uses.
  if (s.companyText.empty()) s.companyText = s.productText;
  if (s.gameKeyText.empty()) s.gameKeyText = s.windowTitle;
  // Four 16-byte name fields at 192, 208, 224 and 240.
  for (size_t i = 0; i < 4; ++i) s.defaultPlayerNames[i] = Text(b, 192 + 16 * i, 16);
  // 32 unsigned two-byte values filling 384..447.
  for (size_t i = 0; i < 32; ++i) s.musicLoopStartMs[i] = U16(b, 384 + 2 * i);
}

void ReadScreenAndText(const Bytes& b, EngineSettings& s) {
  static constexpr Point16 kPresets[] = {{640, 480}, {800, 600}, {1024, 768}, {1280, 720}};
  s.screenWidth = I16(b, 512);
  s.screenHeight = I16(b, 514);
  s.fontKind = U8(b, 516);
  s.preferMeiryo = U8(b, 517);
  // An unsigned byte, so 0..255; CheckFontSize later adds FONT_ADJ and clamps the sum.
  s.baseFontSize = U8(b, 518);
  s.screenSizePreset = U8(b, 520);
  // Preset byte 2 gives 1024x768 whatever offsets 512/514 hold. A byte of 4 or more keeps those
  // offsets, and CheckScreenSize handles zero or oversized values.
  if (s.screenSizePreset < 4) {
    s.screenWidth = kPresets[s.screenSizePreset].x;
    s.screenHeight = kPresets[s.screenSizePreset].y;
  }
  s.hangingIndent = U8(b, 522);
  s.textMetricsFromArea = U8(b, 523);
  s.textPauseMode = U8(b, 524);
  s.centreSpeakerName = U8(b, 525);
  s.nameBracketMode = U8(b, 526);
  s.windowResizePolicy = U8(b, 527);
}

MessageWindowStyle StyleAt(const Bytes& b, size_t at) {
  MessageWindowStyle m;
  int* fields[] = {&m.glyphWidth,    &m.lineHeight,     &m.charsPerLine, &m.linesPerPage,
                   &m.windowWidth,   &m.windowHeight,   &m.windowX,      &m.windowY,
                   &m.textAreaWidth, &m.textAreaHeight, &m.textOriginX,  &m.textOriginY};
  // fields[i] comes from at + 2*i, so for style 0 at 528, textOriginY comes from 550. The table
  // order must match the file layout.
  for (size_t i = 0; i < 12; ++i) *fields[i] = I16(b, at + 2 * i);
  return m;
}

void ReadWindowAndSprites(const Bytes& b, EngineSettings& s) {
  // The sprite bytes 552..559 sit between the two 24-byte styles, so style 1 starts at 560.
  s.messageStyles[0] = StyleAt(b, 528);
  s.spriteAnchorMode = U8(b, 552);
  s.spriteScalePercent = U8(b, 553);
  s.spriteAnchorLinePercent = U8(b, 554);
  s.faceAnchorX = U8(b, 555);
  s.faceAnchorY = U8(b, 556);
  // Signed bytes, -128..127.
  s.faceBaseX = I8(b, 557);
  s.faceBaseY = I8(b, 558);
  s.faceIndentsText = U8(b, 559);
  s.messageStyles[1] = StyleAt(b, 560);
  s.rubyFontSize = OrIfZero(U8(b, 584), 10);
  s.rubyOffset = OrIfZero(U8(b, 585), 7);
  s.spriteBottomOffset = I16(b, 586);
  s.clickIconPingPong = U8(b, 588);
  s.clickIconCells = U8(b, 589);
  s.clickIconFramesPerCell = U8(b, 590);
  s.namePlateStyle = U8(b, 591);
  s.namePlateOffset = PointAt(b, 596);
  s.nameBufferWidth = I16(b, 600);
  s.nameBufferHeight = I16(b, 602);
  s.nameTextOffset = PointAt(b, 604);
  s.rightClickPreference = U8(b, 609);
  s.muteShownValue = U8(b, 610);
  s.heartFromBitmap = U8(b, 612);
  s.knobMode = U8(b, 613);
  s.recollectionQuickButtons = U8(b, 614);
  s.autoWrap = U8(b, 615);
  s.clickIconOffset = PointAt(b, 616);
  s.quickButtonHoverGrowth = U8(b, 622);
  s.quickButtonsOnScreen = U8(b, 623);
  // 16 points of 4 bytes fill 624..687; point 15 is at 684.
  for (size_t i = 0; i < 16; ++i) s.quickButtonPositions[i] = PointAt(b, 624 + 4 * i);
  s.standardSpritePositionMode = U8(b, 704);
  // 15 signed values at 706..735, ending just before the element tables at 736.
  for (size_t i = 0; i < 15; ++i) s.standardSpritePositions[i] = I16(b, 706 + 2 * i);
}

void ReadElementTables(const Bytes& b, EngineSettings& s) {
  // Cleared first so that elements no call below fills stay undefined rather than keeping values
  // from an earlier parse.
  s.elements = {};
  ReadElements(b, s, 736, 72, 1);
  ReadElements(b, s, 744, 230, 1);
  // Elements 0..31 from 760..1015.
  ReadElements(b, s, 760, 0, 32);
  ReadElements(b, s, 1016, 71, 1);
  // 16 records of 12 bytes from 1024, each a 4-byte voice prefix and then one rectangle. Record 3
  // at 1060 fills element 35 from 1064.
  for (size_t n = 0; n < 16; ++n) {
    size_t at = 1024 + 12 * n;
    s.voicePrefix[n] = UpperShiftJis(Text(b, at, 4));
    ReadElements(b, s, at + 4, 32 + static_cast<int>(n), 1);
  }
  // 4 records of 34 bytes from 1216, each a 2-byte variable number and then four rectangles.
  // Record 1 at 1250 fills elements 52..55.
  for (size_t k = 0; k < 4; ++k) {
    size_t at = 1216 + 34 * k;
    s.scriptChoiceVariable[k] = U16(b, at);
    ReadElements(b, s, at + 2, 48 + 4 * static_cast<int>(k), 4);
  }
  ReadElements(b, s, 1352, 82, 7);
  ReadElements(b, s, 1408, 64, 7);
  // The byte at 1464 is also the low byte of element 275's left edge, so both readings come from
  // the same data.
  s.systemSoundsOnFifth = U8(b, 1464);
  ReadElements(b, s, 1464, 275, 1);
  ReadElements(b, s, 1600, 73, 9);
  ReadElements(b, s, 1776, 228, 2);
  ReadElements(b, s, 1888, 231, 2);
  ReadElements(b, s, 1904, 233, 4);
  ReadElements(b, s, 1936, 237, 3);
}

// The layout spans 1472..1535 and 1696..1763, interleaved with option, sound and step-button data
// that other readers take.
void ReadSaveScreen(const Bytes& b, SaveScreenLayout& l) {
  int* first[] = {&l.slotWidth, &l.slotHeight,   &l.firstSlotX,   &l.firstSlotY, &l.slotStepX,
                  &l.slotStepY, &l.labelOriginX, &l.labelOriginY, &l.tabWidth,   &l.tabHeight,
                  &l.firstTabX, &l.firstTabY,    &l.tabStepX,     &l.tabStepY};
  for (size_t i = 0; i < 14; ++i) *first[i] = I16(b, 1472 + 2 * i);
  l.thumbnailInSlot = U8(b, 1500);
  l.thumbnailWidth = I16(b, 1504);
  l.thumbnailHeight = I16(b, 1506);
  l.thumbnailX = I16(b, 1508);
  l.thumbnailY = I16(b, 1510);
  l.closeButton = RectAt(b, 1512);
  l.deleteButton = RectAt(b, 1520);
  // Counts get replacements for 0 but no upper bound, so byte 255 gives 255 slots per row.
  l.slotsPerRow = OrIfZero(U8(b, 1528), 2);
  l.rowsPerPage = OrIfZero(U8(b, 1529), 5);
  l.pages = OrIfZero(U8(b, 1530), 10);
  l.autoSavePage = U8(b, 1531);
  l.quickSavePage = U8(b, 1532);
  l.fillOrder = U8(b, 1533);
  l.textLineLength = U8(b, 1534);
  l.textLineStep = OrIfZero(U8(b, 1535), 21);
  l.copyButton = RectAt(b, 1696);
  l.moveButton = RectAt(b, 1704);
  l.previousPageButton = RectAt(b, 1712);
  l.nextPageButton = RectAt(b, 1720);
  l.saveModeButton = RectAt(b, 1728);
  l.loadModeButton = RectAt(b, 1736);
  l.textX = I16(b, 1744);
  l.textY = I16(b, 1746);
  l.dateX = I16(b, 1748);
  l.dateY = I16(b, 1750);
  l.timeX = I16(b, 1752);
  l.timeY = I16(b, 1754);
  l.textSize = U8(b, 1758);
  l.dateTimeSize = U8(b, 1759);
  l.latestMarkerX = I16(b, 1760);
  l.latestMarkerY = I16(b, 1762);
}

// The screen-mode byte at 1568 goes into EngineSettings, not OptionDefaults, and ReadGameValues
// uses it as the CFG_SCR fallback.
void ReadOptionDefaults(const Bytes& b, EngineSettings& s) {
  OptionDefaults& o = s.optionDefaults;
  o.windowOpacity = U8(b, 1544);
  s.defaultScreenMode = U8(b, 1568);
  o.rightClickAction = U8(b, 1569);
  o.keepVoiceOnAdvance = U8(b, 1570);
  o.readTextColor = U8(b, 1571);
  o.skipAfterChoice = U8(b, 1572);
  o.wheelUpAction = U8(b, 1573);
  o.soundInBackground = U8(b, 1574);
  o.windowColorRed = U8(b, 1576);
  o.windowColorGreen = U8(b, 1577);
  o.windowColorBlue = U8(b, 1578);
  // Only auto and text speed replace 0; every other option byte keeps 0.
  o.autoSpeed = OrIfZero(U8(b, 1579), 127);
  o.textSpeed = OrIfZero(U8(b, 1580), 100);
  o.skipMode = U8(b, 1581);
}

void ReadSoundAndDialog(const Bytes& b, EngineSettings& s) {
  // Five bytes at 1545..1549, right after the window-opacity byte.
  for (size_t i = 0; i < 5; ++i) s.defaultVolumeLevel[i] = U8(b, 1545 + i);
  s.dialogYesOffset = PointAt(b, 1552);
  s.dialogNoOffset = PointAt(b, 1556);
  s.choiceTextY = I16(b, 1560);
  s.dialogTextTop = I16(b, 1564);
  // A stored factor is 1..255, so 256 can only come from a 0 byte.
  for (size_t i = 0; i < 16; ++i) s.voicePrefixFactor[i] = OrIfZero(U8(b, 1584 + i), 256);
  s.stepMinusOffset = PointAt(b, 1672);
  s.stepPlusOffset = PointAt(b, 1676);
  s.stepButtonWidth = I16(b, 1680);
  s.stepButtonHeight = I16(b, 1682);
  // 32 one-byte levels at 2016..2047.
  for (size_t i = 0; i < 32; ++i) s.defaultCharacterVoiceLevel[i] = U8(b, 2016 + i);
}

void ReadBacklogAndChoices(const Bytes& b, EngineSettings& s) {
  BacklogLayout& g = s.backlog;
  int* fields[] = {&g.barX,  &g.barY,  &g.knobTop,    &g.knobTravel, &g.knobX,
                   &g.upY,   &g.downY, &g.buttonX,    &g.textWidth,  &g.textHeight,
                   &g.textX, &g.textY, &g.lineHeight, &g.voiceIconX};
  // 14 signed fields at 1792..1819 in pointer-table order; gapLines follows at 1820.
  for (size_t i = 0; i < 14; ++i) *fields[i] = I16(b, 1792 + 2 * i);
  g.gapLines = U8(b, 1820);
  // Little-endian 32-bit words at 1824..1855; the top byte is kept as stored.
  for (size_t i = 0; i < 8; ++i) s.textColours[i] = U32(b, 1824 + 4 * i);
  for (size_t i = 0; i < 6; ++i) s.shortcutKeyDisabled[i] = U8(b, 1856 + i);
  s.choiceCentreY = I16(b, 1872);
  s.choiceLeftX = I16(b, 1874);
  s.choiceGap = OrIfZero(U8(b, 1876), 20);
}

}  // namespace

// Uses the texts after their fallbacks, so ParseEngineSettings must run first. For example,
// company "A" and game key "B" give Software\A\B.
std::string GameRegistryKey(const EngineSettings& s) {
  return "Software\\" + s.companyText + "\\" + s.gameKeyText;
}

void ParseEngineSettings(const uint8_t* bytes, size_t size, EngineSettings& out) {
  // Zero-filled before the copy, so a short input leaves the rest 0; bytes past 4096 are ignored.
  out.raw.fill(0);
  // A null pointer copies nothing, leaving an all-zero buffer whatever `size` says.
  if (bytes) std::copy_n(bytes, std::min(size, kEngineSettingsSize), out.raw.begin());
  const Bytes& b = out.raw;
  ReadTexts(b, out);
  ReadScreenAndText(b, out);
  ReadWindowAndSprites(b, out);
  ReadElementTables(b, out);
  ReadSaveScreen(b, out.saveScreen);
  ReadOptionDefaults(b, out);
  ReadSoundAndDialog(b, out);
  ReadBacklogAndChoices(b, out);
}

}  // namespace vesk
