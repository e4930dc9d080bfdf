// Starting, stepping and drawing picture sequences. The frame shown follows the clock, not the
// frame count, so a slow machine drops frames instead of slowing the animation down.
#include "graphics/picture_sequence.h"

#include <cstdio>
#include <string>
#include <vector>

#include "archive/assets.h"
#include "core/engine.h"
#include "graphics/transitions.h"
#include "script/report_script_error.h"

namespace vesk {

namespace {

constexpr int kBackgroundFrameMs = 33;

// "%0*d" pads the number with zeros to `digits` places. For example, name OP, digits 3 and number
// 7 give vq_jpg\OP007.JPG, while 1234 at digits 3 stays 1234.
std::string FramePath(std::string_view name, int digits, int number) {
  char num[16];
  std::snprintf(num, sizeof num, "%0*d", digits, number);
  return "vq_jpg\\" + std::string(name) + num + ".JPG";
}

// The number width of the sequence: the first of NAME1, NAME10 ... NAME10000 that exists.
int FindDigits(Engine& e, std::string_view name) {
  std::vector<uint8_t> bytes;
  int number = 1;
  // Probes use width 1 and numbers 1, 10, ... 10000 for digits 1..5. With only OP001..OP150
  // present, OP1 and OP10 fail and OP100 succeeds, giving 3. A result of 0 makes Begin report the
  // sequence missing.
  for (int digits = 1; digits <= 5; ++digits, number *= 10) {
    if (ReadPlatformFile(e, FramePath(name, 1, number), bytes)) return digits;
  }
  return 0;
}

// Replaces the shown frame with frame `number`; false when it does not exist. A damaged frame is
// passed over: the previous one stays on screen and the sequence goes on.
bool ShowFrame(Engine& e, PictureSequence& s, int number) {
  bool exists = false;
  ImageHandle next = LoadSequenceFrame(e, s.name, s.digits, number, exists);
  // With no new image, `exists` decides: false for a missing frame (the caller loops or ends),
  // true for a damaged one (the old image stays).
  if (next == kNoHandle) return exists;
  ReleaseImage(e.platform, s.image);
  s.image = next;
  return true;
}

bool Begin(Engine& e, PictureSequence& s, std::string_view name) {
  const int digits = FindDigits(e, name);
  bool exists = false;
  ImageHandle first = digits ? LoadSequenceFrame(e, name, digits, 1, exists) : kNoHandle;
  if (first == kNoHandle) {
    // "ANIM:" + name + " がない" (is missing)
    ReportScriptError(e, ScriptErrorKind::kRun,
                      "ANIM:" + std::string(name) + " \x82\xaa\x82\xc8\x82\xa2");
    return false;
  }
  // The old sequence is stopped only after the first frame loaded, so a failed start leaves a
  // running sequence untouched.
  StopSequence(e, s);
  s.active = true;
  s.name.assign(name);
  s.digits = digits;
  s.index = 0;
  s.image = first;
  // The start time anchors every later frame index.
  s.startMs = GetTimeMs(e.platform);
  return true;
}

void DrawOverScreen(Engine& e, ImageHandle image) {
  const int ox = e.sys.pictureOffsetX;
  const int oy = e.sys.pictureOffsetY;
  // The image is stretched to fill the game screen, shifted by the picture offset.
  DrawImageStretched(e.platform, ox, oy, ox + e.sys.screenWidth, oy + e.sys.screenHeight, image,
                     false);
}

bool PlayerEndsSequence(Engine& e) {
  if (e.vars.scene[kCellNoInterrupt] == 1) return false;
  // Counts only buttons down now that were up last time. A held button does not end the sequence,
  // and cell value 1 blocks both clicks and skipping.
  const bool pressed = (e.sys.mouseButtons & ~e.sys.previousMouseButtons) != 0;
  return pressed || e.game.skipMode != 0;
}

}  // namespace

ImageHandle LoadSequenceFrame(Engine& e, std::string_view name, int digits, int number,
                              bool& exists) {
  const std::string path = FramePath(name, digits, number);
  std::vector<uint8_t> bytes;
  exists = ReadPlatformFile(e, path, bytes);
  if (!exists) return kNoHandle;
  std::string error;
  PixelsHandle pixels = DecodeJpegPixels(e.platform, bytes, error);
  if (pixels == kNoHandle) {
    Report(e, path + ": broken JPEG frame: " + error);
    return kNoHandle;
  }
  ImageHandle image = ImageFromPixels(e.platform, pixels);
  // The decoded buffer is released as soon as the drawable image exists.
  ReleasePixels(e.platform, pixels);
  return image;
}

void StopSequence(Engine& e, PictureSequence& s) {
  ReleaseImage(e.platform, s.image);
  s = PictureSequence{};
}

void StartBackgroundSequence(Engine& e, std::string_view name, int effect) {
  if (!name.empty() && name[0] == '!') name.remove_prefix(1);
  PictureSequence& s = e.effects.backgroundSequence;
  if (name.empty()) {
    StopSequence(e, s);
    e.vars.scene[kCellBackgroundMode] = 0;
    return;
  }
  if (!Begin(e, s, name)) return;
  // The mode cell is set only after Begin succeeds, so a missing sequence leaves the previous
  // background mode.
  e.vars.scene[kCellBackgroundMode] = 5;
  StartTransition(e, effect);
}

void DrawBackgroundSequence(Engine& e) {
  PictureSequence& s = e.effects.backgroundSequence;
  if (!s.active) return;
  const int64_t now = GetTimeMs(e.platform);
  // The index advances once every 33 ms. At 100 ms elapsed it is 3, so frame 4 shows; a slow draw
  // skips frames instead of delaying them.
  const int index = int((now - s.startMs) / kBackgroundFrameMs);
  if (index != s.index) {
    s.index = index;
    // When the next frame is missing, the clock restarts and frame 1 shows again, which makes the
    // background loop.
    if (!ShowFrame(e, s, index + 1)) {
      s.startMs = now;
      s.index = 0;
      ShowFrame(e, s, 1);
    }
  }
  DrawOverScreen(e, s.image);
}

bool StartFullScreenSequence(Engine& e, std::string_view name) {
  // "OPENING.JPG" becomes "OPENING"; a name with no "." is kept whole, because substr with npos
  // takes everything.
  name = name.substr(0, name.find('.'));
  PictureSequence& s = e.effects.fullScreenSequence;
  if (!Begin(e, s, name)) return false;
  const int rate = e.vars.scene[kCellSequenceRate];
  s.rate = rate > 0 ? rate : 30;
  // Stays set until EndFullScreenSequence runs.
  e.game.effectBusy = 1;
  return true;
}

void EndFullScreenSequence(Engine& e) {
  // Without this guard, effectBusy would be cleared even when no full-screen sequence was running.
  if (!e.effects.fullScreenSequence.active) return;
  StopSequence(e, e.effects.fullScreenSequence);
  e.game.effectBusy = 0;
}

bool DrawFullScreenSequence(Engine& e) {
  PictureSequence& s = e.effects.fullScreenSequence;
  if (!s.active) return false;
  if (PlayerEndsSequence(e)) {
    EndFullScreenSequence(e);
    return false;
  }
  // With rate 30, 1000 ms elapsed gives index 30, so frame 31 shows.
  const int index = int((GetTimeMs(e.platform) - s.startMs) * s.rate / 1000);
  if (index != s.index) {
    s.index = index;
    // A missing frame ends the full-screen form, so it plays once.
    if (!ShowFrame(e, s, index + 1)) {
      EndFullScreenSequence(e);
      return false;
    }
  }
  DrawOverScreen(e, s.image);
  return true;
}

}  // namespace vesk
