// The one table of the settings file's fields. Key names follow the members of EngineSettings so
// a key found in a text file leads straight to the code that reads it.
#include "config/settings_fields.h"

#include <string>

namespace vesk {
namespace {

using K = FieldKind;

// Builds a heading row. Kind Group stores nothing and the title goes in `comment` with `key` left
// empty. ExpandSettingsKeys and KeyBytes skip such rows, and the dump prints the title as a ====
// heading line.
constexpr SettingsField Group(std::string_view title) {
  // The positional initializers follow SettingsField's member order: kind, offset, size, repeat,
  // stride, firstIndex, key, comment. Offset 0 and size 0 mean nothing here, because no code reads
  // the bytes of a Group row.
  return SettingsField{K::Group, 0, 0, 1, 0, 0, {}, title};
}
// `width` is the whole byte span of the field. A text may fill all of it without a NUL, since
// readers stop at the first NUL or at the end. Width is narrowed to uint8_t and offset to
// uint16_t, so width must stay at most 255 and offset at most 65535.
constexpr SettingsField Text(int at, int width, std::string_view key, std::string_view comment) {
  return SettingsField{
      K::Text, static_cast<uint16_t>(at), static_cast<uint8_t>(width), 1, 0, 0, key, comment};
}
// `count` numbers of one kind, stored back to back, form a single key whose value is written as
// comma-separated numbers. Repeat stays 1 and stride 0 until .Run turns the row into a run of
// keys.
constexpr SettingsField Nums(K kind, int at, int count, std::string_view key,
                             std::string_view comment) {
  return SettingsField{kind,   static_cast<uint16_t>(at), static_cast<uint8_t>(count), 1, 0, 0, key,
                       comment};
}
// A single number: a run of one value, so KeyBytes is just ValueBytes(kind).
constexpr SettingsField Num(K kind, int at, std::string_view key, std::string_view comment) {
  return Nums(kind, at, 1, key, comment);
}
// Two i16 values, x then y, 4 bytes in all. For example, namePlateOffset at 596 covers bytes 596
// to 599.
constexpr SettingsField Point(int at, std::string_view key, std::string_view comment) {
  return Nums(K::I16, at, 2, key, comment);
}
// Four i16 values, left, top, right, bottom, 8 bytes in all. This is why Elements uses a stride of
// 8.
constexpr SettingsField Rect(int at, std::string_view key, std::string_view comment) {
  return Nums(K::I16, at, 4, key, comment);
}
// A run of `count` element rectangles stored back to back, numbered from `first`.
constexpr SettingsField Elements(int at, int first, int count, std::string_view comment) {
  // A stride of 8 equals a Rect's size, so the rectangles touch without gaps. Numbers come only
  // from `first`, so key names stay distinct only if rows choose separate ranges. Example:
  // Elements(1218, 48, 4, ...) gives elements.48 at 1218, elements.49 at 1226, elements.50 at 1234
  // and elements.51 at 1242.
  return Rect(at, "elements.#", comment).Run(count, 8, first);
}

constexpr SettingsField kTable[] = {
    Group("Texts and names (Shift-JIS in the file, UTF-8 here)"),
    Text(0, 64, "productText", "Product name; stands in for companyText when that is empty."),
    Text(64, 64, "windowTitle", "Window title; stands in for gameKeyText when that is empty."),
    Text(128, 32, "companyText",
         "Company: the game's registry values live under Software\\<company>."),
    Text(160, 32, "gameKeyText", "Game key: the section under the company's registry key."),
    Text(192, 16, "defaultPlayerNames.#",
         "Player names 1-4 before the player changes them (registry NAME1-NAME4).")
        .Run(4, 16, 1),

    Group("Music"),
    Num(K::U16, 384, "musicLoopStartMs.#",
        "Where music track N starts again when it loops, in milliseconds.")
        .Run(32, 2, 1),

    Group("Screen, fonts and message text"),
    Num(K::I16, 512, "screenWidth", "Game screen width in pixels (when screenSizePreset is 4+)."),
    Num(K::I16, 514, "screenHeight", "Game screen height in pixels (when screenSizePreset is 4+)."),
    Num(K::U8, 516, "fontKind", "Default face: 0 mincho, 1 gothic."),
    Num(K::U8, 517, "preferMeiryo", "Not 0: use Meiryo when it is installed."),
    Num(K::U8, 518, "baseFontSize", "Font size before the player's FONT_ADJ is added."),
    Num(K::U8, 520, "screenSizePreset",
        "0 640x480, 1 800x600, 2 1024x768, 3 1280x720; any other value uses screenWidth/Height."),
    Num(K::U8, 522, "hangingIndent",
        "0 off; else wrapped lines are indented by this many full-width characters."),
    Num(K::U8, 523, "textMetricsFromArea",
        "Not 0: characters per line and lines per page follow from the text area size."),
    Num(K::U8, 524, "textPauseMode",
        "Pause handling of the script compiler; not 0 also adds up auto-mode waits."),
    Num(K::U8, 525, "centreSpeakerName", "Not 0: the speaker's name is centred on the name plate."),
    Num(K::U8, 526, "nameBracketMode", "How the script compiler treats bracketed speaker names."),
    Num(K::U8, 527, "windowResizePolicy", "Window resizing: 0 free, 1 fixed, 2 only larger."),

    Group("Message window styles: 0 the normal window, 1 full screen (no window box)"),
    Num(K::I16, 528, "messageStyles.#.glyphWidth", "Width of one glyph cell in pixels.")
        .Run(2, 32, 0),
    Num(K::I16, 530, "messageStyles.#.lineHeight", "Distance between text lines in pixels.")
        .Run(2, 32, 0),
    Num(K::I16, 532, "messageStyles.#.charsPerLine", "Characters on one line.").Run(2, 32, 0),
    Num(K::I16, 534, "messageStyles.#.linesPerPage", "Lines on one page.").Run(2, 32, 0),
    Num(K::I16, 536, "messageStyles.#.windowWidth", "Window picture width (style 0 only).")
        .Run(2, 32, 0),
    Num(K::I16, 538, "messageStyles.#.windowHeight", "Window picture height (style 0 only).")
        .Run(2, 32, 0),
    Num(K::I16, 540, "messageStyles.#.windowX", "Window left edge on screen (style 0 only).")
        .Run(2, 32, 0),
    Num(K::I16, 542, "messageStyles.#.windowY", "Window top edge on screen (style 0 only).")
        .Run(2, 32, 0),
    Num(K::I16, 544, "messageStyles.#.textAreaWidth", "Width of the area text is laid out in.")
        .Run(2, 32, 0),
    Num(K::I16, 546, "messageStyles.#.textAreaHeight", "Height of that area.").Run(2, 32, 0),
    Num(K::I16, 548, "messageStyles.#.textOriginX", "Text x inside the window.").Run(2, 32, 0),
    Num(K::I16, 550, "messageStyles.#.textOriginY", "Text y inside the window.").Run(2, 32, 0),

    Group("Sprites, face picture and ruby"),
    Num(K::U8, 552, "spriteAnchorMode", "How character sprites are anchored vertically."),
    Num(K::U8, 553, "spriteScalePercent", "Sprite scale in percent (anchor mode 2)."),
    Num(K::U8, 554, "spriteAnchorLinePercent", "Sprite anchor line, percent of screen height."),
    Num(K::U8, 555, "faceAnchorX", "Face picture horizontal anchor: 0, 1 or 2."),
    Num(K::U8, 556, "faceAnchorY", "Face picture vertical anchor: 0, 1 or 2."),
    Num(K::I8, 557, "faceBaseX", "Face picture base x."),
    Num(K::I8, 558, "faceBaseY", "Face picture base y."),
    Num(K::U8, 559, "faceIndentsText", "Not 0: a shown face picture pushes the text right."),
    Num(K::U8, 584, "rubyFontSize", "Ruby font size (0 means 10); ruby is drawn at 4/5 of it."),
    Num(K::U8, 585, "rubyOffset", "Ruby height above its line (0 means 7)."),
    Num(K::I16, 586, "spriteBottomOffset", "Sprite bottom offset (anchor mode 0)."),

    Group("Message window parts"),
    Num(K::U8, 588, "clickIconPingPong", "Not 0: the click-wait icon animates forwards and back."),
    Num(K::U8, 589, "clickIconCells", "Number of cells of the click-wait icon."),
    Num(K::U8, 590, "clickIconFramesPerCell", "Frames each icon cell is shown."),
    Num(K::U8, 591, "namePlateStyle", "0 plate picture and name, other values the name only."),
    Point(596, "namePlateOffset", "Name plate x, y from the window position."),
    Num(K::I16, 600, "nameBufferWidth", "Width of the picture the speaker's name is drawn into."),
    Num(K::I16, 602, "nameBufferHeight", "Height of that picture."),
    Point(604, "nameTextOffset", "Name text x, y from the plate (style 0) or the window."),
    Num(K::U8, 609, "rightClickPreference",
        "Right click when its action is 3: 0 settings, 1 panic screen, 2 auto mode."),
    Num(K::U8, 610, "muteShownValue", "Mute switches are drawn on while their value equals this."),
    Num(K::U8, 612, "heartFromBitmap", "Not 0: the diamond character is drawn as a heart picture."),
    Num(K::U8, 613, "knobMode", "Not 0: volumes are set with knobs."),
    Num(K::U8, 614, "recollectionQuickButtons",
        "Quick buttons 5-8 while replaying a scene: 0 shown, 1 hidden, 2 half transparent."),
    Num(K::U8, 615, "autoWrap", "1: long message lines wrap by themselves."),
    Point(616, "clickIconOffset", "Click-wait icon x, y from the window position."),
    Num(K::U8, 622, "quickButtonHoverGrowth", "How far a hovered quick button grows (0 never)."),
    Num(K::U8, 623, "quickButtonsOnScreen",
        "0: quick-button positions count from the window; else from the screen."),
    Point(624, "quickButtonPositions.#", "Quick button N at x, y; 0, 0 leaves it out.")
        .Run(16, 4, 1),
    Num(K::U8, 704, "standardSpritePositionMode",
        "Standard sprite x positions: 0 from the screen width, 1 the list below in percent of "
        "the width, other values the list below in pixels."),
    Num(K::I16, 706, "standardSpritePositions.#", "Standard sprite x position N.").Run(15, 2, 0),

    Group("Element rectangles, by element number"),
    Elements(760, 0, 32,
             "Each element is left, top, right, bottom and counts only when all four are above "
             "0. Settings screen controls 0-31: window mode, speeds, mutes, volumes..."),
    Text(1024, 4, "voicePrefix.#",
         "Voice name part N (up to 4 characters, compared upper-cased): voices whose name holds "
         "it play at character volume N; the first empty one ends the list.")
        .Run(16, 12, 0),
    Rect(1028, "elements.#", "Settings screen toggles 32-47, bits of the game's toggle set.")
        .Run(16, 12, 32),
    Num(K::U16, 1216, "scriptChoiceVariable.#",
        "Script variable that mirrors four-way choice N of the settings screen.")
        .Run(4, 34, 0),
    Elements(1218, 48, 4, "Four-way choice 0 (settings screen)."),
    Elements(1252, 52, 4, "Four-way choice 1."),
    Elements(1286, 56, 4, "Four-way choice 2."),
    Elements(1320, 60, 4, "Four-way choice 3."),
    Elements(1408, 64, 7, "Settings screen: close, cancel, reset, to title, quit, save, load."),
    Elements(1016, 71, 1, "Settings screen: auto-mode speed slider."),
    Elements(736, 72, 1, "Settings screen: second voice archive switch."),
    Elements(1600, 73, 9,
             "Settings screen: read-text colour, skip after choice, wheel up, sound in "
             "background (two buttons each), text speed slider."),
    Elements(1352, 82, 7,
             "Settings screen: 82 (no action of its own), plain window colour, red, green, "
             "blue, effect test, loop-effect test."),
    Elements(1776, 228, 2, "Settings screen: cursor to choices off, on."),
    Elements(744, 230, 1, "Settings screen: mute everything."),
    Elements(1888, 231, 2, "Settings screen: game's two-way choice."),
    Elements(1904, 233, 4, "Settings screen: movie playback variants 0-3."),
    Elements(1936, 237, 3, "Settings screen: window opacity 0, voice speed, second voice speed."),
    Num(K::U8, 1464, "systemSoundsOnFifth",
        "Which effect kind shares the fifth volume level. Shares its byte with the left edge of "
        "element 275: keep the two in agreement."),
    Elements(1464, 275, 1, "Settings screen: the quick preset button."),

    Group("Save and load screen"),
    Num(K::I16, 1472, "saveScreen.slotWidth", "Slot width."),
    Num(K::I16, 1474, "saveScreen.slotHeight", "Slot height."),
    Num(K::I16, 1476, "saveScreen.firstSlotX", "First slot x."),
    Num(K::I16, 1478, "saveScreen.firstSlotY", "First slot y."),
    Num(K::I16, 1480, "saveScreen.slotStepX", "Horizontal distance between slots."),
    Num(K::I16, 1482, "saveScreen.slotStepY", "Vertical distance between slots."),
    Num(K::I16, 1484, "saveScreen.labelOriginX", "Label x inside a slot."),
    Num(K::I16, 1486, "saveScreen.labelOriginY", "Label y inside a slot."),
    Num(K::I16, 1488, "saveScreen.tabWidth", "Page tab width."),
    Num(K::I16, 1490, "saveScreen.tabHeight", "Page tab height."),
    Num(K::I16, 1492, "saveScreen.firstTabX", "First page tab x."),
    Num(K::I16, 1494, "saveScreen.firstTabY", "First page tab y."),
    Num(K::I16, 1496, "saveScreen.tabStepX", "Horizontal distance between tabs."),
    Num(K::I16, 1498, "saveScreen.tabStepY", "Vertical distance between tabs."),
    Num(K::U8, 1500, "saveScreen.thumbnailInSlot", "Not 0: each slot shows its thumbnail."),
    Num(K::I16, 1504, "saveScreen.thumbnailWidth",
        "Thumbnail width, also the thumbnail size stored in save files."),
    Num(K::I16, 1506, "saveScreen.thumbnailHeight", "Thumbnail height."),
    Num(K::I16, 1508, "saveScreen.thumbnailX", "Thumbnail x."),
    Num(K::I16, 1510, "saveScreen.thumbnailY", "Thumbnail y."),
    Rect(1512, "saveScreen.closeButton", "Close button (22)."),
    Rect(1520, "saveScreen.deleteButton", "Delete button (21)."),
    Num(K::U8, 1528, "saveScreen.slotsPerRow", "Slots per row (0 means 2)."),
    Num(K::U8, 1529, "saveScreen.rowsPerPage", "Rows per page (0 means 5)."),
    Num(K::U8, 1530, "saveScreen.pages", "Pages (0 means 10)."),
    Num(K::U8, 1531, "saveScreen.autoSavePage", "Page of the automatic saves from 1; 0 none."),
    Num(K::U8, 1532, "saveScreen.quickSavePage", "Page of the quick saves from 1; 0 none."),
    Num(K::U8, 1533, "saveScreen.fillOrder", "Order in which slots fill a page."),
    Num(K::U8, 1534, "saveScreen.textLineLength", "Bytes of label text per line."),
    Num(K::U8, 1535, "saveScreen.textLineStep", "Distance between label lines (0 means 21)."),
    Rect(1696, "saveScreen.copyButton", "Copy button (25)."),
    Rect(1704, "saveScreen.moveButton", "Move button (26)."),
    Rect(1712, "saveScreen.previousPageButton", "Previous page button (23)."),
    Rect(1720, "saveScreen.nextPageButton", "Next page button (24)."),
    Rect(1728, "saveScreen.saveModeButton", "Switch to saving (27)."),
    Rect(1736, "saveScreen.loadModeButton", "Switch to loading (28)."),
    Point(1744, "saveScreen.text", "Label text x, y."),
    Point(1748, "saveScreen.date", "Date x, y."),
    Point(1752, "saveScreen.time", "Time x, y."),
    Num(K::U8, 1758, "saveScreen.textSize", "Label text size."),
    Num(K::U8, 1759, "saveScreen.dateTimeSize", "Date and time text size."),
    Point(1760, "saveScreen.latestMarker", "Marker of the latest save, x, y."),

    Group("Option defaults: the player's settings before they change any"),
    Num(K::U8, 1568, "defaultScreenMode", "Start windowed 0, full screen 1, maximised 2."),
    Num(K::U8, 1544, "optionDefaults.windowOpacity", "Message window opacity (G67)."),
    Num(K::U8, 1569, "optionDefaults.rightClickAction", "What a right click does (G66)."),
    Num(K::U8, 1570, "optionDefaults.keepVoiceOnAdvance",
        "Not 0: a voice keeps playing when the text moves on (G63)."),
    Num(K::U8, 1571, "optionDefaults.readTextColor", "Colour already-read text (G54)."),
    Num(K::U8, 1572, "optionDefaults.skipAfterChoice", "Keep skipping after a choice (G55)."),
    Num(K::U8, 1573, "optionDefaults.wheelUpAction", "What turning the wheel up does (G56)."),
    Num(K::U8, 1574, "optionDefaults.soundInBackground",
        "Keep sound playing while the window is inactive (G57)."),
    Num(K::U8, 1576, "optionDefaults.windowColorRed", "Message window tint, red (G48)."),
    Num(K::U8, 1577, "optionDefaults.windowColorGreen", "Tint, green (G47)."),
    Num(K::U8, 1578, "optionDefaults.windowColorBlue", "Tint, blue (G46)."),
    Num(K::U8, 1579, "optionDefaults.autoSpeed", "Auto-mode speed (G69; 0 means 127)."),
    Num(K::U8, 1580, "optionDefaults.textSpeed", "Text speed (G58; 0 means 100)."),
    Num(K::U8, 1581, "optionDefaults.skipMode", "Skip only read text or everything (G65)."),

    Group("Sound"),
    Num(K::U8, 1545, "defaultVolumeLevel.#", "Starting volume level N.").Run(5, 1, 0),
    Num(K::U8, 1584, "voicePrefixFactor.#",
        "Volume factor of voices matched by voicePrefix.N, out of 255 (0 means 256).")
        .Run(16, 1, 0),
    Num(K::U8, 2016, "defaultCharacterVoiceLevel.#", "Starting voice volume of character N.")
        .Run(32, 1, 0),

    Group("Dialog, choices and settings-screen step buttons"),
    Point(1552, "dialogYesOffset", "Yes button x, y in the confirmation dialog."),
    Point(1556, "dialogNoOffset", "No button x, y in the confirmation dialog."),
    Num(K::I16, 1564, "dialogTextTop", "Dialog text top (0: a quarter of the panel height)."),
    Num(K::I16, 1560, "choiceTextY", "Choice text y inside its button."),
    Num(K::I16, 1872, "choiceCentreY", "Centre line of the choice menu (0: automatic)."),
    Num(K::I16, 1874, "choiceLeftX", "Left edge of the choice menu (0: centred)."),
    Num(K::U8, 1876, "choiceGap", "Gap between choice buttons (0 means 20)."),
    Point(1672, "stepMinusOffset", "Minus button x, y beside a settings control with steps."),
    Point(1676, "stepPlusOffset", "Plus button x, y."),
    Num(K::I16, 1680, "stepButtonWidth", "Width of those buttons."),
    Num(K::I16, 1682, "stepButtonHeight", "Height of those buttons."),

    Group("Backlog screen"),
    Num(K::I16, 1792, "backlog.barX", "Scroll bar x."),
    Num(K::I16, 1794, "backlog.barY", "Scroll bar y."),
    Num(K::I16, 1796, "backlog.knobTop", "Where the knob's travel starts, from barY."),
    Num(K::I16, 1798, "backlog.knobTravel", "How far the knob travels."),
    Num(K::I16, 1800, "backlog.knobX", "Knob x, from barX."),
    Num(K::I16, 1802, "backlog.upY", "Up button y, from barY."),
    Num(K::I16, 1804, "backlog.downY", "Down button y, from barY."),
    Num(K::I16, 1806, "backlog.buttonX", "Up and down button x, from barX."),
    Num(K::I16, 1808, "backlog.textWidth", "Text area width."),
    Num(K::I16, 1810, "backlog.textHeight", "Text area height."),
    Num(K::I16, 1812, "backlog.textX", "Text area x."),
    Num(K::I16, 1814, "backlog.textY", "Text area y."),
    Num(K::I16, 1816, "backlog.lineHeight", "Row height (0 means 40)."),
    Num(K::I16, 1818, "backlog.voiceIconX", "Voice icon x."),
    Num(K::U8, 1820, "backlog.gapLines", "Empty rows before each page."),

    Group("Text colours and shortcut keys"),
    Num(K::Colour, 1824, "textColours.#",
        "0xRRGGBB: 0 unread text, 1 read text, 2 choice, 3 highlighted choice, 4 backlog, "
        "5 backlog read text and speaker, 6 slot labels while loading, 7 while saving. A first "
        "colour of 0 gives the built-in set.")
        .Run(8, 4, 0),
    Num(K::U8, 1856, "shortcutKeyDisabled.#", "Not 0 switches off shortcut key D0-D5.")
        .Run(6, 1, 0),
};

}  // namespace

// The span views the static kTable, so it stays valid for the whole run of the program and callers
// may keep it.
std::span<const SettingsField> SettingsFieldTable() {
  return kTable;
}

// Only the first '#' is replaced, by firstIndex + i. Keys without '#' come back unchanged, which
// is why single keys are asked for with i = 0. Example: quickButtonPositions.# with firstIndex 1
// gives quickButtonPositions.1 for i = 0 and quickButtonPositions.16 for i = 15.
std::string KeyName(const SettingsField& field, int i) {
  std::string name(field.key);
  size_t hash = name.find('#');
  // firstIndex + i is computed in int, so a negative firstIndex would print a minus sign in the
  // key name.
  if (hash != std::string::npos) name.replace(hash, 1, std::to_string(field.firstIndex + i));
  return name;
}

// The sum is done in size_t, so offset + i * stride cannot wrap at the uint16_t width of the
// members. musicLoopStartMs.6 is i = 5, giving 384 + 5 * 2 = 394. Single keys use i = 0, so their
// zero stride never matters.
size_t KeyOffset(const SettingsField& field, int i) {
  return static_cast<size_t>(field.offset) + static_cast<size_t>(i) * field.stride;
}

// Flattens every run into its keys, in table order, with each run's keys in index order. `field`
// points into kTable, which lives as long as the program. Example: the first group yields
// productText, windowTitle, companyText and gameKeyText, then defaultPlayerNames.1 to .4 at 192,
// 208, 224 and 240.
std::vector<SettingsKey> ExpandSettingsKeys() {
  std::vector<SettingsKey> keys;
  for (const SettingsField& f : kTable) {
    if (f.kind == FieldKind::Group) continue;
    for (int i = 0; i < f.repeat; ++i) {
      // Name and offset are computed once here, so callers can match a key's name against the text
      // form and then find its bytes without going back to the run.
      keys.push_back({&f, KeyName(f, i), KeyOffset(f, i)});
    }
  }
  return keys;
}

// Width in bytes of one stored value. The default branch covers U8 and I8, and it also returns 1
// for Text and Group.
size_t ValueBytes(FieldKind kind) {
  switch (kind) {
    case FieldKind::U16:
    case FieldKind::I16:
      return 2;
    // Colour is stored as a full 4-byte value even though the dump usually shows only six hex
    // digits, 0xRRGGBB.
    case FieldKind::Colour:
      return 4;
    default:
      return 1;
  }
}

// For Text, `size` already counts bytes. For numbers, `size` counts values and is multiplied by
// their width: a Rect is 4 x 2 = 8 bytes and one textColours key is 1 x 4 = 4. Groups cover
// nothing.
size_t KeyBytes(const SettingsField& field) {
  if (field.kind == FieldKind::Group) return 0;
  return field.kind == FieldKind::Text ? field.size : field.size * ValueBytes(field.kind);
}

// Marks each byte that some key covers. A byte covered by two keys, such as 1464, is simply marked
// twice. The index is not checked, so each key must end inside the kEngineSettingsSize bytes of
// the file. Example: textColours.7 at 1824 + 7 * 4 = 1852 marks bytes 1852 to 1855.
std::array<bool, kEngineSettingsSize> NamedSettingsBytes() {
  std::array<bool, kEngineSettingsSize> named{};
  for (const SettingsKey& k : ExpandSettingsKeys()) {
    for (size_t i = 0; i < KeyBytes(*k.field); ++i) named[k.offset + i] = true;
  }
  return named;
}

// The list is indexed by the enum's numeric value, so it must keep FieldKind's order. Group maps
// to an empty name and Colour shows as u32. Examples: a 64-byte text gives "text 64", a Rect gives
// "4 x i16" and a single U8 gives "u8".
std::string KeyStorageText(const SettingsField& field) {
  static constexpr std::string_view kNames[] = {"", "text", "u8", "i8", "u16", "i16", "u32"};
  std::string type(kNames[static_cast<size_t>(field.kind)]);
  if (field.kind == FieldKind::Text) return type + " " + std::to_string(field.size);
  if (field.size > 1) return std::to_string(field.size) + " x " + type;
  return type;
}

// Reads ValueBytes(kind) bytes, lowest first, into 32 bits. Only I8 and I16 are then
// sign-extended, through the narrower signed cast. Example: bytes FE FF give raw 0xFFFE, which
// returns -2 as I16 and 65534 as U16. Colour can return up to 0xFFFFFFFF, which stays positive in
// int64_t.
int64_t GetFieldValue(const uint8_t* at, FieldKind kind) {
  uint32_t raw = 0;
  // Each byte is widened to uint32_t before the shift, so the fourth Colour byte, shifted by 24,
  // lands in the top bits.
  for (size_t i = 0; i < ValueBytes(kind); ++i) raw |= static_cast<uint32_t>(at[i]) << (8 * i);
  if (kind == FieldKind::I8) return static_cast<int8_t>(raw);
  if (kind == FieldKind::I16) return static_cast<int16_t>(raw);
  return raw;
}

// Writes the low ValueBytes(kind) bytes little-endian, the inverse of GetFieldValue for values
// within FieldMin..FieldMax. A negative value stores its two's-complement bytes, so -2 as I16
// becomes FE FF. Bits beyond the width are dropped, so 256 written as U8 stores 0.
void PutFieldValue(uint8_t* at, FieldKind kind, int64_t value) {
  auto raw = static_cast<uint32_t>(value);
  for (size_t i = 0; i < ValueBytes(kind); ++i) at[i] = static_cast<uint8_t>(raw >> (8 * i));
}

// Unsigned kinds start at 0, and so do Text and Group, which hold no number.
int64_t FieldMin(FieldKind kind) {
  if (kind == FieldKind::I8) return INT8_MIN;
  if (kind == FieldKind::I16) return INT16_MIN;
  return 0;
}

// The default branch covers U8, and also Text and Group, whose single byte holds up to 255. Colour
// allows the full u32 range, so values above 0xFFFFFF fit, and the dump writes those with eight
// hex digits.
int64_t FieldMax(FieldKind kind) {
  switch (kind) {
    case FieldKind::I8:
      return INT8_MAX;
    case FieldKind::I16:
      return INT16_MAX;
    case FieldKind::U16:
      return UINT16_MAX;
    case FieldKind::Colour:
      return UINT32_MAX;
    default:
      return UINT8_MAX;
  }
}

}  // namespace vesk
