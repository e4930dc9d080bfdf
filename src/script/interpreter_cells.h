// Scene cells (bank S) and settings slots (bank G) the interpreter and its commands use.
#pragma once

namespace vesk {

enum InterpreterCell : int {
  kCellOneRecordPerFrame = 10,  // S10: 1 = exactly one record per frame
  kCellEffectWaitMode = 12,     // S12: 1 = step on while an effect below 3 runs
  kCellNoSavesExist = 24,
  kCellAnimationRate = 39,
  kCellBringCount = 52,
  kCellLayoutY = 55,
  kCellLayoutX = 70,
  kCellSprAlpha = 170,
  kCellObjectTable = 200,
  kCellCallDepth = 800,
  kCellBlockLevel = 801,
  kCellPosition = 802,
  kCellLineRead = 809,
  kCellSideScript = 852,
};

enum InterpreterSlot : int {
  kSlotReadTextColor = 54,
  kSlotInstantEffects = 62,
  kSlotSkipMode = 65,
};

// The game-cleared flag E999.
inline constexpr int kGameClearedFlag = 999;

}  // namespace vesk
