/*
 * Builds and draws the developer overlay and runs the --dev pause and single step.
 * EnableDeveloperOverlay parses the watch list and installs the overlay state. The key handlers
 * flip its flags, and TakeDeveloperGate reads them each frame. DrawDeveloperOverlay gathers the
 * current lines and redraws the cached picture only when they differ from what it holds.
 */
#include "devtools/dev_overlay.h"

#include "core/engine.h"
#include "script/variable_names.h"
#include "script/variables.h"
#include "text/small_text.h"

namespace vesk {
namespace {

constexpr int kLineHeight = 18;
constexpr int kOverlayWidth = 400;
constexpr int kMargin = 8;

// The name of a variable number ("G58"), or empty when it lies in no bank.
std::string VariableLabel(int number) {
  // Picks the bank with the largest base not above the number. The label is that bank's letter
  // plus the offset from its base, so a number below every base or past kLastVariableNumber gets
  // no label.
  const BankLetter* best = nullptr;
  for (const BankLetter& bank : kBankLetters) {
    if (bank.base <= number && (best == nullptr || bank.base > best->base)) best = &bank;
  }
  if (best == nullptr || number > kLastVariableNumber) return {};
  return std::string(1, best->letter) + std::to_string(number - best->base);
}

// "V1=3"; a Q variable would draw a random number when read, so it is named, not read.
std::string WatchText(Engine& e, int number) {
  const std::string label = VariableLabel(number);
  if (label.empty()) return {};
  if (label[0] == 'Q') return label + "=random";
  return label + "=" + std::to_string(ReadVariableConst(e, number));
}

std::string CallStackLine(const Engine& e) {
  std::string line = "stack:";
  // Frames are listed from index 0 up. kCallDepthLimit also bounds the loop, so a larger callDepth
  // never indexes past the array. The running scenario's name ends the line.
  for (int depth = 0; depth < e.interp.callDepth && depth < kCallDepthLimit; ++depth) {
    line += " " + e.interp.callStack[size_t(depth)].caller + " >";
  }
  return line + " " + e.interp.slots[0].name;
}

void AddWatchLines(Engine& e, const DeveloperOverlay& o, std::vector<std::string>& lines) {
  // The --watch variables come first, then the WATCH slots; a negative slot is left out.
  std::vector<int> numbers = o.watched;
  for (int slot : e.interp.watchSlots) {
    if (slot >= 0) numbers.push_back(slot);
  }
  std::string line;
  for (int number : numbers) {
    const std::string text = WatchText(e, number);
    if (text.empty()) continue;
    // Wraps at kOverlayWidth / 8 - 2 = 48 characters, counting the two-space separator: a
    // 40-character line meeting a 7-character entry (40 + 7 + 2 = 49) is pushed, and the entry
    // starts a new line.
    if (line.size() + text.size() + 2 > size_t(kOverlayWidth / 8 - 2)) {
      lines.push_back(line);
      line.clear();
    }
    line += (line.empty() ? "" : "  ") + text;
  }
  if (!line.empty()) lines.push_back(line);
}

// Only the drawable image is kept: a presentation reload frees every pixel buffer, and the
// overlay must not hold a handle that may be given to someone else afterwards.
void BuildOverlayPicture(Engine& e, DeveloperOverlay& o, std::vector<std::string> lines) {
  // The previous picture is released before a new one replaces it.
  if (o.image != kNoHandle) ReleaseImage(e.platform, o.image);
  o.drawnLines = std::move(lines);
  // One 18-pixel row per line plus 4 pixels: three lines give a height of 58.
  const int height = 4 + kLineHeight * int(o.drawnLines.size());
  const PixelsHandle pixels = CreatePixels(e.platform, kOverlayWidth, height);
  FillPixels(e.platform, pixels, 16, 24, 40, 210);
  for (size_t i = 0; i < o.drawnLines.size(); ++i) {
    DrawSmallText(e, o.drawnLines[i], 4, 2 + kLineHeight * int(i), pixels, 0xFFFFFFFF,
                  kOverlayWidth);
  }
  o.image = ImageFromPixels(e.platform, pixels);
  ReleasePixels(e.platform, pixels);
}

}  // namespace

// Names are split at commas, so an empty piece, as in "V1,,G58", fails to parse. On any error
// e.devOverlay is left as it was, because the new overlay is installed only after every name has
// been checked.
bool EnableDeveloperOverlay(Engine& e, std::string_view watchList, std::string& error) {
  auto overlay = std::make_shared<DeveloperOverlay>();
  while (!watchList.empty()) {
    const size_t comma = watchList.find(',');
    const std::string_view name = watchList.substr(0, comma);
    const std::optional<VariableName> v = ParseVariableName(name);
    if (!v || VariableLabel(v->number).empty()) {
      error = "--watch: " + std::string(name) + " is not a variable name (V1, G58, E3, ...)";
      return false;
    }
    overlay->watched.push_back(v->number);
    watchList = comma == std::string_view::npos ? std::string_view() : watchList.substr(comma + 1);
  }
  e.devOverlay = std::move(overlay);
  return true;
}

bool ToggleDeveloperOverlay(Engine& e) {
  if (!e.devOverlay) return false;
  e.devOverlay->shown = !e.devOverlay->shown;
  return true;
}

bool ToggleDeveloperPause(Engine& e) {
  if (!e.devOverlay) return false;
  e.devOverlay->paused = !e.devOverlay->paused;
  // Clearing a pending step means a step asked for before a pause toggle does not fire later.
  e.devOverlay->stepRequested = false;
  return true;
}

bool RequestDeveloperStep(Engine& e) {
  if (!e.devOverlay || !e.devOverlay->paused) return false;
  e.devOverlay->stepRequested = true;
  return true;
}

DeveloperGate TakeDeveloperGate(Engine& e) {
  DeveloperOverlay* o = e.devOverlay.get();
  if (o == nullptr || !o->paused) return DeveloperGate::kRun;
  if (!o->stepRequested) return DeveloperGate::kHold;
  // A requested step is consumed here, so it lets exactly one step through before the gate holds
  // again.
  o->stepRequested = false;
  return DeveloperGate::kOneStep;
}

std::vector<std::string> DeveloperOverlayLines(Engine& e) {
  const ScriptSlot& slot = e.interp.slots[0];
  std::vector<std::string> lines;
  // Lines are counted from 1 here, as an editor shows them.
  std::string where = slot.name + ":" + std::to_string(slot.currentLine + 1);
  if (e.devOverlay && e.devOverlay->paused) where += "  paused (F10 step, F11 go on)";
  lines.push_back(where);
  lines.push_back(CallStackLine(e));
  lines.push_back("game mode " + std::to_string(e.game.gameMode) + "  overlay screen " +
                  std::to_string(e.game.overlayScreen));
  if (e.devOverlay) AddWatchLines(e, *e.devOverlay, lines);
  return lines;
}

void DrawDeveloperOverlay(Engine& e) {
  DeveloperOverlay* o = e.devOverlay.get();
  if (o == nullptr || !o->shown) return;
  std::vector<std::string> lines = DeveloperOverlayLines(e);
  // Comparing against drawnLines limits text drawing to frames where something shown has changed.
  if (o->image == kNoHandle || lines != o->drawnLines) BuildOverlayPicture(e, *o, std::move(lines));
  int w = 0, h = 0;
  GetImageSize(e.platform, o->image, w, h);
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  // Places the picture at the bottom-left corner of the game picture, kMargin in from each edge:
  // with screenHeight 720 and a 58-pixel image, the top edge sits 654 pixels below pictureOffsetY.
  DrawImage(e.platform, e.sys.pictureOffsetX + kMargin,
            e.sys.pictureOffsetY + e.sys.screenHeight - h - kMargin, o->image, true);
}

}  // namespace vesk
