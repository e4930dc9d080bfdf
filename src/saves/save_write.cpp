// WriteSave: the global data, then a slot file of the header block, the thumbnail and the banks.
#include <algorithm>
#include <ctime>
#include <vector>

#include "archive/assets.h"
#include "core/engine.h"
#include "platform/pixel_ops.h"
#include "saves/global_data.h"
#include "saves/save_files.h"
#include "saves/save_format.h"
#include "saves/saves.h"
#include "script/interpreter_cells.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

// Bank S cell numbers used by CopyPositionCells; 820 and 830 each begin a run of kCallDepthLimit
// cells, one per call depth.
constexpr int kCellCharacterCount = 807;
constexpr int kCellReturnPositions = 820;
constexpr int kCellCallLevels = 830;
constexpr int kCellSourceLine = 850;

// Lines are joined by single newlines with none at the end, so {"a","b"} gives "a\nb" and an empty
// list gives an empty string.
std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  return out;
}

std::string NowLabel(const Engine& e) {
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets; localtime_r fills t in place
  // instead of returning shared storage.
  return FormatSlotLabel(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec,
                         e.interp.sceneTitle);
}

void AddBacklog(const Engine& e, SaveHeader& h) {
  const BacklogPages& b = e.backlog;
  // Walks the indices downward, so the header lists the backlog in the reverse of its storage
  // order; the i-- > 0 test ends cleanly at zero and does nothing for an empty backlog. The
  // characters, scenes and speakers vectors are read at the texts' indices, so they must be at
  // least as long.
  for (size_t i = b.texts.size(); i-- > 0;) {
    h.backlog.push_back({b.characters[i], b.scenes[i], b.speakers[i], b.texts[i]});
  }
}

SaveHeader CollectHeader(const Engine& e) {
  SaveHeader h;
  h.label = NowLabel(e);
  h.script = e.interp.slots[0].name;
  // These loops run to the header's fixed array sizes, so the engine's call stack, sprites,
  // objects and symbol slots must each hold at least that many entries.
  for (size_t i = 0; i < h.callStack.size(); ++i) h.callStack[i] = e.interp.callStack[i].caller;
  h.background = e.graphics.background.name;
  h.overlay = e.graphics.overlay.name;
  h.mask = e.effects.transition.fileRuleName;
  for (size_t i = 0; i < h.characters.size(); ++i) h.characters[i] = e.graphics.sprites[i].name;
  h.speaker = e.window.namePlate.name;
  h.voice = e.interp.lastVoice;
  h.thumbnail = e.interp.thumbnailName;
  h.message = Joined(e.message.pageLines);
  h.nameTexts[5] = e.interp.sceneTitle;
  h.loopEffect = e.sound.currentLoopName;
  for (size_t i = 0; i < h.objects.size(); ++i) h.objects[i] = e.graphics.objects[i].name;
  // Face and window picture names are recorded only when in effect: a hidden face, or a window
  // style other than 2, stores an empty name.
  h.face = e.window.face.shown ? e.window.face.name : "";
  h.windowPicture = e.window.style == 2 ? e.window.changedPicture : "";
  h.pageSpeaker = e.message.speaker;
  h.pageVoices = e.message.voiceName;
  const PictureSequence& anim = e.effects.backgroundSequence;
  h.backgroundAnimation = anim.active ? anim.name : "";
  h.backgroundVoice = e.sound.currentBgVoiceText;
  for (size_t i = 0; i < h.emotionNames.size(); ++i) h.emotionNames[i] = e.symbols.slots[i].shown;
  AddBacklog(e, h);
  return h;
}

// The interpreter's position travels in bank S. While a choice is shown its block is open; the
// saved level is the one outside it, so a load runs the choice's record again.
void CopyPositionCells(Engine& e) {
  auto& s = e.vars.scene;
  const InterpreterState& in = e.interp;
  const bool choosing = e.game.gameMode == kModeChoice || e.game.gameMode == kModeClickMap;
  s[kCellCallDepth] = in.callDepth;
  // Example: a choice shown at block level 3 saves 2, the level outside the choice's block;
  // BuildSlotFile writes the live level back after the banks are stored.
  s[kCellBlockLevel] = in.blockLevel - (choosing ? 1 : 0);
  s[805] = e.game.gameMode;
  s[806] = e.game.waitKind;
  s[kCellCharacterCount] = e.graphics.characterCount;
  // Depth i's return position goes to cell 820+i and the level at depth i+1 to cell 830+i; the
  // return position is narrowed to 32 bits to fit a cell.
  for (int i = 0; i < kCallDepthLimit; ++i) {
    s[kCellReturnPositions + i] = static_cast<int32_t>(in.callStack[i].returnPos);
    s[kCellCallLevels + i] = in.levelAtDepth[i + 1];
  }
  // The current line is stored counted from 1.
  s[kCellSourceLine] = in.slots[0].currentLine + 1;
}

// Nearest-neighbour sampling with the step in `bits` of fraction (8 for a picture, 4 for the
// screen capture).
void SampleThumbnail(Platform& p, PixelsHandle source, int bits, int w, int h,
                     std::vector<uint8_t>& out) {
  const PixelBuffer* b = GetPixelsAddress(p, source);
  if (b == nullptr || b->width <= 0 || b->height <= 0) {
    // A missing or empty source still appends w*h*4 zero bytes, so whatever follows the thumbnail
    // keeps its offset in the file.
    out.resize(out.size() + 4 * static_cast<size_t>(w) * h, 0);
    return;
  }
  // Steps are fixed-point: with bits 8, a 640-pixel width sampled to 160 gives (640<<8)/160 =
  // 1024, so each thumbnail pixel advances 4 source pixels; the min calls keep the last row and
  // column in range.
  const int stepX = (b->width << bits) / w, stepY = (b->height << bits) / h;
  for (int y = 0; y < h; ++y) {
    const int sy = std::min((y * stepY) >> bits, b->height - 1);
    for (int x = 0; x < w; ++x) {
      const uint32_t argb = PixelArgb(*b, std::min((x * stepX) >> bits, b->width - 1), sy);
      // Bytes go out lowest byte of the ARGB value first: blue, green, red, alpha.
      out.insert(out.end(), {static_cast<uint8_t>(argb), static_cast<uint8_t>(argb >> 8),
                             static_cast<uint8_t>(argb >> 16), static_cast<uint8_t>(argb >> 24)});
    }
  }
}

PixelsHandle LoadIfExists(Engine& e, const std::string& name) {
  return !name.empty() && ImageExists(e, name) ? LoadImage(e, name) : kNoHandle;
}

// "thm1_" + the background, else the SAVE_THMB picture, else the screen capture.
void AddThumbnail(Engine& e, std::vector<uint8_t>& out) {
  const int w = e.settings.saveScreen.thumbnailWidth, h = e.settings.saveScreen.thumbnailHeight;
  // A zero or negative size in the layout writes no thumbnail bytes at all.
  if (w <= 0 || h <= 0) return;
  PixelsHandle picture = kNoHandle;
  if (!e.graphics.background.name.empty()) {
    picture = LoadIfExists(e, "thm1_" + e.graphics.background.name);
  }
  if (picture == kNoHandle) picture = LoadIfExists(e, e.interp.thumbnailName);
  if (picture != kNoHandle) {
    SampleThumbnail(e.platform, picture, 8, w, h, out);
    // The loaded picture is released after sampling; the capture used below stays in
    // e.saves.capture for later saves.
    ReleasePixels(e.platform, picture);
    return;
  }
  // A capture is taken only when none is held, so an existing capture is what the thumbnail shows.
  if (e.saves.capture == kNoHandle) CaptureSaveScreen(e);
  SampleThumbnail(e.platform, e.saves.capture, 4, w, h, out);
}

bool BuildSlotFile(Engine& e, std::vector<uint8_t>& file, std::string& label) {
  CopyPositionCells(e);
  SaveHeader header = CollectHeader(e);
  label = header.label;
  // The header is moved in; false here means its texts did not fit, which WriteSlotFile reports.
  if (!BuildHeaderBlock(std::move(header), file)) return false;
  AddThumbnail(e, file);
  StoreSlotBanks(e.vars, file);
  e.vars.scene[kCellBlockLevel] = e.interp.blockLevel;  // the live mirror again
  return true;
}

bool OnRotatingPage(const Engine& e, int slot) {
  // Pages count from 1: with 10 slots per page, slot 10 is on page 1 and slot 11 on page 2.
  const int page = (slot - 1) / SlotsPerPage(e) + 1;
  return page == e.settings.saveScreen.autoSavePage || page == e.settings.saveScreen.quickSavePage;
}

void NoteLatestSave(Engine& e, int slot) {
  const std::string key = GameRegistryKey(e.settings);
  WriteRegistryInt(e.registry, key, "LATEST_SAVE", slot);
  WriteRegistryInt(e.registry, key, "LATEST_SAVE_PAGE", e.saves.savePage);
}

bool WriteSlotFile(Engine& e, int slot) {
  std::vector<uint8_t> file;
  std::string label;
  if (!BuildSlotFile(e, file, label)) {
    Report(e, "save: the scene's texts do not fit in a save file; not saved");
    return false;
  }
  if (!WriteSaveFile(e, SlotPath(e, slot), file)) return false;
  // The in-memory slot table changes only after the file was written.
  e.saves.slotLabels[static_cast<size_t>(slot)] = label;
  e.saves.slotUsed[static_cast<size_t>(slot)] = true;
  return true;
}

}  // namespace

bool WriteSave(Engine& e, int slot) {
  // Only slots 0 to kSlotCount are accepted; anything else, or a blocking emotion symbol, writes
  // nothing.
  if (e.game.emotionBlocking != 0 || slot < 0 || slot > kSlotCount) return false;
  // A slot save needs play kind 1 in bank S.
  if (slot >= 1 && e.vars.scene[kCellPlayKind] != 1) return false;
  // Saves on the quick and automatic pages leave the latest-save entries in the registry as they
  // were.
  if (slot >= 1 && !OnRotatingPage(e, slot)) NoteLatestSave(e, slot);
  // The global data is written first for every slot; for slot 0 its result is the answer,
  // otherwise the slot file's result is, whatever the global write returned.
  const bool global = WriteGlobalSaveData(e);
  return slot == 0 ? global : WriteSlotFile(e, slot);
}

void CaptureSaveScreen(Engine& e) {
  Platform& p = e.platform;
  // The previous capture is released before a screen-sized buffer is made and filled from the
  // rectangle at the picture offset.
  ReleasePixels(p, e.saves.capture);
  const int w = e.sys.screenWidth, h = e.sys.screenHeight;
  const int x = e.sys.pictureOffsetX, y = e.sys.pictureOffsetY;
  e.saves.capture = CreatePixels(p, w, h);
  CaptureScreenPixels(p, x, y, x + w, y + h, e.saves.capture);
}

}  // namespace vesk
