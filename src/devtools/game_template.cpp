/*
 * Produces the starting source tree for a new game. The settings text, the scripts and the script
 * order list are fixed strings. TemplateTextFiles puts the game key into the settings and a
 * byte-order mark in front of each script. WriteGameTemplate checks the target folder, derives the
 * key from the folder's own name, writes the text files and then writes the placeholder pictures
 * from DrawTemplatePictures. GameKeyFromFolderName turns any folder name into a short ASCII key,
 * adding a hash suffix when non-ASCII characters were dropped.
 */
#include "devtools/game_template.h"

#include <cstdio>
#include <system_error>

#include "devtools/template_pictures.h"
#include "platform/files.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

constexpr char kBom[] = "\xEF\xBB\xBF";

// The settings text `vesk build` turns into _CONFIG.VSK; "@KEY@" becomes the game key.
constexpr char kConfigText[] =
    R"(# The settings of this game: `vesk build` turns this text into the game folder's _CONFIG.VSK.
# `vesk config dump _CONFIG.VSK` lists every key there is, each with what it does; keys left
# out store zeros.

# ==== Names ====
productText = "@KEY@"
windowTitle = "@KEY@"
# The player's settings live in the registry under Software\<companyText>, section <gameKeyText>:
# give every game its own pair.
companyText = "vesk-games"
gameKeyText = "@KEY@"
defaultPlayerNames.1 = "ミナ"

# ==== Screen and text ====
# Preset 3 is 1280x720; the size is written out as well.
screenSizePreset = 3
screenWidth = 1280
screenHeight = 720
fontKind = 1            # 0 mincho, 1 gothic
baseFontSize = 24
autoWrap = 1
textMetricsFromArea = 1
rubyFontSize = 12
# 0: every text line waits for a click unless it ends in \ (see docs/script-language.md).
textPauseMode = 0

# ==== Message window, style 0: pictures/SYS_TW.png, 1180x200, 20 px above the bottom ====
messageStyles.0.glyphWidth = 24
messageStyles.0.lineHeight = 34
messageStyles.0.charsPerLine = 45
messageStyles.0.linesPerPage = 4
messageStyles.0.windowWidth = 1180
messageStyles.0.windowHeight = 200
messageStyles.0.windowX = 50
messageStyles.0.windowY = 500
messageStyles.0.textAreaWidth = 1100
messageStyles.0.textAreaHeight = 136
messageStyles.0.textOriginX = 40
messageStyles.0.textOriginY = 32

# ==== Message window, style 1: text over the whole screen ====
messageStyles.1.glyphWidth = 24
messageStyles.1.lineHeight = 34
messageStyles.1.charsPerLine = 50
messageStyles.1.linesPerPage = 18
messageStyles.1.textAreaWidth = 1200
messageStyles.1.textAreaHeight = 612
messageStyles.1.textOriginX = 40
messageStyles.1.textOriginY = 54

# ==== Window parts: name plate pictures/SYS_NP.png (240x48), click icon SYS_CLICKW.png ====
# The name is drawn in glyph cells of baseFontSize + 22 rows with the letters about ten rows
# down: the buffer holds a whole cell, and the plate is tall enough for the letters.
namePlateOffset = 20, -48
nameBufferWidth = 240
nameBufferHeight = 46
nameTextOffset = 16, 1
clickIconCells = 8
clickIconFramesPerCell = 4
clickIconOffset = 1130, 160

# ==== Save screen: 2 x 5 slots a page, 16:9 thumbnails ====
saveScreen.thumbnailWidth = 160
saveScreen.thumbnailHeight = 90
saveScreen.slotsPerRow = 2
saveScreen.rowsPerPage = 5
saveScreen.pages = 10

# ==== Option defaults (the player changes them on the settings screen) ====
optionDefaults.windowOpacity = 160
optionDefaults.readTextColor = 1
optionDefaults.autoSpeed = 127
optionDefaults.textSpeed = 100
defaultVolumeLevel.0 = 200
defaultVolumeLevel.1 = 200
defaultVolumeLevel.2 = 200
defaultVolumeLevel.3 = 200
defaultVolumeLevel.4 = 200

# ==== Text colours (0xRRGGBB) ====
textColours.0 = 0xFFFFFF    # unread text
textColours.1 = 0xC0C0C0    # read text
textColours.2 = 0xFFFFFF    # choice
textColours.3 = 0xFFFF00    # highlighted choice
textColours.4 = 0xFFFFFF    # backlog
textColours.5 = 0xFFFF00    # backlog read text and speaker
textColours.6 = 0xFFFFFF    # slot labels while loading
textColours.7 = 0xFFFF00    # slot labels while saving
)";

// Holds only comments and an example, so a new game starts with no replacements.
constexpr char kDefScript[] =
    R"(; Replacements for every script of the game (this first line is ignored).
; A line "#NAME<tab>TEXT" replaces NAME by TEXT wherever it first occurs in a script line, e.g.
; #HEROINE	ミナ
)";

// Shows a background, a character alias from _SPRSET, text, a choice and a variable change, then
// jumps to _START because a start script has no caller to return to.
constexpr char kStartScript[] =
    R"(;; The start script: the engine runs it first. A line starting with ; is a comment.
;; While `vesk play --dev SRC_DIR GAME_DIR` runs, save this file and the game picks up the
;; change at the line it is showing; F5 reloads it on demand.
@TITLE はじまり
;; A background picture with a half-second fade (pictures/BG_ROOM.png).
@BG BG_ROOM,500
;; A character from _SPRSET.S: the body CH_MINA_BODY with the face CH_MINA_SMILE.
@SPR #MINA1A,500
:START
;; A speaker name, then text; every text line waits for a click.
>ミナ
こんにちは。ここは新しいゲームの最初の場面です。
スクリプトを書き換えて保存すると、この場面がすぐに変わります。
;; A choice: the options are indented with a tab; the chosen option's lines run.
>ミナ
どうしますか？
@SELECT
{
	<もう一度聞く
	@GO START
	<先へ進む
	!V1=V1+1
}
@SPR #MINA1B
>ミナ
それでは、また。
;; More to try (remove the ;; at the start of a line):
;; @SE SE_CLICK             a sound effect: effects/SE_CLICK.ogg, packed into vq_se.vsk
;; @CV MINA_001             a voice: voices/MINA_001.ogg, packed into vq_cv.vsk
;; @SLEEP 500               wait half a second
;; @CLRS 500                let the characters fade out
;; @JMP CHAPTER1            go on with CHAPTER1.S (list it at the end of scripts.lst)
;; A start script has no caller to return to: it ends by jumping somewhere.
@JMP _START
)";

// Each definition script opens with its #RULE_ line, as this one and the three below do.
constexpr char kSysMesScript[] = R"(#RULE_ETC2
;; Texts of the yes/no dialog; keys left out keep the engine's own texts.
CONFIRM_EXIT:ゲームを終了しますか？
CONFIRM_TITLE:タイトル画面へ戻りますか？
)";

constexpr char kSystemScript[] = R"(#RULE_ETC
;; Layout of the system screens, KEY:values (see docs/game-folder.md for the keys).
TW_SAMPLE_TYPE:1
)";

// The alias #MINA1A stacks CH_MINA_BODY and CH_MINA_SMILE, the pictures named by the @SPR lines in
// _START.
constexpr char kSprsetScript[] = R"(#RULE_SPR
;; One character with two faces: the aliases #MINA1A (body + smile) and #MINA1B (body + sad).
;; Each alias stacks the prefix's file part plus the entry's value: CH_MINA_ + BODY, SMILE ...
PREFIX:MINA,CH_MINA_
{
BODY:1,BODY
FACE:A,SMILE
FACE:B,SAD
}
#END
)";

// The composite reuses BG_ROOM from _START and the two CH_MINA_ pictures that the _SPRSET aliases
// name.
constexpr char kBgsetScript[] = R"(#RULE_BG
;; A background built from several pictures: the first fills the screen, the others are
;; placed at x,y. Show it with @BG #ROOM_WITH_MINA.
#ROOM_WITH_MINA
BG_ROOM
CH_MINA_BODY,440,80
CH_MINA_SMILE,440,80
#END
)";

// The order fixes each script's read flags: add new scripts at the end.
constexpr char kScriptList[] = R"(_DEF
_START
_SYS_MES
_SYSTEM
_SPRSET
_BGSET
)";

// Searching resumes after the inserted text, so a replacement that contains `from` is not expanded
// again; every "@KEY@" in the settings text becomes the key.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
  return text;
}

// A failed existence check counts as a missing folder, while a folder whose emptiness cannot be
// checked is refused.
bool FolderIsEmptyOrMissing(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (!fs::exists(dir, ec)) return true;
  if (!fs::is_directory(dir, ec)) {
    error = dir.string() + " exists and is not a folder";
    return false;
  }
  if (!fs::is_empty(dir, ec) || ec) {
    error = dir.string() + " is not empty; give a new or empty folder";
    return false;
  }
  return true;
}

// Parent folders are made first so nested paths under pictures can be written; the file itself
// goes through WriteFileAtomically.
bool WriteOne(const fs::path& file, const void* data, size_t size, std::string& error) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    error = file.parent_path().string() + ": " + ec.message();
    return false;
  }
  return WriteFileAtomically(file, data, size, error);
}

}  // namespace

std::string GameKeyFromFolderName(const std::string& folderName) {
  std::string key;
  bool dropped = false;  // letters the key cannot hold: a Japanese name keeps none of its own
  uint32_t hash = 2166136261u;  // FNV-1a of the whole name tells such folders apart
  for (char c : folderName) {
    const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_';
    // Kept characters beyond the 31st are dropped, so a long name is cut rather than rejected.
    if (keep && key.size() < 31) key += c;
    // Only a byte of 0x80 or more, part of a multi-byte UTF-8 character, calls for the hash. A
    // dropped space or dot alone does not, so "my game" gives "mygame".
    dropped = dropped || static_cast<unsigned char>(c) >= 0x80;
    // Unsigned arithmetic wraps modulo 2^32, which the 32-bit FNV-1a steps rely on.
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  if (!dropped) return key.empty() ? "game" : key;
  // Ten bytes hold the '-', eight hex digits and the terminating null.
  char suffix[10];
  std::snprintf(suffix, sizeof suffix, "-%08x", static_cast<unsigned>(hash));
  // Cutting the kept part to 22 characters keeps the result at 22 + 9 = 31; an all-Japanese name
  // gives "game-" followed by the hash digits.
  return (key.empty() ? "game" : key.substr(0, 22)) + suffix;
}

std::vector<TemplateFile> TemplateTextFiles(const std::string& gameKey) {
  const std::string bom = kBom;
  return {
      {"config.ini", Replace(kConfigText, "@KEY@", gameKey)},
      {"_DEF.S", bom + kDefScript},
      {"_START.S", bom + kStartScript},
      {"_SYS_MES.S", bom + kSysMesScript},
      {"_SYSTEM.S", bom + kSystemScript},
      {"_SPRSET.S", bom + kSprsetScript},
      {"_BGSET.S", bom + kBgsetScript},
      {"scripts.lst", kScriptList},
  };
}

bool WriteGameTemplate(const fs::path& dir, std::vector<std::string>& written, std::string& error) {
  if (!FolderIsEmptyOrMissing(dir, error)) return false;
  // An absolute, normalized path lets a relative dir such as "." still yield the folder's real
  // name. A trailing separator leaves an empty file name, so the parent is taken instead.
  fs::path name = fs::absolute(dir).lexically_normal();
  if (name.filename().empty()) name = name.parent_path();
  for (const TemplateFile& f : TemplateTextFiles(GameKeyFromFolderName(name.filename().string()))) {
    // The first failed write stops the run; files written before it stay on disk and are listed in
    // `written`.
    if (!WriteOne(dir / f.path, f.text.data(), f.text.size(), error)) return false;
    written.push_back(f.path);
  }
  for (const TemplatePicture& p : DrawTemplatePictures()) {
    const std::string path = "pictures/" + p.name + ".png";
    std::error_code ec;
    // A failure to make the folder is not reported here; it surfaces as the error from WritePng.
    fs::create_directories(dir / "pictures", ec);
    if (!WritePng(p.image, dir / path, error)) return false;
    written.push_back(path);
  }
  return true;
}

}  // namespace vesk
