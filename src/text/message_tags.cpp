// Tags inside a text line: the ones that change the layout act at once, the rest are queued as
// events that act when the reveal reaches them.
#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include "core/engine.h"
#include "graphics/layers.h"
#include "text/message_chars.h"
#include "text/message_internal.h"
#include "text/message_text.h"

namespace vesk {
namespace {

// The effect argument that BG and FACE (second argument) and SPR (third argument) get when the tag
// leaves it out.
constexpr int kDefaultTagEffect = 4;

// Splits at every comma and keeps empty pieces: "" gives no arguments, "a,,b" gives three with an
// empty middle one, and "a," gives two. The pieces are views into s, so they are valid only as
// long as the tag content is.
std::vector<std::string_view> SplitArgs(std::string_view s) {
  std::vector<std::string_view> out;
  if (s.empty()) return out;
  size_t from = 0;
  for (;;) {
    size_t comma = s.find(',', from);
    out.push_back(s.substr(from, comma == std::string_view::npos ? s.npos : comma - from));
    if (comma == std::string_view::npos) return out;
    from = comma + 1;
  }
}

// Only ASCII spaces are removed; tabs and full-width blanks stay part of the argument.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

// The whole trimmed argument must be a decimal int. A missing or empty argument, trailing
// characters such as "3x", or an out-of-range value gives the fallback. from_chars takes a leading
// minus but not a plus, so " -2 " gives -2 and "+2" gives the fallback.
int Number(const std::vector<std::string_view>& args, size_t i, int fallback) {
  if (i >= args.size()) return fallback;
  std::string_view t = Trim(args[i]);
  int v = 0;
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  return ec == std::errc() && p == t.data() + t.size() ? v : fallback;
}

std::string Text(const std::vector<std::string_view>& args, size_t i) {
  return i < args.size() ? std::string(Trim(args[i])) : std::string();
}

// "C rgb": each digit x 16 by the rule of the solid-colour backgrounds, so a tag and an "S" colour
// written alike give the same colour (upper-case A-F; any other character gives 255).
void SetColourTag(Engine& e, std::string_view arg) {
  arg = Trim(arg);
  // With fewer than three characters the current colour stays; characters after the third are
  // ignored.
  if (arg.size() < 3) return;
  const int r = SolidChannel(arg[0]), g = SolidChannel(arg[1]), b = SolidChannel(arg[2]);
  e.message.colour = static_cast<uint32_t>(r << 16 | g << 8 | b);
}

// "~text": small characters above the current position, in the unread colour.
void QueueRuby(Engine& e, std::string_view ruby) {
  const MessageState& m = e.message;
  int c = m.column;
  // At the start of a line with hanging indentation on, the ruby is placed as if at column 2.
  if (c == 0 && e.settings.hangingIndent != 0) c = 2;
  // Integer four fifths of the ruby font size: a setting of 20 gives 16.
  const int size = e.settings.rubyFontSize * 4 / 5;
  const int x0 = c * SceneCell(e, kCellGlyphWidth) / 2 + FaceIndent(e);
  // The ruby sits 12 pixels below the current line's top, raised by rubyOffset.
  const int y = m.line * SceneCell(e, kCellLineHeight) + 12 - e.settings.rubyOffset;
  const uint32_t colour = CellColour(e, kCellUnreadColour);
  // x grows by 5 pixels per byte of the ruby, so 10 for a double-byte character. Skipped blanks
  // still advance p and leave a gap.
  for (size_t p = 0; p < ruby.size(); p += ShiftJisCharLength(ruby, p)) {
    uint32_t code = ShiftJisCharCode(ruby, p);
    if (code == ' ' || code == 0x8140) continue;  // half- and full-width blanks
    QueueSizedGlyph(e, code, size, x0 + 5 * static_cast<int>(p), y, colour);
  }
}

// The event's code is the command's index in commands, so commands may only be appended while
// queued events still refer to them.
void QueueCommand(Engine& e, int kind, std::string text, int a, int b) {
  e.message.commands.push_back({kind, std::move(text), a, b});
  QueueEvent(e, static_cast<int>(e.message.commands.size() - 1), 1);
}

int WaitTagCode(std::string_view arg) {
  // Compared upper-cased, so "u cv" works. Any other argument, none included, gives the plain
  // sound wait.
  std::string a = UpperShiftJis(Trim(arg));
  if (a == "CV") return kEventWaitVoice;
  if (a == "SE") return kEventWaitEffect;
  return kEventWaitSound;
}

void PageBreakTag(Engine& e) {
  // The break event goes into the queue where the tag stands, while the layout moves to the page
  // top at once. An S speed ends at the page break.
  QueueEvent(e, kEventPageBreak, 1);
  StartPageTop(e);
  e.message.speedOverride = 0;
}

// Tags that act on the layout; false when the name is not one of them.
bool LayoutTag(Engine& e, const std::string& name, std::string_view rest,
               const std::vector<std::string_view>& args) {
  MessageState& m = e.message;
  if (name == "S") {
    // An unparsable number gives 0, which clears the override.
    m.speedOverride = Number(args, 0, 0);
  } else if (name == "E") {
    // Out-of-range values are clamped: "E 9" becomes 6.
    m.style = std::clamp(Number(args, 0, 0), 0, 6);
  } else if (name == "F") {
    m.largeMode = std::clamp(Number(args, 0, 0), 0, 3);
  } else if (name == "C") {
    // Takes the raw rest rather than the split arguments; only its first three characters count.
    SetColourTag(e, rest);
  } else if (name == "P") {
    PageBreakTag(e);
  } else {
    return false;
  }
  return true;
}

void EventTag(Engine& e, const std::string& name, std::string_view rest,
              const std::vector<std::string_view>& args) {
  // Tag names that match none of these are dropped without any effect.
  if (name == "U") {
    QueueEvent(e, WaitTagCode(rest), 1);
  } else if (name == "SEOFF") {
    QueueEvent(e, kEventEffectsOff, 1);
  } else if (name == "W") {
    // A negative or unparsable wait becomes 0.
    QueueEvent(e, kEventWait, std::max(0, Number(args, 0, 0)));
  } else if (name == "=") {
    QueueEvent(e, kEventClick, 1);
  } else if (name == "|") {
    QueueEvent(e, kEventBar, 1);
  } else if (name == "CV") {
    QueueCommand(e, kInlineCv, Text(args, 0), 0, 0);
  } else if (name == "SE") {
    QueueCommand(e, kInlineSe, Text(args, 0), 0, 0);
  } else if (name == "MANP") {
    QueueCommand(e, kInlineManp, Text(args, 0), Number(args, 1, 0), 0);
  } else if (name == "BG") {
    QueueCommand(e, kInlineBg, Text(args, 0), Number(args, 1, kDefaultTagEffect), 0);
  } else if (name == "FACE") {
    QueueCommand(e, kInlineFace, Text(args, 0), Number(args, 1, kDefaultTagEffect), 0);
  } else if (name == "SPR") {
    QueueCommand(e, kInlineSpr, Text(args, 0), Number(args, 1, 0),
                 Number(args, 2, kDefaultTagEffect));
  } else if (name == "FLASH" || name == "SHAKE") {
    QueueCommand(e, name == "FLASH" ? kInlineFlash : kInlineShake, "", Number(args, 0, 0),
                 Number(args, 1, 0));
  } else if (name == "NAME") {
    // The whole trimmed rest is the name, so commas stay in it.
    QueueCommand(e, kInlineName, std::string(Trim(rest)), 0, 0);
  }
}

}  // namespace

void ParseTag(Engine& e, std::string_view content) {
  // "~" marks ruby; the rest is passed on untrimmed.
  if (!content.empty() && content.front() == '~') {
    QueueRuby(e, content.substr(1));
    return;
  }
  // The name is everything before the first ASCII space, compared upper-cased. With no space the
  // whole content is the name and rest is empty. Example: "bg room, 2" gives name "BG" and rest
  // "room, 2", so Text(args, 0) is "room" and Number(args, 1) is 2.
  size_t blank = content.find(' ');
  std::string name = UpperShiftJis(content.substr(0, blank));
  std::string_view rest =
      blank == std::string_view::npos ? std::string_view() : content.substr(blank + 1);
  std::vector<std::string_view> args = SplitArgs(rest);
  // Layout tags are tried first, then event tags.
  if (!LayoutTag(e, name, rest, args)) EventTag(e, name, rest, args);
}

}  // namespace vesk
