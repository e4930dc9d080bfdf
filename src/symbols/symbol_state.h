// Emotion symbols: the five slots that each play one definition of "_object" (or "_manpu") as a
// small byte program, and everything a slot keeps between frames.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace vesk {

inline constexpr int kSymbolSlots = 5;
inline constexpr int kSymbolFrameLimit = 255;
inline constexpr size_t kSymbolProgramLimit = 1000;
inline constexpr int kSymbolSubLayers = 10;
inline constexpr int kSymbolRegisters = 10;
inline constexpr int kSymbolTables = 10;
inline constexpr int kSymbolTableLimit = 200;
inline constexpr int kSymbolSoundLimit = 10;

// One picture of a definition. Pictures cut from a GRA_S sheet keep the sheet's name and their
// cell, so a frame can be loaded again on demand.
struct SymbolFrame {
  std::string name;
  int cell = -1;  // -1 the whole picture; else the cell of a columns x rows sheet, row by row
  int columns = 1;
  int rows = 1;
  PixelsHandle pixels = kNoHandle;
  ImageHandle image = kNoHandle;
  // Drawn instead when the turned picture shows its back ("NAME_B", when the game has one).
  PixelsHandle backPixels = kNoHandle;
  ImageHandle backImage = kNoHandle;
  int width = 0;
  int height = 0;
};

struct SymbolSubLayer {
  int frame = 0;  // 0 = off
  int x = 0;
  int y = 0;
  int alpha = 255;
  int scale = 1000;
  int angle = 0;
};

// A value table: reading cycles through the values, or stays on the last one (restart index at
// the end).
struct SymbolTable {
  std::array<int32_t, kSymbolTableLimit> values{};
  int length = 0;
  int index = 0;
  int restart = 0;
};

struct SymbolSlot {
  int state = 0;        // 0 idle, 1 running, 2 finished (still drawn)
  std::string current;  // definition playing (or last asked for)
  std::string chain;    // CHAIN: definition started when this one ends
  std::string shown;    // the definition a save stores (not a CONT continuation)
  std::vector<SymbolFrame> frames;
  std::vector<uint8_t> program;
  size_t pc = 0;
  std::array<int, 2> loops{};  // remaining repeats of [ ] and { }; 0 = forever
  int wait = 0;
  int defaultWait = 2;
  int frame = 0;        // current frame, 1-based; 0 = none
  int loadedFrame = 0;  // the frame loaded on demand (OFF_MEM)
  int x = 0;            // offsets, 16-bit
  int y = 0;
  int anchorX = 0;
  int anchorY = 0;
  int alpha = 255;
  int scale = 1000;       // thousandths
  int angle = 0;          // in-plane, 256ths of a turn
  int angleY = 0;         // first out-of-plane rotation (RY)
  int angleX = 0;         // second out-of-plane rotation (RX)
  int distance = 1000;    // perspective distance
  int layer = 1;          // 0 behind the characters, 1 in front
  bool absolute = false;  // ABS2: sub-layers at their own positions, unscaled
  bool onDemand = false;  // OFF_MEM: frames loaded when shown
  int pause = 0;          // 0 none, 1 the script waits (DEVOTE), 2 and a click completes (CLICK)
  bool shaking = false;   // this slot started the background shake (Q1)
  std::array<SymbolSubLayer, kSymbolSubLayers> subLayers{};
  std::array<int32_t, kSymbolRegisters> registers{};
  std::array<SymbolTable, kSymbolTables> tables{};
  std::vector<std::string> sounds;
};

struct SymbolState {
  std::array<SymbolSlot, kSymbolSlots> slots;
};

}  // namespace vesk
