/*
 * Turns the layer state into the members of one indented JSON object: the background and its
 * parts, the characters, the objects, the overlay, then the transition and shake state, always in
 * that order. JsonOut tracks the indent depth and whether a comma is owed, and each section helper
 * opens a keyed object or array, writes its fields and closes it. Fixed-point scene cells (x256)
 * are converted back to pixels on the way out. FormatLayerStackJson adds the outer braces around
 * what the writer holds.
 */
#include "graphics/layer_dump.h"

#include <algorithm>
#include <cstdio>

#include "core/engine.h"
#include "core/json_string.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"

namespace vesk {
namespace {

// Builds one JSON value line by line; nested objects and arrays indent by two.
class JsonOut {
 public:
  // Top-level keys are written at the caller's indent.
  explicit JsonOut(int indent) : depth_(indent) {}

  // Writes the key with any owed comma and indent, then the bracket and a newline. first_ is reset
  // so the first member owes no comma.
  void Open(const char* key, char bracket) {
    Key(key);
    text_ += bracket;
    text_ += '\n';
    depth_ += 2;
    first_ = true;
  }
  // An empty object or array stays on one line: "[]".
  void Close(char bracket) {
    depth_ -= 2;
    // Nothing has been written since Open, so the newline Open added is removed and the bracket
    // follows it directly.
    if (first_) {
      text_.pop_back();
    } else {
      text_ += '\n' + std::string(static_cast<size_t>(depth_), ' ');
    }
    text_ += bracket;
    // The closed value counts as a member, so a following sibling gets its comma.
    first_ = false;
  }
  void Number(const char* key, long long value) {
    Key(key);
    text_ += std::to_string(value);
  }
  void Text(const char* key, const std::string& value) {
    Key(key);
    text_ += JsonString(value);
  }
  void Null(const char* key) {
    Key(key);
    text_ += "null";
  }
  // Moves the text out, leaving the writer empty.
  std::string Take() { return std::move(text_); }

 private:
  // key == nullptr: an array element.
  void Key(const char* key) {
    // Separators go before members, so the last member never has a trailing comma.
    if (!first_) text_ += ",\n";
    first_ = false;
    text_ += std::string(static_cast<size_t>(depth_), ' ');
    if (key != nullptr) text_ += std::string("\"") + key + "\": ";
  }

  std::string text_;
  int depth_;
  bool first_ = true;
};

bool IsSolid(const std::string& name) {
  // The same rule as SetBackground's solid names: 'S' and three or four more characters.
  return name.size() >= 4 && name.size() <= 5 && name[0] == 'S';
}

// "RRGGBB" (and "AA" when the name gives an alpha digit) of an "S" colour name.
std::string SolidColour(const std::string& name, bool withAlpha) {
  char buf[16];
  // SolidChannel gives 0..240 for a hex digit and 255 otherwise. For example, "S0F8" gives
  // "00F080". With withAlpha, a four-character name gets "FF".
  int alpha = withAlpha && name.size() == 5 ? std::min(SolidChannel(name[4]), 255) : 255;
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", std::min(SolidChannel(name[1]), 255),
                std::min(SolidChannel(name[2]), 255), std::min(SolidChannel(name[3]), 255));
  std::string colour = buf;
  if (withAlpha) {
    std::snprintf(buf, sizeof buf, "%02X", alpha);
    colour += buf;
  }
  return colour;
}

void Picture(JsonOut& out, const std::string& name, int x, int y) {
  out.Open(nullptr, '{');
  out.Text("name", name);
  out.Number("x", x);
  out.Number("y", y);
  out.Close('}');
}

void Background(JsonOut& out, const Engine& e) {
  const BackgroundLayer& bg = e.graphics.background;
  const auto& s = e.vars.scene;
  out.Open("background", '{');
  out.Text("name", bg.name);
  if (IsSolid(bg.name)) out.Text("colour", SolidColour(bg.name, false));
  out.Number("mode", s[kCellBackgroundMode]);
  // Zoom and centre cells are x256, so they are divided back to pixels.
  out.Number("zoom", s[kCellZoom] / 256);
  out.Number("centreX", s[kCellZoomCentreX] / 256);
  out.Number("centreY", s[kCellZoomCentreY] / 256);
  out.Open("parts", '[');
  for (const BackgroundPart& part : bg.parts) {
    // Parts without a cache entry are left out.
    if (part.cacheIndex < 0) continue;
    Picture(out, e.graphics.bgParts[static_cast<size_t>(part.cacheIndex)].name, part.x, part.y);
  }
  out.Close(']');
  out.Close('}');
}

// One character slot; `layout` tells where its alpha, displacement and zoom are kept.
void Character(JsonOut& out, const Engine& e, int q, bool layout) {
  const SpriteSlot& slot = e.graphics.sprites[static_cast<size_t>(q)];
  const auto& s = e.vars.scene;
  out.Open(nullptr, '{');
  out.Number("slot", q);
  out.Text("name", slot.name);
  // Only slots that Shown accepts get here, so cache[0] is a valid body index.
  out.Text("body", e.graphics.bodies[static_cast<size_t>(slot.cache[0])].name);
  // In a layout, left and top are written as they are. Free placement adds the slot's xOffset and
  // yOffset.
  out.Number("x", slot.left + (layout ? 0 : slot.xOffset));
  out.Number("y", slot.top + (layout ? 0 : slot.yOffset));
  out.Number("width", slot.width);
  out.Number("height", slot.height);
  if (layout) {
    // Layout alpha and displacement are x256 scene cells. Free-placement alpha and zoom come
    // unscaled from e.sprites.
    out.Number("alpha", s[kCellCharacterAlpha + q] / 256);
    out.Number("dx", s[kCellDisplacementX + q] >> 8);
    out.Number("dy", s[kCellDisplacementY + q] >> 8);
  } else {
    out.Number("alpha", e.sprites.alpha[static_cast<size_t>(q)]);
    out.Number("zoom", e.sprites.zoom[static_cast<size_t>(q)]);
  }
  out.Open("parts", '[');
  for (int k = 1; k < slot.partCount; ++k) {
    if (slot.cache[k] < 0) continue;
    Picture(out, e.graphics.parts[static_cast<size_t>(slot.cache[k])].name, slot.partX[k],
            slot.partY[k]);
  }
  out.Close(']');
  out.Close('}');
}

bool Shown(const Engine& e, int q) {
  const SpriteSlot& slot = e.graphics.sprites[static_cast<size_t>(q)];
  return slot.partCount > 0 && slot.cache[0] >= 0;
}

void Characters(JsonOut& out, const Engine& e) {
  // A positive count is a layout listed in draw order. -1 is free placement listed by slot number,
  // and 0 lists no characters.
  const int count = e.graphics.characterCount;
  out.Open("characters", '{');
  out.Number("count", count);
  out.Number("pattern", e.vars.scene[kCellDrawPattern]);
  out.Open("drawn", '[');  // back to front
  if (count > 0) {
    for (int q : DrawOrder(count, e.vars.scene[kCellDrawPattern])) {
      if (Shown(e, q)) Character(out, e, q, true);
    }
  } else if (count == -1) {
    for (int q = 0; q < kSpriteSlotCount; ++q) {
      if (Shown(e, q)) Character(out, e, q, false);
    }
  }
  out.Close(']');
  out.Close('}');
}

void Objects(JsonOut& out, const Engine& e) {
  out.Open("objects", '[');
  for (int k = 0; k < kObjectCount; ++k) {
    const ObjectLayer& obj = e.graphics.objects[static_cast<size_t>(k)];
    // Object slots without a name are left out.
    if (obj.name.empty()) continue;
    const int* record = &e.vars.scene[kCellObjects + k * kObjectRecordCells];
    out.Open(nullptr, '{');
    out.Number("slot", k);
    out.Text("name", obj.name);
    out.Number("level", record[kObjLevel]);
    out.Number("x", record[kObjX]);
    out.Number("y", record[kObjY]);
    out.Number("alpha", record[kObjAlpha]);
    out.Close('}');
  }
  out.Close(']');
}

void Overlay(JsonOut& out, const Engine& e) {
  const OverlayLayer& ov = e.graphics.overlay;
  // Without an overlay the key is written as null.
  if (ov.name.empty()) {
    out.Null("overlay");
    return;
  }
  out.Open("overlay", '{');
  out.Text("name", ov.name);
  if (IsSolid(ov.name)) out.Text("colour", SolidColour(ov.name, true));
  out.Number("level", e.vars.scene[kCellOverlayLevel]);
  out.Close('}');
}

void Effects(JsonOut& out, const Engine& e) {
  const TransitionState& t = e.effects.transition;
  out.Open("transition", '{');
  out.Number("effect", t.effect);
  out.Number("progress", t.progress);
  out.Close('}');
  out.Open("shake", '{');
  out.Number("kind", e.effects.shake.kind);
  out.Number("stepsLeft", e.effects.shake.stepsLeft);
  out.Close('}');
}

}  // namespace

std::string FormatLayerStackJson(const Engine& e, int indent) {
  JsonOut out(indent);
  Background(out, e);
  Characters(out, e);
  Objects(out, e);
  Overlay(out, e);
  Effects(out, e);
  // The closing brace sits two columns left of the members, so indent must be at least 2. For
  // example, indent 2 puts the members at column 2 and the brace at column 0.
  return "{\n" + out.Take() + "\n" + std::string(static_cast<size_t>(indent - 2), ' ') + "}";
}

}  // namespace vesk
