// Starting and closing a battle: "mapctrl" read, the pictures loaded and the name plates made,
// the images rebuilt after a lost graphics device, everything freed at the end.
#include <string>
#include <utility>
#include <vector>

#include "archive/assets.h"
#include "battle/battle.h"
#include "battle/battle_definition.h"
#include "battle/battle_internal.h"
#include "core/engine.h"
#include "core/menu_enabling.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/transitions.h"
#include "script/report_script_error.h"
#include "startup/definition_script.h"
#include "symbols/symbols.h"
#include "text/glyph_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr char kDefinitionScript[] = "mapctrl";
constexpr char kMissing[] = "\x82\xAA\x82\xC8\x82\xA2";     // がない
constexpr char kPlayerName[] = "\x82\xA0\x82\xC8\x82\xBD";  // あなた
constexpr char kStartSymbol[] = "BATTLE_START";
constexpr int kStartEffect = 2;
constexpr int kMenuLevelBattle = 3;  // scene cell 0: no saving, loading or settings meanwhile
constexpr int kPlateWidth = 234;
constexpr int kPlateHeight = 60;
constexpr int kPlateTextY = 8;
constexpr int kPlateCellWidth = 25;
constexpr uint32_t kPlateColour = 0xFFFFFFFFu;

template <typename Fn>
void ForEachPicture(BattlePictures& p, Fn fn) {
  // Every picture the battle owns, the fighters picture and each button state included;
  // MakeBattleImages and CloseBattle walk this list.
  for (WindowPicture* pic :
       {&p.background, &p.frame, &p.maskLeft, &p.maskRight, &p.hpLeft, &p.hpRight, &p.chargeGauge,
        &p.digits, &p.flashLeft, &p.flashRight, &p.plateLeft, &p.plateRight, &p.fighters}) {
    fn(*pic);
  }
  for (BattleButtonPictures* set : {&p.attackButton, &p.guardButton, &p.specialButton}) {
    for (WindowPicture& pic : *set) fn(pic);
  }
}

// The pixels only: the images are made together by MakeBattleImages.
void LoadPixels(Engine& e, WindowPicture& pic, std::string_view name) {
  ReleaseWindowPicture(e, pic);
  pic.pixels = LoadImage(e, name);
  // A load whose size cannot be read leaves no pixels, so MakeBattleImages makes no image for it.
  if (!GetPixelsSize(e.platform, pic.pixels, pic.width, pic.height)) pic.pixels = kNoHandle;
}

void LoadButtons(Engine& e, BattleButtonPictures& set, const char* stem) {
  for (size_t state = 0; state < set.size(); ++state) {
    // One picture per state, named by the stem and the state number, e.g. "bt_atbt_0".
    LoadPixels(e, set[state], stem + std::to_string(state));
  }
}

// A transparent plate with the name centred in white.
void MakePlate(Engine& e, WindowPicture& pic, std::string_view name) {
  ReleaseWindowPicture(e, pic);
  pic.pixels = CreatePixels(e.platform, kPlateWidth, kPlateHeight);
  FillPixels(e.platform, pic.pixels, 0, 0, 0, 0);
  pic.width = kPlateWidth;
  pic.height = kPlateHeight;
  PixelBuffer* buf = GetPixelsAddress(e.platform, pic.pixels);
  if (buf != nullptr) {
    // Without a pixel address the plate stays blank.
    DrawStringCentred(*buf, e.fonts.atlas, name, kPlateColour, kPlateTextY, kPlateCellWidth);
  }
}

void LoadBattlePictures(Engine& e) {
  BattleState& b = e.battle;
  BattlePictures& p = b.pictures;
  LoadPixels(e, p.background, b.def.background);
  LoadPixels(e, p.frame, "bt_frame2");
  LoadPixels(e, p.maskLeft, "bt_mask_l");
  LoadPixels(e, p.maskRight, "bt_mask_r");
  LoadButtons(e, p.attackButton, "bt_atbt_");
  LoadButtons(e, p.guardButton, "bt_Gbt_");
  LoadButtons(e, p.specialButton, "bt_spbt_");
  LoadPixels(e, p.hpLeft, "bt_hp_l");
  LoadPixels(e, p.hpRight, "bt_hp_r");
  LoadPixels(e, p.chargeGauge, "bt_chargegauge");
  LoadPixels(e, p.digits, "btl_num");
  LoadPixels(e, p.flashLeft, "dam_l");
  LoadPixels(e, p.flashRight, "dam_r");
  // Depends on ResetFight having set playerName first.
  MakePlate(e, p.plateLeft, b.playerName);
  MakePlate(e, p.plateRight, b.def.opponentName);
}

std::string FirstPicture(const std::vector<BattleStage>& stages) {
  return stages.empty() ? std::string() : stages.front().picture;
}

// The fighters at full strength, the gauges empty, the opponent's first attack winding up.
void ResetFight(BattleState& b) {
  // The pictures and the parsed definition survive the reset; everything else goes back to its
  // defaults.
  BattlePictures pictures = std::move(b.pictures);
  BattleDefinition def = std::move(b.def);
  b = BattleState{};
  b.pictures = std::move(pictures);
  b.def = std::move(def);
  b.running = true;
  b.playerName = kPlayerName;
  b.playerHp = b.playerHpMax = b.def.playerHp;
  b.opponentHp = b.opponentHpMax = b.def.opponentHp;
  b.power = b.def.power;
  b.powerMax = b.def.powerMax;
  b.leftPicture = FirstPicture(b.def.leftStages);
  b.rightPicture = FirstPicture(b.def.rightStages);
  // front() depends on ParseBattleDefinition always leaving at least one entry in the order.
  b.attack = b.def.sequence.front();
  b.windUp = Nth(b.def.attackDelay, b.attack);
}

}  // namespace

int BattleOriginX(const Engine& e) {
  // E.g. a 1280 x 800 screen gives (128, 16); a screen smaller than the layout gives a negative
  // origin.
  return (e.sys.screenWidth - kBattleWidth) / 2;
}

int BattleOriginY(const Engine& e) {
  return (e.sys.screenHeight - kBattleHeight) / 2;
}

void StartBattleSymbol(Engine& e, std::string_view name) {
  StartSymbolAt(e, name, 0, BattleOriginX(e), BattleOriginY(e));
}

void StartBattle(Engine& e, std::string_view name) {
  std::vector<std::string> lines;
  // Nothing changes unless the script is read and the battle is found in it.
  if (!ReadDefinitionScript(e, kDefinitionScript, lines)) return;
  BattleDefinition def;
  if (!ParseBattleDefinition(lines, name, def)) {
    // The battle's name followed by kMissing is reported.
    ReportScriptError(e, ScriptErrorKind::kRun, std::string(name) + kMissing);
    return;
  }
  BattleState& b = e.battle;
  b.def = std::move(def);
  EmptyPictureCache(e);
  StartTransition(e, kStartEffect);
  e.vars.scene[kCellWindowShown] = 0;
  // ResetFight needs the definition; the pictures then need playerName, and the fighters need the
  // stage pictures and masks.
  ResetFight(b);
  LoadBattlePictures(e);
  // Only the pixels here: MakeBattleImages below builds every image, the fighters' included.
  ComposeFighters(e, false);
  // The permission level is set before the menus are refreshed, so they pick it up.
  e.vars.scene[kCellMenuPermission] = kMenuLevelBattle;
  UpdateMenuEnabling(e, 0);
  MakeBattleImages(e);
  e.game.gameMode = kModeBattle;
  StartBattleSymbol(e, kStartSymbol);
}

void MakeBattleImages(Engine& e) {
  Platform& p = e.platform;
  ForEachPicture(e.battle.pictures, [&p](WindowPicture& pic) {
    ReleaseImage(p, pic.image);
    pic.image = pic.pixels == kNoHandle ? kNoHandle : ImageFromPixels(p, pic.pixels);
  });
  // Any steps owed before the rebuild are dropped.
  e.battle.stepAccumulator = 0;
}

void CloseBattle(Engine& e) {
  BattleState& b = e.battle;
  // A second call does nothing.
  if (!b.running) return;
  ForEachPicture(b.pictures, [&e](WindowPicture& pic) { ReleaseWindowPicture(e, pic); });
  b.running = false;
  // Laying out a count of 0 leaves the shown characters alone, so the fighter's layout is
  // cleared outright.
  SetCharacterName(e, 0, "");
  SetCharacterCount(e, 0);
  ClearCharacters(e, kNoEffect);
  e.game.gameMode = kModeScript;
  e.vars.scene[kCellMenuPermission] = 0;
  UpdateMenuEnabling(e, 0);
}

}  // namespace vesk
