// Click maps: a picture (or the scene) with clickable areas read from "_MAP". Building the map's
// pictures, drawing it each frame by its type, and what it leaves behind when it closes.
#include "choice/click_map.h"

#include <algorithm>
#include <string>

#include "archive/assets.h"
#include "choice/choice.h"
#include "choice/click_map_definition.h"
#include "core/engine.h"
#include "graphics/blend.h"
#include "graphics/compose.h"
#include "graphics/layers.h"
#include "graphics/pixel_buffers.h"
#include "graphics/transitions.h"
#include "script/expressions.h"
#include "script/interpreter_control.h"
#include "script/report_script_error.h"
#include "startup/definition_script.h"

namespace vesk {
namespace {

// Types 0 and 2 reset a hovered area to this level. Once the area is left, each frame draws its
// highlight at alpha level x 16 and then lowers the level.
constexpr int kHoverLevel = 16;

// Inputs to BuildAreas: the parsed definition, the choice list whose options pair with the areas
// (possibly null), and the disabled-look picture, which is loaded only when the map has its own
// base.
struct MapBuild {
  const ClickMapDefinition& d;
  const ChoiceList* list;
  PixelsHandle disabled = kNoHandle;
};

// Objects whose condition text evaluates false are left out. Each picture is blended at its
// position and freed at once, so the objects become part of the base pixels.
void ComposeObjects(Engine& e, const ClickMapDefinition& d, PixelsHandle base) {
  for (const ClickMapObject& o : d.objects) {
    if (!EvaluateConditionText(e, o.condition)) continue;
    PixelsHandle picture = LoadImage(e, o.picture);
    BlendOver(e.platform, base, o.x, o.y, picture);
    ReleasePixels(e.platform, picture);
  }
}

// Pixels and images are pushed together, so part number n sits at index n-1 in both. The pixels
// are kept because LeaveClickMap composites parts into the base.
void LoadParts(Engine& e, ClickMapState& m, const ClickMapDefinition& d) {
  for (const std::string& name : d.parts) {
    PixelsHandle pixels = LoadImage(e, name);
    m.partPixels.push_back(pixels);
    m.partImages.push_back(ImageFromPixels(e.platform, pixels));
  }
}

// The rectangle of an area: given for types 0 and 2, the size of its part (type 1) or of its
// normal picture (type 3).
void PlaceArea(ChoiceOption& o, const ClickMapArea& a, int w, int h, int type) {
  o.left = a.x1;
  o.top = a.y1;
  // Types 0 and 2 give both corners. Types 1 and 3 give only the top-left, and w and h supply the
  // size; these stay 0 when the part or picture is missing, making an empty rectangle no pointer
  // can hit.
  o.right = type == 0 || type == 2 ? a.x2 : a.x1 + w;
  o.bottom = type == 0 || type == 2 ? a.y2 : a.y1 + h;
  o.highlightX = a.highlightX;
  o.highlightY = a.highlightY;
  o.part = a.part;
  o.value = a.value;
}

void LoadAreaPictures(Engine& e, ChoiceOption& o, const ClickMapArea& a, int& w, int& h) {
  for (int k = 0; k < 4; ++k) {
    // An empty picture name leaves that slot at kNoHandle. Only the normal picture sets the size,
    // so without it the area stays 0 x 0.
    if (a.pictures[k].empty()) continue;
    PixelsHandle pixels = LoadImage(e, a.pictures[k]);
    if (k == kAreaNormal) GetPixelsSize(e.platform, pixels, w, h);
    o.pictures[k] = ImageFromPixels(e.platform, pixels);
    // Only the image is kept; the pixels are released right after conversion.
    ReleasePixels(e.platform, pixels);
  }
}

// One option per area line, paired in order with the option lines. Types 0..2 leave out areas
// whose option is disabled (showing them in the disabled look when a disabled picture is given);
// type 3 keeps them, shown disabled and never hovered.
void BuildAreas(Engine& e, MapBuild& b) {
  ChoiceState& c = e.choice;
  const int type = b.d.type;
  // The number of options built is the smaller of the area count and the option count, or 0
  // without a list; the surplus of either side is dropped.
  const size_t options = b.list ? b.list->options.size() : 0;
  for (size_t k = 0; k < b.d.areas.size() && k < options; ++k) {
    const ClickMapArea& a = b.d.areas[k];
    const ChoiceList::Option& option = b.list->options[k];
    int w = 0, h = 0;
    // A part number outside 1..partPixels.size() leaves w and h at 0.
    if (type == 1 && a.part >= 1 && a.part <= static_cast<int>(c.map.partPixels.size())) {
      GetPixelsSize(e.platform, c.map.partPixels[a.part - 1], w, h);
    }
    ChoiceOption o;
    o.body = option.body;
    o.enabled = option.enabled;
    // Type 2 takes the slow fade for the whole map from the GRA flags; the other types take it
    // from each area line.
    o.slowFade = type == 2 ? b.d.slowFade : a.slowFade;
    if (type == 3) LoadAreaPictures(e, o, a, w, h);
    PlaceArea(o, a, w, h, type);
    // Which areas receive the third GRA picture depends on the type: enabled areas for type 2,
    // disabled areas for types 0 and 1.
    const bool copyDisabled = type == 2 ? option.enabled : !option.enabled;
    // b.disabled is loaded only when there is a base, so c.map.base is a valid target whenever
    // this copy runs.
    if (type != 3 && copyDisabled && b.disabled != kNoHandle) {
      CopyPixelRect(e, c.map.base, o.left, o.top, b.disabled, o.left, o.top, o.right, o.bottom);
    }
    // Disabled areas of types 0..2 get no option, so option numbers then count only the enabled
    // areas.
    if (type != 3 && !option.enabled) continue;
    c.options.push_back(o);
  }
}

void BuildMap(Engine& e, const ClickMapDefinition& d, const ChoiceList* list) {
  ClickMapState& m = e.choice.map;
  Platform& p = e.platform;
  m.type = d.type;
  m.effect = d.effect;
  m.baseName = d.base;
  // An empty base name leaves base at kNoHandle. The map is then drawn over the scene by
  // DrawSceneClickMap, and objects and the disabled picture are skipped.
  if (!d.base.empty()) m.base = LoadImage(e, d.base);
  if (!d.highlight.empty()) m.highlight = LoadImage(e, d.highlight);
  MapBuild b{d, list};
  if (m.base != kNoHandle) {
    ComposeObjects(e, d, m.base);
    if (!d.disabled.empty()) b.disabled = LoadImage(e, d.disabled);
  }
  // Parts must be loaded before BuildAreas, which reads their sizes.
  if (d.type == 1) LoadParts(e, m, d);
  // Any other type builds no options, so LeaveWhenNothingToChoose closes the map unless a cancel
  // target exists.
  if (d.type >= 0 && d.type <= 3) BuildAreas(e, b);
  ReleasePixels(p, b.disabled);
  // Images are made after every copy into base, so they show the composed pictures; the pixels
  // stay for LeaveClickMap.
  m.baseImage = ImageFromPixels(p, m.base);
  m.highlightImage = ImageFromPixels(p, m.highlight);
}

// "CMAP " + name + "がない"
void ReportMissingMap(Engine& e, std::string_view name) {
  ReportScriptError(e, ScriptErrorKind::kRun,
                    "CMAP " + std::string(name) + "\x82\xAA\x82\xC8\x82\xA2");
}

// The highlight picture's rectangle at the area's highlight position, drawn over the area.
void DrawAreaHighlight(Engine& e, const ChoiceOption& o, ImageHandle highlight) {
  // The source rectangle starts at the area's highlight position and has the area's size; it lands
  // on the area, shifted by the picture offset.
  DrawImagePart(e.platform, o.left + e.sys.pictureOffsetX, o.top + e.sys.pictureOffsetY,
                o.highlightX, o.highlightY, o.right - o.left, o.bottom - o.top, highlight, true);
}

bool HiddenByBlink(Engine& e, int number) {
  const ChoiceState& c = e.choice;
  // True only for the chosen option, during the blink frames where BlinkShows says it is off.
  return number == c.chosen && c.blink > 0 &&
         !BlinkShows(e.vars.scene[kCellDecisionStyle], c.blink);
}

// Types 0 and 2: the hovered area lit, areas just left fading out. A map over the scene has its
// objects drawn by the scene already.
void DrawFadingAreas(Engine& e) {
  ChoiceState& c = e.choice;
  Platform& p = e.platform;
  const bool ownScreen = c.map.baseImage != kNoHandle;
  // DrawObjects is called with 1 before the highlights and with 2 after them, and only when the
  // map has its own base picture.
  if (ownScreen) DrawObjects(e, 1);
  for (size_t i = 0; i < c.options.size(); ++i) {
    ChoiceOption& o = c.options[i];
    const int number = static_cast<int>(i) + 1;
    if (number == c.hovered) {
      // The level is reset every frame the area is hovered, so the fade starts only after the
      // pointer leaves.
      o.fadeLevel = kHoverLevel;
      if (!HiddenByBlink(e, number)) DrawAreaHighlight(e, o, c.map.highlightImage);
    } else if (o.fadeLevel > 0) {
      // The first frame after leaving draws at alpha 255. A fast fade then drops straight to 0,
      // while a slow one steps through 240, 224 ... 16 over the next 15 frames.
      SetBlendMode(p, BlendMode::kAlpha, std::min(255, o.fadeLevel * 16));
      DrawAreaHighlight(e, o, c.map.highlightImage);
      // Blending is reset to none so later draws are not tinted by this alpha.
      SetBlendMode(p, BlendMode::kNone, 255);
      o.fadeLevel = std::max(0, o.fadeLevel - (o.slowFade ? 1 : kHoverLevel));
    }
  }
  if (ownScreen) DrawObjects(e, 2);
}

void DrawParts(Engine& e) {
  const ChoiceState& c = e.choice;
  const int ox = e.sys.pictureOffsetX, oy = e.sys.pictureOffsetY;
  for (const ChoiceOption& o : c.options) {
    if (o.part >= 1 && o.part <= static_cast<int>(c.map.partImages.size())) {
      DrawImage(e.platform, o.left + ox, o.top + oy, c.map.partImages[o.part - 1], true);
    }
  }
  if (c.hovered == 0 || HiddenByBlink(e, c.hovered)) return;
  // Type 1 draws the whole highlight picture at the area's highlight position, not a rectangle cut
  // from it.
  const ChoiceOption& lit = c.options[c.hovered - 1];
  DrawImage(e.platform, lit.highlightX + ox, lit.highlightY + oy, c.map.highlightImage, true);
}

ImageHandle AreaPictureToShow(Engine& e, const ChoiceOption& o, int number) {
  const ChoiceState& c = e.choice;
  // The priority is: disabled picture, then the chosen picture during the blink, then the hover
  // picture, then the normal one. A missing picture falls through to the next.
  if (!o.enabled && o.pictures[kAreaDisabled] != kNoHandle) return o.pictures[kAreaDisabled];
  if (number == c.chosen && c.blink > 0) {
    // Returning kNoHandle makes the caller skip the area, which produces the blink's off frames.
    if (HiddenByBlink(e, number)) return kNoHandle;
    if (o.pictures[kAreaChosen] != kNoHandle) return o.pictures[kAreaChosen];
  }
  if (number == c.hovered && o.pictures[kAreaHover] != kNoHandle) return o.pictures[kAreaHover];
  return o.pictures[kAreaNormal];
}

void DrawPictureAreas(Engine& e) {
  const ChoiceState& c = e.choice;
  for (size_t i = 0; i < c.options.size(); ++i) {
    const ChoiceOption& o = c.options[i];
    // Areas without a normal picture are never drawn, whatever other pictures they have.
    if (o.pictures[kAreaNormal] == kNoHandle) continue;
    const ImageHandle shown = AreaPictureToShow(e, o, static_cast<int>(i) + 1);
    if (shown == kNoHandle) continue;
    DrawImage(e.platform, o.left + e.sys.pictureOffsetX, o.top + e.sys.pictureOffsetY, shown, true);
  }
}

}  // namespace

void ShowClickMap(Engine& e, std::string_view name, int slot) {
  // Pictures and options of any earlier choice are freed first, because ReleaseChoice resets the
  // whole state.
  ReleaseChoice(e);
  ChoiceState& c = e.choice;
  c.slot = slot;
  c.kind = ChoiceKind::kClickMap;
  c.map.name = std::string(name);
  const ChoiceList* list = CurrentChoiceList(e);
  // The cancel target and the game mode are set before the map is read, so a missing map can still
  // be left through LeaveWhenNothingToChoose or a cancel.
  c.cancelPos = list != nullptr ? list->cancelPos : -1;
  e.game.gameMode = kModeClickMap;
  std::vector<std::string> lines, block;
  // A missing "_MAP" script and a missing block both report the same error.
  if (!ReadDefinitionScript(e, "_MAP", lines) || !FindClickMapBlock(lines, name, block)) {
    ReportMissingMap(e, name);
    LeaveWhenNothingToChoose(e);
    return;
  }
  const ClickMapDefinition d = ParseClickMap(block);
  BuildMap(e, d, list);
  if (LeaveWhenNothingToChoose(e)) return;
  const bool ownPicture = c.map.base != kNoHandle;
  // A map with its own picture sets the side-menu flag; a map over the scene sets the buttons flag
  // instead.
  e.game.clickMapAllowsButtons = ownPicture ? 0 : 1;
  e.game.choiceDisablesSideMenu = ownPicture ? 1 : 0;
  StartTransition(e, c.map.effect);
}

void DrawClickMap(Engine& e) {
  const ChoiceState& c = e.choice;
  if (c.kind != ChoiceKind::kClickMap) return;
  Platform& p = e.platform;
  const int type = c.map.type;
  if (type < 0 || type > 3) return;
  SetBlendMode(p, BlendMode::kNone, 255);
  if (c.map.baseImage != kNoHandle) {
    DrawImage(p, e.sys.pictureOffsetX, e.sys.pictureOffsetY, c.map.baseImage, type == 3);
  }
  if (type == 1) DrawParts(e);
  if (type == 0 || type == 2) DrawFadingAreas(e);
  if (type == 3) DrawPictureAreas(e);
  SetBlendMode(p, BlendMode::kNone, 255);
}

void LeaveClickMap(Engine& e) {
  ChoiceState& c = e.choice;
  ClickMapState& m = c.map;
  // Without a base nothing is left behind, and type-3 maps leave the scene as it was.
  if (m.base == kNoHandle || m.type < 0 || m.type > 2) return;
  // The parts of a type-1 map stay in the picture it leaves behind.
  for (const ChoiceOption& o : c.options) {
    if (m.type == 1 && o.part >= 1 && o.part <= static_cast<int>(m.partPixels.size())) {
      // Each area's part is composited at the area's top-left, so the parts remain in the
      // background.
      CompositePixels(e, m.base, o.left, o.top, m.partPixels[o.part - 1]);
    }
  }
  if (c.chosen > 0 && m.highlight != kNoHandle) {
    const ChoiceOption& o = c.options[c.chosen - 1];
    // Type 1 pastes the whole highlight picture at the highlight position; types 0 and 2 copy an
    // area-sized rectangle from the highlight picture onto the area itself.
    if (m.type == 1) {
      CopyPixelsInto(e, m.base, o.highlightX, o.highlightY, m.highlight);
    } else {
      CopyPixelRect(e, m.base, o.left, o.top, m.highlight, o.highlightX, o.highlightY,
                    o.highlightX + o.right - o.left, o.highlightY + o.bottom - o.top);
    }
  }
  // The handle is cleared after base is handed to SetBackgroundPixels, so ReleaseClickMap does not
  // free those pixels.
  SetBackgroundPixels(e, m.base, m.baseName);
  m.base = kNoHandle;
}

void ReleaseClickMap(Engine& e) {
  ClickMapState& m = e.choice.map;
  Platform& p = e.platform;
  ReleaseImage(p, m.baseImage);
  ReleaseImage(p, m.highlightImage);
  ReleasePixels(p, m.base);
  ReleasePixels(p, m.highlight);
  for (ImageHandle image : m.partImages) ReleaseImage(p, image);
  for (PixelsHandle pixels : m.partPixels) ReleasePixels(p, pixels);
  // Resetting the state empties the part vectors, so the next BuildMap starts from empty lists.
  m = ClickMapState{};
}

}  // namespace vesk
