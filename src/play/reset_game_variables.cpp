/*
 * Writes the scene cells a new game starts from, after ResetPlaythroughVariables has zeroed the
 * playthrough variables. Text colours are copied from the settings first and only checked after
 * FillLayoutDefaults, when DefaultTextColoursWhenUnset puts the built-in colours in place of a
 * first colour with no red, green or blue. The window geometry, script-choice mirrors, message
 * speed and backlog clearing follow.
 */
#include "play/reset_game_variables.h"

#include <array>

#include "core/engine.h"
#include "graphics/layers.h"
#include "script/variables.h"
#include "text/backlog_lists.h"
#include "text/message_text.h"

namespace vesk {
namespace {

// Scene cells (bank S) set here.
constexpr int kCellNamesCustomised = 6;
constexpr int kCellNewGame = 7;
constexpr int kCellTextColours = 30;      // S30-S37
// Container k goes to cell 40 + k, so S40 itself is never written here.
constexpr int kCellAppendFirst = 40;      // S41-S49 for append containers 1-9
constexpr int kCellWindowGeometry = 184;  // S184-S195

// Settings slots (bank G) mirrored into script variables.
constexpr int kSlotScriptChoice = 86;  // G86-G89

constexpr uint32_t kOpaque = 0xFF000000u;

// White, light grey, white, yellow, white, yellow, white, yellow.
constexpr std::array<uint32_t, 8> kDefaultTextColours = {0xFFFFFFFFu, 0xFFC0C0C0u, 0xFFFFFFFFu,
                                                         0xFFFFFF00u, 0xFFFFFFFFu, 0xFFFFFF00u,
                                                         0xFFFFFFFFu, 0xFFFFFF00u};

void SetCell(Engine& e, int cell, int32_t value) {
  e.vars.scene[static_cast<size_t>(cell)] = value;
}

void SetTextColours(Engine& e) {
  for (size_t i = 0; i < 8; ++i) {
    // Alpha is forced to 0xFF, so a settings value of 0 lands as exactly kOpaque.
    SetCell(e, kCellTextColours + static_cast<int>(i),
            static_cast<int32_t>(e.settings.textColours[i] | kOpaque));
  }
}

// A file whose first colour is 0 gives no colours at all: the built-in ones stand in.
void DefaultTextColoursWhenUnset(Engine& e) {
  // Only a first cell of exactly kOpaque, a first colour with zero red, green and blue, swaps in
  // all eight built-in colours; a chosen black is replaced too.
  if (static_cast<uint32_t>(e.vars.scene[kCellTextColours]) != kOpaque) return;
  for (size_t i = 0; i < 8; ++i) {
    SetCell(e, kCellTextColours + static_cast<int>(i),
            static_cast<int32_t>(kDefaultTextColours[i]));
  }
}

void SetWindowGeometry(Engine& e) {
  const MessageWindowStyle& s = e.settings.messageStyles[0];
  // Only message style 0 is mirrored, into cells S184 to S195 in this order.
  const std::array<int, 12> cells = {s.windowX,
                                     s.windowY,
                                     s.textOriginX,
                                     s.textOriginY,
                                     s.textAreaWidth,
                                     s.textAreaHeight,
                                     s.charsPerLine,
                                     s.linesPerPage,
                                     s.glyphWidth,
                                     s.lineHeight,
                                     e.settings.namePlateOffset.x,
                                     e.settings.namePlateOffset.y};
  for (size_t i = 0; i < cells.size(); ++i) {
    SetCell(e, kCellWindowGeometry + static_cast<int>(i), cells[i]);
  }
}

}  // namespace

void ResetGameVariables(Engine& e) {
  ResetPlaythroughVariables(e.vars);
  e.interp.sceneTitle.clear();
  SetCell(e, kCellNamesCustomised, e.sys.namesCustomised);
  for (int k = 1; k <= 9; ++k) {
    // Index k - 1: container 1's acceptance lands in S41 from appendAccepted[0].
    SetCell(e, kCellAppendFirst + k, e.startup.appendAccepted[static_cast<size_t>(k - 1)] ? 1 : 0);
  }
  SetTextColours(e);
  SetCell(e, kCellNewGame, 1);
  FillLayoutDefaults(e);
  DefaultTextColoursWhenUnset(e);
  SetWindowGeometry(e);
  for (int k = 0; k < 4; ++k) {
    // Settings G86 to G89 go into the variables named by scriptChoiceVariable[0] to [3].
    WriteVariable(e, e.settings.scriptChoiceVariable[static_cast<size_t>(k)],
                  e.vars.settings[static_cast<size_t>(kSlotScriptChoice + k)]);
  }
  ApplyMessageSpeed(e);
  ClearBacklogPages(e.backlog);
}

}  // namespace vesk
