// Session files: the lines a recording writes and a replay reads (docs/platform.md,
// "Recording a session").
#include <algorithm>
#include <charconv>

#include "platform/input_record.h"
#include "platform/script_text.h"

namespace vesk {
namespace {

using K = InputEvent::Kind;
using SK = SessionEvent::Kind;

// Bit 1 is left and bit 2 is right; any other value is written as middle.
std::string ButtonName(int bit) {
  return bit == 1 ? "left" : bit == 2 ? "right" : "middle";
}

std::string KeyName(int code) {
  std::string_view name = KeyNameFromCode(code);
  // A code that has no name is written as its number.
  return name.empty() ? std::to_string(code) : std::string(name);
}

std::string ScaleText(double scale) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, scale);
  // to_chars gives the shortest text that reads back as the same double; if it fails, the scale is
  // written as 1.
  return ec == std::errc() ? std::string(buf, end) : "1";
}

// An ordinary script event's action and arguments.
std::string ScriptArguments(const InputEvent& e) {
  switch (e.kind) {
    case K::kMove:
      return "move " + std::to_string(e.a) + " " + std::to_string(e.b);
    case K::kPress:
      return "press " + ButtonName(e.a);
    case K::kRelease:
      return "release " + ButtonName(e.a);
    case K::kWheel:
      return "wheel " + std::to_string(e.a);
    case K::kKeyDown:
      return "keydown " + KeyName(e.a);
    case K::kKeyUp:
      return "keyup " + KeyName(e.a);
    case K::kDrop:
      // Texts are quoted, so spaces inside them survive being split into words on reading.
      return "drop " + QuoteTextArgument(e.text);
    case K::kText:
      return "text " + QuoteTextArgument(e.text);
    case K::kClose:
      return "close";
    case K::kCopyFile:
      return "copy " + e.text + " " + e.target;
    case K::kRemoveFile:
      return "remove " + e.text;
  }
  return {};
}

std::string Arguments(const SessionEvent& e) {
  switch (e.kind) {
    case SK::kScript:
      return ScriptArguments(e.input);
    case SK::kCompose:
      return "compose " + QuoteTextArgument(e.text);
    case SK::kFocus:
      return e.focused ? "focus on" : "focus off";
    case SK::kMenu:
      return "menu " + QuoteTextArgument(e.text);
    case SK::kWindowScale:
      return "scale " + ScaleText(e.scale);
  }
  return {};
}

// The words are views into `line`, which Rest relies on to measure where the second word ends.
// Runs of spaces and tabs separate words, and no empty word is kept.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// The line after its first two words.
std::string_view Rest(std::string_view line, const std::vector<std::string_view>& w) {
  // This needs at least two words. Example: for "12 menu  \"File\"" the rest is "\"File\"", and
  // its leading blanks are dropped.
  std::string_view rest = line.substr(size_t(w[1].data() + w[1].size() - line.data()));
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  return rest;
}

std::vector<std::string_view> SplitMode(std::string_view mode) {
  std::vector<std::string_view> parts;
  // Stops after four parts, so a mode with too many 'x' separators still comes back with a count
  // other than three and is rejected. Example: "640x480x16" gives 640, 480 and 16.
  for (size_t at = 0; parts.size() < 4;) {
    const size_t x = mode.find('x', at);
    parts.push_back(mode.substr(at, x == std::string_view::npos ? x : x - at));
    if (x == std::string_view::npos) break;
    at = x + 1;
  }
  return parts;
}

bool Number(std::string_view s, int64_t& out, int64_t limit) {
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The whole of `s` must be digits. A leading '-' parses but fails the range check, and a '+' is
  // refused by from_chars.
  return !s.empty() && ec == std::errc() && ptr == s.data() + s.size() && out >= 0 && out <= limit;
}

// Reads one line at a time into `out`. `frame` is the current line's frame, and `pump` is the
// number from the last "pump" line, which was read in frame `pumpFrame`.
struct LineParser {
  RecordedSession& out;
  int64_t frame = 0;
  int pump = 0;
  int64_t pumpFrame = -1;
  std::string error{};

  bool Fail(std::string why) {
    error = std::move(why);
    // Returns false so that a check can end in `|| Fail(...)`. Every false return from this parser
    // comes through here and sets `error`.
    return false;
  }

  bool Count(std::string_view s, int64_t& n, int64_t limit) {
    return Number(s, n, limit) || Fail("bad number '" + std::string(s) + "'");
  }

  void Add(SessionEvent e) {
    e.frame = frame;
    // A pump number only holds for events in the frame of its "pump" line. Example: after "5 pump
    // 2", "5 focus on" gets pump 2, but "6 focus off" gets 0.
    e.pump = pumpFrame == frame ? pump : 0;
    out.events.push_back(std::move(e));
  }

  bool Pump(std::string_view arg) {
    int64_t n = 0;
    // "start" stands for pump 0.
    if (arg != "start" && !Count(arg, n, 1 << 20)) return false;
    pumpFrame = frame;
    pump = static_cast<int>(n);
    return true;
  }

  bool Sound(const std::vector<std::string_view>& w) {
    int64_t handle = 0;
    int64_t query = 0;
    if (w.size() != 4 && w.size() != 5) return Fail("'sound' takes HANDLE playing|stopped [N]");
    if (w[3] != "playing" && w[3] != "stopped") return Fail("a sound is playing or stopped");
    // N is the question's index within the frame and defaults to 0.
    if (!Count(w[2], handle, INT32_MAX) || (w.size() == 5 && !Count(w[4], query, 1 << 30))) {
      return false;
    }
    out.sounds.push_back({frame, int(handle), int(query), w[3] == "playing"});
    return true;
  }

  bool Cursor(const std::vector<std::string_view>& w) {
    int64_t handle = 0;
    int64_t position = 0;
    int64_t query = 0;
    if (w.size() != 4 && w.size() != 5) return Fail("'cursor' takes HANDLE FRAMES [N]");
    if (!Count(w[2], handle, INT32_MAX) || !Count(w[3], position, INT64_MAX / 2) ||
        (w.size() == 5 && !Count(w[4], query, 1 << 30))) {
      return false;
    }
    out.cursors.push_back({frame, int(handle), int(query), position});
    return true;
  }

  bool NewSound(const std::vector<std::string_view>& w) {
    int64_t handle = 0;
    if (w.size() != 3) return Fail("'new' takes HANDLE");
    if (!Count(w[2], handle, INT32_MAX)) return false;
    out.newHandles.push_back(int(handle));
    return true;
  }

  bool Clock(const std::vector<std::string_view>& w) {
    int64_t ms = 0;
    // Each reading becomes its own entry at the same frame, kept in line order. The line needs at
    // least one reading.
    for (size_t i = 2; i < w.size(); ++i) {
      if (!Count(w[i], ms, INT64_MAX / 2)) return false;
      out.clock.push_back({frame, ms});
    }
    return w.size() > 2 || Fail("'clock' takes readings");
  }

  bool Screen(const std::vector<std::string_view>& w) {
    int64_t v[3] = {};
    if (w[1] == "refresh") {
      // The refresh rate must be from 0 to 1000 Hz.
      if (w.size() != 3 || !Count(w[2], v[0], 1000)) return Fail("'refresh' takes HZ");
      out.refreshHz = int(v[0]);
      return true;
    }
    if (w.size() != 5) return Fail("'desktop' takes WIDTH HEIGHT WORK_AREA_HEIGHT");
    for (int i = 0; i < 3; ++i) {
      if (!Count(w[2 + i], v[i], 1 << 16)) return false;
    }
    out.desktopWidth = int(v[0]), out.desktopHeight = int(v[1]), out.workAreaHeight = int(v[2]);
    return true;
  }

  // "modes WxHxBITS ...": the display modes, "display accepted|refused": one display setting.
  bool Display(const std::vector<std::string_view>& w) {
    if (w[1] == "display") {
      if (w.size() != 3 || (w[2] != "accepted" && w[2] != "refused")) {
        return Fail("a display setting is accepted or refused");
      }
      // Each "display" line adds one answer, so answers are kept in file order.
      out.displayAnswers.push_back(w[2] == "accepted");
      return true;
    }
    // A later "modes" line replaces the list. A "modes" line with no modes still marks the modes
    // as recorded, and the list is then empty.
    out.modesRecorded = true;
    out.modes.clear();
    for (size_t i = 2; i < w.size(); ++i) {
      DisplayMode m;
      const auto parts = SplitMode(w[i]);
      int64_t v[3] = {};
      if (parts.size() != 3) return Fail("a display mode is WIDTHxHEIGHTxBITS");
      for (int k = 0; k < 3; ++k) {
        if (!Count(parts[k], v[k], 1 << 16)) return false;
      }
      m.width = int(v[0]), m.height = int(v[1]), m.bits = int(v[2]);
      out.modes.push_back(m);
    }
    return true;
  }

  bool WindowOnly(std::string_view line, const std::vector<std::string_view>& w) {
    SessionEvent e;
    const std::string_view action = w[1];
    if (action == "focus") {
      if (w.size() != 3 || (w[2] != "on" && w[2] != "off")) return Fail("focus is on or off");
      e.kind = SK::kFocus, e.focused = w[2] == "on";
    } else if (action == "scale") {
      auto [ptr, ec] = std::from_chars(w.back().data(), w.back().data() + w.back().size(), e.scale);
      if (w.size() != 3 || ec != std::errc() || ptr != w[2].data() + w[2].size() ||
          !(e.scale > 0 && e.scale <= 64)) {
        return Fail("scale is a number above 0, at most 64");
      }
      e.kind = SK::kWindowScale;
    } else {
      e.kind = action == "menu" ? SK::kMenu : SK::kCompose;
      // The text starts after the action word and must be one quoted argument.
      if (w.size() < 3 || !ParseTextArgument(Rest(line, w), e.text)) return Fail("bad text");
    }
    Add(std::move(e));
    return true;
  }

  // An ordinary script line, read by the script parser.
  bool Script(std::string_view line) {
    InputScript one;
    std::string why;
    // The message drops the script parser's own first word, which is everything up to its first
    // space.
    if (!ParseInputScript(line, one, why)) return Fail(why.substr(why.find(' ') + 1));
    for (const InputEvent& input : one.events) {
      SessionEvent e;
      e.input = input;
      Add(std::move(e));
      // A script event keeps the frame its own parser read, and the pump it got from Add.
      out.events.back().frame = input.frame;
    }
    return true;
  }

  bool Line(std::string_view line, const std::vector<std::string_view>& w) {
    const std::string_view a = w[1];
    if (a == "recorded") return w.size() == 2 || Fail("'recorded' takes no argument");
    if (a == "end") {
      // When several "end" lines appear, the earliest frame wins.
      out.endFrame = out.endFrame < 0 ? frame : std::min(out.endFrame, frame);
      return w.size() == 2 || Fail("'end' takes no argument");
    }
    if (a == "pump") return w.size() == 3 ? Pump(w[2]) : Fail("'pump' takes N or start");
    if (a == "clock") return Clock(w);
    if (a == "sound") return Sound(w);
    if (a == "cursor") return Cursor(w);
    if (a == "new") return NewSound(w);
    if (a == "refresh" || a == "desktop") return Screen(w);
    if (a == "modes" || a == "display") return Display(w);
    if (a == "focus" || a == "scale" || a == "menu" || a == "compose") return WindowOnly(line, w);
    // Any action not listed above is taken as an ordinary script line.
    return Script(line);
  }
};

template <typename T>
void SortByFrame(std::vector<T>& v) {
  // A stable sort keeps entries of the same frame in file order, so clock readings and numbered
  // questions stay in order.
  std::stable_sort(v.begin(), v.end(), [](const T& x, const T& y) { return x.frame < y.frame; });
}

}  // namespace

std::string FormatSessionEvent(const SessionEvent& e) {
  // A script event prints the frame held in its input, and every other event prints its own frame.
  return std::to_string(e.kind == SK::kScript ? e.input.frame : e.frame) + " " + Arguments(e);
}

bool IsRecordedSession(std::string_view text) {
  while (!text.empty() && text.front() == '#') {
    const size_t end = text.find('\n');
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  }
  // After the leading '#' lines, the first line must be kSessionMark exactly, followed by nothing,
  // '\n' or '\r'.
  return text.substr(0, sizeof kSessionMark - 1) == kSessionMark &&
         (text.size() == sizeof kSessionMark - 1 || text[sizeof kSessionMark - 1] == '\n' ||
          text[sizeof kSessionMark - 1] == '\r');
}

bool ParseRecordedSession(std::string_view text, RecordedSession& out, std::string& error) {
  // Any earlier content of `out` is discarded, even when parsing fails.
  out = {};
  LineParser parser{out};
  for (int lineNo = 1; !text.empty(); ++lineNo) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    // The '\r' is dropped so that files with CRLF line ends read the same.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const auto words = Words(line);
    // Blank lines and lines whose first word starts with '#' are skipped, but they still count for
    // line numbers.
    if (words.empty() || words[0].front() == '#') continue;
    if (!Number(words[0], parser.frame, 0x7FFFFFFF)) {
      parser.error = "frame must be a number from 0 to 2147483647";
    } else if (words.size() < 2) {
      parser.error = "missing action";
    } else {
      // The result is read from parser.error rather than from the return value.
      parser.Line(line, words);
    }
    if (!parser.error.empty()) {
      // Parsing stops at the first bad line. Example message: "7: focus is on or off".
      error = std::to_string(lineNo) + ": " + parser.error;
      return false;
    }
  }
  // An edited file may list a frame's pumps out of order.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const SessionEvent& x, const SessionEvent& y) {
                     // Ties keep file order, so events of one pump stay in the order they were
                     // written.
                     return x.frame != y.frame ? x.frame < y.frame : x.pump < y.pump;
                   });
  SortByFrame(out.clock);
  SortByFrame(out.sounds);
  SortByFrame(out.cursors);
  return true;
}

}  // namespace vesk
