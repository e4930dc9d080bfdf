// The message text's state: the page of lines shown since the last clear, the queue of glyphs and
// tag events laid out from them, and the reveal that walks that queue frame by frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "text/text_out.h"

namespace vesk {

// Item kinds: a rendered glyph, a tag event, or 2..84 for a hiragana drawn from its shared image.
inline constexpr int kItemGlyph = 0;
inline constexpr int kItemEvent = 1;
inline constexpr uint32_t kHiraganaKindBase = 0x829D;  // kind = code - base for ぁ..ん

// Codes of events that are not inline commands (those carry their command's index).
enum MessageEventCode : int {
  kEventWaitSound = 100,   // "U": the voice timer, else voice and effect
  kEventWaitVoice = 101,   // "U CV"
  kEventWaitEffect = 102,  // "U SE"
  kEventEffectsOff = 103,  // "SEOFF"
  kEventWait = 104,        // "W n"
  kEventPageBreak = 105,   // "P"
  kEventClick = 106,       // "="
  kEventBar = 107,         // "|": accepted, does nothing
};

struct MessageItem {
  int kind = kItemGlyph;
  ImageHandle image = kNoHandle;
  PixelsHandle pixels = kNoHandle;
  uint32_t colour = 0xFFFFFF;  // 0xRRGGBB, the draw brightness
  int x = 0, y = 0;            // relative to the text origin
  int line = 0;                // line index + 1; 0 for large characters and ruby
  int size = 0;                // glyph size of large characters and ruby; 0 on the grid
  int countdown = 0;           // glyphs: delay until fully shown; events: remaining wait
  int fadeStep = 0;
  int style = 0;  // 0..6; 0 = the default style of scene cell 23
  int code = 0;   // events: a MessageEventCode or the index of an inline command
};

// Inline commands: tags that change the scene when the reveal reaches them.
enum InlineKind : int {
  kInlineSpr = 1,
  kInlineCv = 2,
  kInlineSe = 3,
  kInlineFace = 4,
  kInlineBg = 5,
  kInlineFlash = 6,
  kInlineShake = 7,
  kInlineName = 8,
  kInlineManp = 9,
};

struct InlineCommand {
  int kind = 0;
  std::string text;
  int a = 0, b = 0;
  bool started = false;  // MANP: the symbol runs; the event waits for it to end
};

struct MessageState {
  // The page.
  std::vector<std::string> pageLines;  // Shift-JIS, as laid out (names substituted)
  int column = 0;                      // half-width units
  int line = 0;
  bool pageFull = false;
  bool inProgress = false;
  bool lineStart = true;  // the next character begins a text line (hanging indentation)
  bool instant = false;   // laying a page out again: no reveal delay

  std::vector<MessageItem> items;
  std::vector<InlineCommand> commands;

  // Reveal.
  int startIndex = 0;
  int totalDelay = 0;
  int step = 100;
  int style = 0;               // E tag
  int speedOverride = 0;       // S tag, 0 = none
  int largeMode = 0;           // F tag
  uint32_t colour = 0xFFFFFF;  // C tag, or the line colour
  bool finished = true;        // nothing animating or waiting in the last reveal

  int voiceTimer = 0;  // 1000 after a CV tag played a voice; only "U" counts it down

  // Speeds from the settings (ApplyMessageSpeed).
  int textSpeed = 255;
  int autoLevel = 0;
  int accumulated = 0;  // text length gathered for one auto wait (accumulated waits)

  std::string speaker;
  uint32_t speakerColour = 0xFFFFFF;
  std::string voiceName;  // the last voice a CV tag played on this page

  TextOut textOut;           // `vesk play --text-out`
  bool pageWritten = false;  // this page already went to the text output
};

}  // namespace vesk
