// Background, characters, objects, overlay, transitions and shake. The layer operations belong
// to the graphics subsystem; the scene cells that SET_SPR, BRING, OBJ, TRANS_SPR and ZOOM_SPR
// write and the shake state are set here.
#include <string>
#include <vector>

#include "commands/command_handlers.h"
#include "commands/reset_display.h"
#include "core/engine.h"
#include "graphics/layers.h"
#include "graphics/picture_sequence.h"
#include "graphics/rules.h"
#include "graphics/script_movie.h"
#include "graphics/sprite_state.h"
#include "graphics/transitions.h"
#include "graphics/transitions_scroll.h"
#include "script/interpreter_cells.h"
#include "script/interpreter_control.h"
#include "script/report_script_error.h"
#include "script/variables.h"
#include "staffroll/staff_roll.h"
#include "window/message_window.h"

namespace vesk {
namespace {

// A slot byte of 255 stands for every slot. SlotOrAll turns it into -1 for RemoveCharacter and
// DeleteObject.
constexpr int kAllSlots = 255;

int SlotOrAll(int slot) {
  return slot == kAllSlots ? -1 : slot;
}

Flow Background(Engine& e, StepContext& ctx) {
  int effect = ctx.U8();
  const std::string picture(ctx.Str());
  // During the staff roll, the picture goes to the roll. The name plate, characters and background
  // are left as they are.
  if (e.game.gameMode == kModeStaffRoll) {
    RollBackground(e, picture);
    return Flow::kYield;
  }
  ClearNamePlate(e);
  // With instant effects set and no click lock, any nonzero effect becomes effect 4. Effect 0
  // stays 0.
  if (e.vars.settings[kSlotInstantEffects] != 0 && e.vars.scene[kCellClickLock] == 0 &&
      effect != 0) {
    effect = 4;
  }
  // BG (16) clears the shown characters. BGKEEP (17) shares this handler and keeps them.
  if (ctx.opcode == 16) ClearShownCharacters(e);
  SetBackground(e, picture, effect);
  // Effect 0 needs no wait and lets the next record run. Any other effect ends the frame's
  // stepping so the transition can play.
  if (effect == 0) return Flow::kNext;
  e.game.yieldRequest = 1;
  return Flow::kYield;
}

Flow Characters(Engine& e, StepContext& ctx) {
  const int effect = ctx.U8();
  const int count = ctx.U8();
  std::vector<std::string> names;
  // Every name is read before anything changes, so the record has been consumed even though the
  // later calls work from the names vector.
  for (int i = 0; i < count; ++i) names.emplace_back(ctx.Str());
  ClearNamePlate(e);
  SetCharacterCount(e, count);
  for (int i = 0; i < count; ++i) SetCharacterName(e, i, names[i]);
  SetCharacters(e, effect);
  return Flow::kNext;
}

Flow ClearCharacters(Engine& e, StepContext& ctx) {
  vesk::ClearCharacters(e, ctx.U8());
  return Flow::kNext;
}

Flow PlaceCharacter(Engine& e, StepContext& ctx) {
  const int slot = ctx.U8();
  const std::string picture(ctx.Str());
  const int x = ctx.W();
  const int y = ctx.W();
  vesk::PlaceCharacter(e, slot, picture, x, y);
  // As with comment records, extraSteps = 1 lets the frame loop go on to the next record without
  // waiting.
  e.game.extraSteps = 1;
  return Flow::kNext;
}

Flow RemoveCharacter(Engine& e, StepContext& ctx) {
  vesk::RemoveCharacter(e, SlotOrAll(ctx.U8()));
  e.game.extraSteps = 1;
  return Flow::kNext;
}

Flow MoveCharacter(Engine& e, StepContext& ctx) {
  const int slot = ctx.U8();
  const int x = ctx.W();
  const int y = ctx.W();
  ctx.W();  // the z value is read and not used
  vesk::MoveCharacter(e, slot, x, y);
  e.game.extraSteps = 1;
  return Flow::kNext;
}

Flow AnimateCharacter(Engine& e, StepContext& ctx) {
  // The three opcodes sharing this handler give kinds 0 (IN_SPR), 1 (OUT_SPR) and 2 (MOV_SPR).
  const int kind = ctx.opcode - 80;
  const int slot = ctx.U8();
  const int time = ctx.W();
  const int x = ctx.W();
  const int y = ctx.W();
  vesk::AnimateCharacter(e, kind, slot, time, x, y);
  // Character animations end the frame's stepping, while AnimateObject below returns kNext.
  return Flow::kYield;
}

Flow SetObject(Engine& e, StepContext& ctx) {
  const int slot = ctx.U8();
  const std::string picture(ctx.Str());
  const int x = ctx.W();
  const int y = ctx.W();
  ctx.U8();  // the level is read and not used
  vesk::SetObject(e, slot, picture, x, y);
  e.game.extraSteps = 1;
  return Flow::kNext;
}

Flow DeleteObject(Engine& e, StepContext& ctx) {
  vesk::DeleteObject(e, SlotOrAll(ctx.U8()));
  e.game.extraSteps = 1;
  return Flow::kNext;
}

Flow AnimateObject(Engine& e, StepContext& ctx) {
  const int kind = ctx.U8();
  const int slot = ctx.U8();
  const int time = ctx.W();
  const int x = ctx.W();
  const int y = ctx.W();
  ctx.W();  // the last value is read and not used
  vesk::AnimateObject(e, kind, slot, time, x, y);
  return Flow::kNext;
}

// OBJ k,a,b,...: the values go into cells 1, 2, ... of object record k.
Flow ObjectCells(Engine& e, StepContext& ctx) {
  const int count = ctx.U8();
  std::vector<int32_t> values;
  for (int i = 0; i < count; ++i) values.push_back(ReadVariableConst(e, ctx.U16()));
  if (values.empty()) return Flow::kNext;
  const int32_t record = values[0];
  // Records 0 to 31 exist, and at most 8 values fit: the record number plus 7 cells.
  if (record < 0 || record >= 32 || values.size() > 8) {
    ReportScriptError(e, ScriptErrorKind::kRun, "OBJ: no object record " + std::to_string(record));
    return Flow::kNext;
  }
  for (size_t i = 1; i < values.size(); ++i) {
    e.vars.scene[kCellObjectTable + 8 * record + i] = values[i];
  }
  return Flow::kNext;
}

Flow Overlay(Engine& e, StepContext& ctx) {
  const int effect = ctx.U8();
  SetOverlay(e, std::string(ctx.Str()), effect);
  return Flow::kNext;
}

Flow BackgroundZoom(Engine& e, StepContext& ctx) {
  const int a = ctx.W();
  const int time = ctx.W();
  const int c = ctx.W();
  const int d = ctx.W();
  SetBackgroundZoom(e, a, time, c, d);
  // A zero time is instant, so the next record runs in the same frame.
  if (time == 0) e.game.extraSteps = 1;
  return Flow::kNext;
}

Flow MemoryClear(Engine& e, StepContext&) {
  ResetDisplay(e);
  return Flow::kNext;
}

Flow Update(Engine& e, StepContext& ctx) {
  StartLayerTransition(e, ctx.U8());
  return Flow::kYield;
}

Flow Mask(Engine& e, StepContext& ctx) {
  LoadRulePicture(e, std::string(ctx.Str()));
  return Flow::kNext;
}

Flow RuleFade(Engine& e, StepContext& ctx) {
  const int time = ctx.W();
  const std::string file(ctx.Str());
  // In skip mode the fade is left out, but the frame's stepping still ends.
  if (!e.game.skipMode) StartRuleFade(e, time, file);
  return Flow::kYield;
}

Flow MakeMask(Engine& e, StepContext& ctx) {
  BuildRule(e, ctx.U8());
  return Flow::kNext;
}

Flow Scroll(Engine& e, StepContext& ctx) {
  const std::string picture(ctx.Str());
  const int mode = ctx.U8();
  const int speed = ctx.U8();
  ScrollBackground(e, picture, mode, speed);
  return Flow::kNext;
}

Flow BackgroundAnimation(Engine& e, StepContext& ctx) {
  const std::string name(ctx.Str());
  const int effect = ctx.U8();
  // The loop flag changes nothing: a background sequence always loops. The sequence starts
  // without a transition of its own; the command's effect follows once it is in place.
  ctx.U8();
  StartBackgroundSequence(e, name, kNoEffect);
  StartLayerTransition(e, effect);
  return Flow::kNext;
}

Flow Animation(Engine& e, StepContext& ctx) {
  const std::string name(ctx.Str());
  PlayAnimation(e, name);
  e.game.yieldRequest = 1;
  return Flow::kYield;
}

bool SpriteSlotOk(Engine& e, int slot, const char* command) {
  // A bad slot is reported and its value dropped. The callers still set extraSteps.
  if (slot < kSpriteSlotCount) return true;
  ReportScriptError(e, ScriptErrorKind::kRun,
                    std::string(command) + ": no character slot " + std::to_string(slot));
  return false;
}

Flow SpriteAlpha(Engine& e, StepContext& ctx) {
  const int slot = ctx.U8();
  const int alpha = ctx.U8();
  if (SpriteSlotOk(e, slot, "TRANS_SPR")) e.sprites.alpha[slot] = alpha;
  e.game.extraSteps = 1;
  return Flow::kNext;
}

Flow SpriteZoom(Engine& e, StepContext& ctx) {
  const int slot = ctx.U8();
  const int zoom = ctx.W();
  ctx.pos = ctx.recordEnd;  // the third value is not used
  if (SpriteSlotOk(e, slot, "ZOOM_SPR")) e.sprites.zoom[slot] = zoom;
  e.game.extraSteps = 1;
  return Flow::kNext;
}

// SET_SPR X|Y|A,values: a run of layout cells, one per value, empty fields (0x7FFF) leaving
// their cell alone. X and Y start at the layout table position for that many characters.
Flow SetSprites(Engine& e, StepContext& ctx) {
  // Layout cells for n characters follow those for 1 to n-1, so X and Y for n values start at
  // offset 0, 1, 3, 6 or 10. With three values, X goes to kCellLayoutX + 3 through + 5.
  static constexpr int kTableStart[6] = {0, 0, 1, 3, 6, 10};
  const int axis = ctx.U8();
  // Axis 3 restores the default layout and reads no count or values.
  if (axis == 3) {
    FillLayoutDefaults(e);
    return Flow::kNext;
  }
  int count = ctx.U8();
  if (count > 5) {
    ReportScriptError(e, ScriptErrorKind::kRun, "SET_SPR: more than 5 values");
    count = 5;
  }
  // Alpha values always start at kCellSprAlpha, with no table offset.
  int cell = axis == 2 ? kCellSprAlpha : (axis == 1 ? kCellLayoutY : kCellLayoutX);
  if (axis != 2) cell += kTableStart[count];
  for (int i = 0; i < count; ++i, ++cell) {
    const int16_t value = ctx.W();
    if (value != 0x7FFF) e.vars.scene[cell] = value;
  }
  return Flow::kNext;
}

Flow Bring(Engine& e, StepContext& ctx) {
  // Count 0 resets the zoom of slots 0 to 4 to scale 256 and leaves kCellBringCount alone.
  e.sprites.bringMode = ctx.U8();
  const int count = ctx.U8();
  if (count == 0) {
    for (int k = 0; k < 5; ++k) e.sprites.zoom[k] = ZoomPercentFromScale(256);
    return Flow::kNext;
  }
  e.vars.scene[kCellBringCount] = count;
  for (int k = 0; k < count; ++k) {
    const int value = ctx.U8();
    // Each byte v gives scale v * 64 + 256, so v = 2 gives 384. Bytes beyond the slot count are
    // still read, which keeps the record in step.
    if (k < kSpriteSlotCount) e.sprites.zoom[k] = ZoomPercentFromScale(value * 64 + 256);
  }
  return Flow::kNext;
}

Flow Shake(Engine& e, StepContext& ctx) {
  const int type = ctx.U8();
  const int amplitude = ctx.W();
  const int time = ctx.W();
  StartShake(e, type, amplitude, time);
  return Flow::kNext;
}

// BG and BGKEEP share one handler, as do IN_SPR, OUT_SPR and MOV_SPR. Each of these handlers tells
// its commands apart by ctx.opcode.
constexpr CommandBinding kLayerCommands[] = {
    {16, "BG", Background},
    {17, "BGKEEP", Background},
    {18, "SPR", Characters},
    {19, "CLRS", ClearCharacters},
    {35, "SHAKE", Shake},
    {43, "BRING", Bring},
    {46, "MASK", Mask},
    {56, "OVR", Overlay},
    {59, "OBJ_SET", SetObject},
    {60, "OBJ_DEL", DeleteObject},
    {61, "OBJ_IN", AnimateObject},
    {65, "ANIM", Animation},
    {68, "MAKE_MASK", MakeMask},
    {73, "OBJ", ObjectCells},
    {75, "SCROLL", Scroll},
    {79, "UPDATE", Update},
    {80, "IN_SPR", AnimateCharacter},
    {81, "OUT_SPR", AnimateCharacter},
    {82, "MOV_SPR", AnimateCharacter},
    {85, "POS_SPR", MoveCharacter},
    {86, "MFADE", RuleFade},
    {87, "CHAR", PlaceCharacter},
    {88, "DEL_CHAR", RemoveCharacter},
    {89, "MEMCLR", MemoryClear},
    {93, "TRANS_SPR", SpriteAlpha},
    {94, "ZOOM_SPR", SpriteZoom},
    {99, "BGZOOM", BackgroundZoom},
    {104, "SET_SPR", SetSprites},
    {105, "BG_ANIM", BackgroundAnimation},
};

}  // namespace

std::span<const CommandBinding> LayerCommands() {
  return kLayerCommands;
}

}  // namespace vesk
