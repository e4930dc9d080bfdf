// An engine with the dispatch tables filled on a fake platform, its window geometry in the scene
// cells, and helpers that describe the laid-out page.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "../app/test_engine.h"
#include "app/dispatch_tables.h"
#include "platform/sjis.h"
#include "sound/sound_state.h"
#include "text/message_internal.h"
#include "text/message_text.h"

namespace vesk::test {

inline std::string Sjis(const char* utf8) {
  return Utf8ToSjis(utf8);
}

// What a CV or SE tag reports when its sound file is missing: "CV: NAME がない".
inline std::string MissingSound(const std::string& tag, const std::string& name) {
  return tag + ": " + name + Sjis(" がない");
}

struct MessageFixture {
  FakeClock clock;
  std::unique_ptr<Engine> e = MakeTestEngine(clock);

  // Five full-width characters a line, four lines a page, 24-pixel cells, 30-pixel lines.
  MessageFixture() {
    FillDispatchTables(*e);
    SetCell(kCellCharsPerLine, 5);
    SetCell(kCellLinesPerPage, 4);
    SetCell(kCellGlyphWidth, 24);
    SetCell(kCellLineHeight, 30);
    SetCell(kCellUnreadColour, static_cast<int32_t>(0xFFFFFFFFu));
    e->settings.rubyFontSize = 10;
    e->settings.rubyOffset = 7;
    // Every glyph of the atlas is one full pixel at its cell's top-left corner.
    ResetAtlas(e->fonts.atlas, 4);
    GlyphAtlas& a = e->fonts.atlas;
    for (int slot = 0; slot < kAtlasSlots; ++slot) {
      a.slots[a.SlotBytes() * slot] = 0xFF;
      a.slots[a.SlotBytes() * slot + a.SlotBytes() / 2] = 0xFF;
    }
    a.fontSize = 16;  // large characters and ruby are sized from this
    SetVideoMode(e->platform, 320, 240, 32, 60);
    SetDrawTarget(e->platform, kBackBuffer);
    e->message.textSpeed = 255;
    ClearMessage(*e);
  }

  void SetCell(int cell, int32_t v) { e->vars.scene[static_cast<size_t>(cell)] = v; }

  // Every sound level at full (a zero effect level would refuse SE tags before they look for
  // their file) and the reports kept quietly, so each play of a missing file leaves one line.
  void HearSounds() {
    for (int i = 0; i < 5; ++i) e->vars.settings[kSlotVolumeLevel + i] = 255;
    e->reports.quiet = true;
  }

  // How many report lines read `line`.
  int Reported(const std::string& line) const {
    const auto& lines = e->reports.lines;
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }

  void Show(const char* utf8) { ShowTextLine(*e, SubstituteNames(*e, Sjis(utf8)), 0xFFFFFF); }

  // Grid glyphs as "column,line" (column in half-width units), large ones as "L x,y,size",
  // ruby as "R x,y,size", events as "E", separated by blanks.
  std::string Layout() const {
    std::string out;
    for (const MessageItem& it : e->message.items) {
      if (!out.empty()) out += ' ';
      if (it.kind == kItemEvent) {
        out += 'E';
      } else if (it.size != 0) {
        out += (it.line == 0 && it.fadeStep == 10 && it.colour == 0xFFFFFF && it.size < 16 ? "R "
                                                                                           : "L ") +
               std::to_string(it.x) + ',' + std::to_string(it.y) + ',' + std::to_string(it.size);
      } else {
        out += std::to_string(it.x * 2 / 24) + ',' + std::to_string((it.y - 12) / 30);
      }
    }
    return out;
  }

  void Frame() {
    ClearScreen(e->platform);
    DrawMessageText(*e, 255);
  }

  // The red level drawn at grid item i's dot in the last frame (0: not drawn).
  int Drawn(size_t i) {
    const MessageItem& it = e->message.items.at(i);
    const Image& b = *GetImage(e->platform, kBackBuffer);
    return b.bgra[(static_cast<size_t>(it.y) * b.width + it.x) * 4 + 2];
  }

  // For each item, the first frame (1-based) in which it is drawn at full strength (0: not
  // within `limit` frames; events stay 0).
  std::vector<int> ShownFrames(int limit = 200) {
    std::vector<int> first(e->message.items.size(), 0);
    for (int f = 1; f <= limit; ++f) {
      Frame();
      for (size_t i = 0; i < first.size(); ++i) {
        if (first[i] == 0 && e->message.items[i].kind != kItemEvent && Drawn(i) == 255)
          first[i] = f;
      }
    }
    return first;
  }
};

}  // namespace vesk::test
