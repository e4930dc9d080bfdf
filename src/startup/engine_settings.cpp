#include "startup/engine_settings.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "core/engine.h"
#include "platform/files.h"
#include "platform/sjis.h"

namespace vesk {
namespace fs = std::filesystem;
namespace {

// Font sizes the engine accepts: every cell size is positive and fits the byte the font-set file
// keeps it in, and the largest atlas stays near 240 MB.
constexpr int kMinFontSize = 0;
constexpr int kMaxFontSize = 96;

// "ロメリカ３": one game keeps its data in this subfolder of the folder it is started from.
constexpr const char* kSubfolderSjis = "\x83\x8D\x83\x81\x83\x8A\x83\x4A\x82\x52";

// "c:\Program Files\Hidemaru\hidemaru.exe /j行数 ファイルパス": the editor command line offered
// to the developer tools when none is set.
constexpr const char* kDefaultEditor =
    "c:\\Program Files\\Hidemaru\\hidemaru.exe /j\x8D\x73\x90\x94 "
    "\x83\x74\x83\x40\x83\x43\x83\x8B\x83\x70\x83\x58";

// Settings slot numbers (bank G) of the option defaults.
enum : size_t {
  kWindowColorBlue = 46,
  kWindowColorGreen = 47,
  kWindowColorRed = 48,
  kMovieType = 52,
  kReadTextColor = 54,
  kSkipAfterChoice = 55,
  kWheelUpAction = 56,
  kSoundInBackground = 57,
  kTextSpeed = 58,
  kKeepVoiceOnAdvance = 63,
  kSkipMode = 65,
  kRightClickAction = 66,
  kWindowOpacity = 67,
  kAutoSpeed = 69,
};

constexpr size_t kNamesChangedCell = 6;  // S6

// Moves into the game's data subfolder when there is one (its name may be stored in Shift-JIS
// or, after copying from Windows, in UTF-8).
void EnterDataSubfolder(Engine& e) {
  for (const std::string& name : {std::string(kSubfolderSjis), SjisToUtf8(kSubfolderSjis)}) {
    auto found = ResolveGamePath(e.gameDir, name);
    std::error_code ec;
    if (found && fs::is_directory(*found, ec)) {
      e.gameDir = *found;
      return;
    }
  }
}

// The first 4096 bytes of the settings file (a shorter file reads as zero beyond its end);
// false with the reason, naming the file, when it cannot be opened or read.
bool ReadSettingsFile(const fs::path& dir, std::vector<uint8_t>& bytes, std::string& failure) {
  auto file = ResolveGamePath(dir, "_CONFIG.VSK");
  if (!file) {
    failure = (dir / "_CONFIG.VSK").string() + ": missing";
    return false;
  }
  std::error_code ec;
  // Only a regular file: opening a FIFO of that name would block start-up before any window.
  if (!fs::is_regular_file(*file, ec)) {
    failure = file->string() + ": not a regular file";
    return false;
  }
  std::ifstream in(*file, std::ios::binary);
  bytes.resize(kEngineSettingsSize);
  if (in) {
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  if (!in && (!in.eof() || in.bad())) {
    failure = file->string() + ": cannot be read";
    return false;
  }
  bytes.resize(static_cast<size_t>(in.gcount()));
  return true;
}

void ReadEngineValues(const Registry& reg, EngineRegistryValues& v) {
  const char* key = kEngineRegistryKey;
  v.dbgEditor = ReadRegistryText(reg, key, "dbg_editor", kDefaultEditor);
  v.dbgType = ReadRegistryInt(reg, key, "dbg_type", 0);
  v.dbgWidth = ReadRegistryInt(reg, key, "dbg_width", 400);
  v.dbgHeight = ReadRegistryInt(reg, key, "dbg_height", 250);
  v.dbgOutput = ReadRegistryInt(reg, key, "dbg_output", 0);
  v.logInit = ReadRegistryInt(reg, key, "VQ_LOG_INIT", 0);
  v.logErr = ReadRegistryInt(reg, key, "VQ_LOG_ERR", 0);
  v.logSeq = ReadRegistryInt(reg, key, "VQ_LOG_SEQ", 0);
}

void ReadGameValues(const Registry& reg, EngineSettings& s) {
  std::string key = GameRegistryKey(s);
  s.cdDir = ReadRegistryText(reg, key, "CDDir", "");
  s.screenMode = ReadRegistryInt(reg, key, "CFG_SCR", s.defaultScreenMode);
  s.soundGlobal = ReadRegistryInt(reg, key, "SOUND_GLOBAL", s.optionDefaults.soundInBackground);
  s.forcedFullScreenWidth = ReadRegistryInt(reg, key, "FS_X", 0);
  s.forcedFullScreenHeight = ReadRegistryInt(reg, key, "FS_Y", 0);
  s.fontPrimitive = ReadRegistryInt(reg, key, "FONT_PRIMITIVE", 0);
  for (size_t i = 0; i < 4; ++i) {
    std::string name = "NAME" + std::to_string(i + 1);
    s.playerNames[i] = ReadRegistryText(reg, key, name, s.defaultPlayerNames[i]);
  }
  s.movieType = ReadRegistryInt(reg, key, "MOVIE_TYPE", 0);
  s.animSafe = ReadRegistryInt(reg, key, "ANIM_SAFE", 3);
  s.fontName = ReadRegistryText(reg, key, "FONT_NAME", "");
  s.fontBold = ReadRegistryInt(reg, key, "FONT_BOLD", 0);
  s.fontAdj = ReadRegistryInt(reg, key, "FONT_ADJ", 0);
  s.fontYAdj = ReadRegistryInt(reg, key, "FONT_Y_ADJ", 0);
  s.initLog = ReadRegistryInt(reg, key, "INIT_LOG", 0);
}

void OpenDefaultRegistry(Engine& e) {
  if (e.registry.opened) return;
  std::string error;
  const std::filesystem::path file = DefaultRegistryPath();
  RemoveStaleTemporaries(file.parent_path());
  if (!OpenRegistry(e.registry, file, error)) {
    Report(e, error + "; registry values take their defaults");
  }
}

// A file that gives no usable screen size (no preset and zero or negative offsets 512/514)
// would open a window of no size; the smallest preset stands in. A size beyond
// kMaxScreenSide on a side is cut to it: every full-screen buffer is that large.
void CheckScreenSize(Engine& e) {
  EngineSettings& s = e.settings;
  const std::string given = std::to_string(s.screenWidth) + "x" + std::to_string(s.screenHeight);
  if (s.screenWidth <= 0 || s.screenHeight <= 0) {
    Report(e, "_CONFIG.VSK: screen size " + given + " is not usable; using 640x480");
    s.screenWidth = 640;
    s.screenHeight = 480;
    return;
  }
  if (s.screenWidth <= kMaxScreenSide && s.screenHeight <= kMaxScreenSide) return;
  s.screenWidth = std::min(s.screenWidth, kMaxScreenSide);
  s.screenHeight = std::min(s.screenHeight, kMaxScreenSide);
  Report(e, "_CONFIG.VSK: screen size " + given + " is too large; using " +
                std::to_string(s.screenWidth) + "x" + std::to_string(s.screenHeight));
}

// The glyph atlas holds 9264 cells of (size + 12) x (size + 22) pixels, two bytes each, and the
// font-set file keeps the cell size in a byte: a huge or negative FONT_ADJ (a damaged or edited
// registry) would ask for gigabytes or a wrapped size. The size is held within bounds, and
// FONT_ADJ is corrected so that it is stored back sane.
void CheckFontSize(Engine& e) {
  EngineSettings& s = e.settings;
  const int64_t wanted = int64_t(s.baseFontSize) + s.fontAdj;
  if (wanted >= kMinFontSize && wanted <= kMaxFontSize) {
    s.fontSize = static_cast<int>(wanted);
    return;
  }
  s.fontSize = static_cast<int>(std::clamp<int64_t>(wanted, kMinFontSize, kMaxFontSize));
  Report(e, "registry: FONT_ADJ " + std::to_string(s.fontAdj) + " gives a font size of " +
                std::to_string(wanted) + "; using " + std::to_string(s.fontSize));
  s.fontAdj = s.fontSize - s.baseFontSize;
}

}  // namespace

bool LoadEngineSettings(Engine& e) {
  EnterDataSubfolder(e);
  RemoveStaleTemporaries(e.gameDir);
  std::vector<uint8_t> bytes;
  if (!ReadSettingsFile(e.gameDir, bytes, e.startup.failure)) return false;
  // A cut or empty file still starts (every missing value is zero), but the author should know.
  if (bytes.size() < kEngineSettingsSize) {
    Report(e, "_CONFIG.VSK: " + std::to_string(bytes.size()) + " bytes, not " +
                  std::to_string(kEngineSettingsSize) + "; the rest counts as zero");
  }
  EngineSettings& s = e.settings;
  ParseEngineSettings(bytes.data(), bytes.size(), s);
  CheckScreenSize(e);

  OpenDefaultRegistry(e);
  ReadEngineValues(e.registry, s.engineValues);
  e.sys.screenWidth = s.screenWidth;
  e.sys.screenHeight = s.screenHeight;

  ReadGameValues(e.registry, s);
  bool customised = s.playerNames != s.defaultPlayerNames;
  e.sys.namesCustomised = customised ? 1 : 0;
  if (customised) e.vars.scene[kNamesChangedCell] = 1;

  CheckFontSize(e);
  CopyOptionDefaults(e);
  e.vars.settings[kMovieType] = s.movieType;
  return true;
}

void CopyOptionDefaults(Engine& e) {
  const OptionDefaults& o = e.settings.optionDefaults;
  auto& g = e.vars.settings;
  g[kWindowOpacity] = o.windowOpacity;
  g[kRightClickAction] = o.rightClickAction;
  g[kKeepVoiceOnAdvance] = o.keepVoiceOnAdvance;
  g[kReadTextColor] = o.readTextColor;
  g[kSkipAfterChoice] = o.skipAfterChoice;
  g[kWheelUpAction] = o.wheelUpAction;
  g[kSoundInBackground] = e.settings.soundGlobal;
  g[kWindowColorRed] = o.windowColorRed;
  g[kWindowColorGreen] = o.windowColorGreen;
  g[kWindowColorBlue] = o.windowColorBlue;
  g[kAutoSpeed] = o.autoSpeed;
  g[kTextSpeed] = o.textSpeed;
  g[kSkipMode] = o.skipMode;
}

}  // namespace vesk
