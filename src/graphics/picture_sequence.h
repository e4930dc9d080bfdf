// Picture sequences: numbered JPEG frames under "vq_jpg", played as a looping background
// (BG_ANIM) or once over the whole screen (ANIM), the frame chosen by the clock.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/platform.h"

namespace vesk {

struct Engine;

struct PictureSequence {
  bool active = false;
  std::string name;  // base name
  int digits = 0;    // 1..5
  int64_t startMs = 0;
  int index = 0;  // frame shown is index + 1
  int rate = 30;  // frames per second of the full-screen form
  ImageHandle image = kNoHandle;
};

// Decodes a JPEG file into a new 32-bit pixel buffer; kNoHandle with `error` set for a damaged or
// unsupported file (warnings of the decoder count as damage).
PixelsHandle DecodeJpegPixels(Platform& p, std::span<const uint8_t> bytes, std::string& error);

// The frame `number` (from 1) of the sequence as a drawable image, or kNoHandle when it does not
// exist (`exists` false) or cannot be decoded (`exists` true; the damage is reported).
ImageHandle LoadSequenceFrame(Engine& e, std::string_view name, int digits, int number,
                              bool& exists);

// BG_ANIM: the background becomes the looping sequence `name` (a leading "!" is ignored); an
// empty name stops it. A missing sequence is reported and changes nothing.
void StartBackgroundSequence(Engine& e, std::string_view name, int effect);
// Picks the frame for this moment and draws it stretched over the game screen.
void DrawBackgroundSequence(Engine& e);

// ANIM as a frame sequence: the name is cut at its first "."; the script waits until the last
// frame has played or the player clicks or skips. False (reported) when no frame exists.
bool StartFullScreenSequence(Engine& e, std::string_view name);
// When the sequence runs: picks the frame, draws it over the game screen and returns true (the
// composer then draws nothing else); it ends on a missing frame, a click or skipping.
bool DrawFullScreenSequence(Engine& e);
void EndFullScreenSequence(Engine& e);

void StopSequence(Engine& e, PictureSequence& s);

}  // namespace vesk
