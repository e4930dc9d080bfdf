/*
 * Turns an input script, one line per input with a frame number and an action, into a list of
 * events sorted by frame, and applies to an InputState the events due by a given frame.
 * ParseInputScript splits each line, checks the frame, hands the action to ParseAction and stops
 * at the first bad line. ApplyInputScript then walks the sorted list through the script's next
 * index, so a script is parsed once and applied with growing frames. File actions touch the file
 * system when applied, not when parsed.
 */
#include "platform/input_script.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/platform.h"
#include "platform/script_text.h"

namespace vesk {
namespace {

// Lookups are linear and compare the whole name, case included.
struct KeyName {
  const char* name;
  int code;
};

// DirectInput key codes, the numbering the engine's keyboard tables use.
constexpr KeyName kKeyNames[] = {
    {"ESCAPE", 0x01},   {"1", 0x02},           {"2", 0x03},         {"3", 0x04},
    {"4", 0x05},        {"5", 0x06},           {"6", 0x07},         {"7", 0x08},
    {"8", 0x09},        {"9", 0x0A},           {"0", 0x0B},         {"MINUS", 0x0C},
    {"EQUALS", 0x0D},   {"BACK", 0x0E},        {"TAB", 0x0F},       {"Q", 0x10},
    {"W", 0x11},        {"E", 0x12},           {"R", 0x13},         {"T", 0x14},
    {"Y", 0x15},        {"U", 0x16},           {"I", 0x17},         {"O", 0x18},
    {"P", 0x19},        {"LBRACKET", 0x1A},    {"RBRACKET", 0x1B},  {"RETURN", 0x1C},
    {"LCONTROL", 0x1D}, {"A", 0x1E},           {"S", 0x1F},         {"D", 0x20},
    {"F", 0x21},        {"G", 0x22},           {"H", 0x23},         {"J", 0x24},
    {"K", 0x25},        {"L", 0x26},           {"SEMICOLON", 0x27}, {"APOSTROPHE", 0x28},
    {"GRAVE", 0x29},    {"LSHIFT", 0x2A},      {"BACKSLASH", 0x2B}, {"Z", 0x2C},
    {"X", 0x2D},        {"C", 0x2E},           {"V", 0x2F},         {"B", 0x30},
    {"N", 0x31},        {"M", 0x32},           {"COMMA", 0x33},     {"PERIOD", 0x34},
    {"SLASH", 0x35},    {"RSHIFT", 0x36},      {"MULTIPLY", 0x37},  {"LMENU", 0x38},
    {"SPACE", 0x39},    {"CAPITAL", 0x3A},     {"F1", 0x3B},        {"F2", 0x3C},
    {"F3", 0x3D},       {"F4", 0x3E},          {"F5", 0x3F},        {"F6", 0x40},
    {"F7", 0x41},       {"F8", 0x42},          {"F9", 0x43},        {"F10", 0x44},
    {"NUMLOCK", 0x45},  {"SCROLL", 0x46},      {"NUMPAD7", 0x47},   {"NUMPAD8", 0x48},
    {"NUMPAD9", 0x49},  {"SUBTRACT", 0x4A},    {"NUMPAD4", 0x4B},   {"NUMPAD5", 0x4C},
    {"NUMPAD6", 0x4D},  {"ADD", 0x4E},         {"NUMPAD1", 0x4F},   {"NUMPAD2", 0x50},
    {"NUMPAD3", 0x51},  {"NUMPAD0", 0x52},     {"DECIMAL", 0x53},   {"F11", 0x57},
    {"F12", 0x58},      {"NUMPADENTER", 0x9C}, {"RCONTROL", 0x9D},  {"DIVIDE", 0xB5},
    {"RMENU", 0xB8},    {"HOME", 0xC7},        {"UP", 0xC8},        {"PRIOR", 0xC9},
    {"LEFT", 0xCB},     {"RIGHT", 0xCD},       {"END", 0xCF},       {"DOWN", 0xD0},
    {"NEXT", 0xD1},     {"INSERT", 0xD2},      {"DELETE", 0xD3},
};

// Bounds that keep every value an event carries, and the frame after a click or a key, inside the
// integers the input state adds them to: a script is outside data, a huge number must be refused.
constexpr int64_t kLastFrame = 0x7FFFFFFF;
// Pointer coordinates beyond ±1048576 and a single wheel line beyond ±65536 are refused, so each
// fits an int when cast.
constexpr int64_t kMaxCoordinate = 1 << 20;
constexpr int64_t kMaxWheelNotches = 1 << 16;
// The pile of unread notches is clamped at ±16777216 when applied.
constexpr int kMaxHeldNotches = 1 << 24;

// The whole word must be a number: "12x", "+5" and an empty word are refused, "-3" is accepted.
bool ParseInt(std::string_view s, int64_t& out) {
  if (s.empty()) return false;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

// Gives at most maxWords words: the first maxWords-1 are split on spaces and tabs, and whatever
// follows becomes one last word with its leading blanks removed. With 3, a line "5 text" followed
// by a quoted "a b" keeps the quoted part whole; a blank line gives no words.
std::vector<std::string_view> SplitWords(std::string_view line, size_t maxWords) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size() && words.size() + 1 < maxWords) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size()) words.push_back(line.substr(i));
  return words;
}

// The values are the bits of the input state's button mask; 0 means unknown.
int ParseButton(std::string_view s) {
  if (s == "left") return 1;
  if (s == "right") return 2;
  if (s == "middle") return 4;
  return 0;
}

int ParseKey(std::string_view s) {
  int64_t code = 0;
  // A word of digits is always read as a code from 0 to 255, and a number outside that range is
  // refused rather than looked up by name: "1" gives code 1, not the code listed for the name "1".
  if (ParseInt(s, code)) return code >= 0 && code < 256 ? static_cast<int>(code) : -1;
  return KeyCodeFromName(s);
}

// Turns one line's action into events; "click" and "key" make a down and an up one frame apart.
bool ParseAction(int64_t frame, const std::vector<std::string_view>& w,
                 std::vector<InputEvent>& out, std::string& error) {
  using K = InputEvent::Kind;
  // w[1] exists because the caller checks for at least two words.
  std::string_view action = w[1];
  // need counts the frame and action words too, so need(3) means one argument; since the caller
  // splits into up to 8 words, extra arguments fail here.
  auto need = [&](size_t n) {
    if (w.size() == n) return true;
    error = "'" + std::string(action) + "' takes " + std::to_string(n - 2) + " argument(s)";
    return false;
  };
  if (action == "move") {
    int64_t x, y;
    if (!need(4)) return false;
    if (!ParseInt(w[2], x) || !ParseInt(w[3], y) || std::abs(x) > kMaxCoordinate ||
        std::abs(y) > kMaxCoordinate) {
      return error = "bad coordinates", false;
    }
    out.push_back({frame, K::kMove, static_cast<int>(x), static_cast<int>(y), {}, {}});
    return true;
  }
  if (action == "press" || action == "release" || action == "click") {
    if (!need(3)) return false;
    int bit = ParseButton(w[2]);
    if (bit == 0) return error = "button must be left, right or middle", false;
    if (action != "release") out.push_back({frame, K::kPress, bit, 0, {}, {}});
    // A click's release lands one frame later: "10 click left" gives a press at 10 and a release
    // at 11.
    if (action != "press")
      out.push_back({frame + (action == "click"), K::kRelease, bit, 0, {}, {}});
    return true;
  }
  if (action == "wheel") {
    int64_t n;
    if (!need(3)) return false;
    if (!ParseInt(w[2], n) || std::abs(n) > kMaxWheelNotches) {
      return error = "bad wheel count", false;
    }
    out.push_back({frame, K::kWheel, static_cast<int>(n), 0, {}, {}});
    return true;
  }
  if (action == "key" || action == "keydown" || action == "keyup") {
    if (!need(3)) return false;
    int code = ParseKey(w[2]);
    if (code < 0) return error = "unknown key '" + std::string(w[2]) + "'", false;
    if (action != "keyup") out.push_back({frame, K::kKeyDown, code, 0, {}, {}});
    if (action != "keydown") out.push_back({frame + (action == "key"), K::kKeyUp, code, 0, {}, {}});
    return true;
  }
  if (action == "drop" || action == "text") {
    if (!need(3)) return false;
    std::string text;
    // The argument is the rest of the line, kept whole by the first split, and must parse as
    // quoted text.
    if (!ParseTextArgument(w[2], text)) return error = "bad quoted text", false;
    out.push_back({frame, action == "drop" ? K::kDrop : K::kText, 0, 0, std::move(text), {}});
    return true;
  }
  if (action == "copy") {
    if (!need(4)) return false;
    // Source and target are single words taken as they stand, without quoting.
    out.push_back({frame, K::kCopyFile, 0, 0, std::string(w[2]), std::string(w[3])});
    return true;
  }
  if (action == "remove") {
    if (!need(3)) return false;
    out.push_back({frame, K::kRemoveFile, 0, 0, std::string(w[2]), {}});
    return true;
  }
  if (action == "close") {
    if (!need(2)) return false;
    out.push_back({frame, K::kClose, 0, 0, {}, {}});
    return true;
  }
  error = "unknown action '" + std::string(action) + "'";
  return false;
}

// Copies over an existing file (so its time stamp is now) or removes one; a failure is left for
// the test to see in what the engine shows.
void ApplyFileEvent(const InputEvent& e) {
  // The error_code overloads report failure without throwing, and the result is ignored.
  std::error_code ec;
  if (e.kind == InputEvent::Kind::kCopyFile) {
    std::filesystem::copy_file(e.text, e.target, std::filesystem::copy_options::overwrite_existing,
                               ec);
  } else {
    std::filesystem::remove(e.text, ec);
  }
}

}  // namespace

int KeyCodeFromName(std::string_view name) {
  for (const auto& k : kKeyNames) {
    if (name == k.name) return k.code;
  }
  return -1;
}

// A code not in the table gives an empty view.
std::string_view KeyNameFromCode(int code) {
  for (const auto& k : kKeyNames) {
    if (code == k.code) return k.name;
  }
  return {};
}

bool ParseInputScript(std::string_view text, InputScript& out, std::string& error) {
  // out is reset first; on error it holds the unsorted events of the lines before the bad one.
  out = {};
  int lineNo = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    ++lineNo;
    // A carriage return at the end of a line is dropped before splitting.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    auto words = SplitWords(line, 3);
    // Blank lines and lines whose first word starts with '#' are skipped; a '#' after the frame is
    // not a comment.
    if (words.empty() || words[0].front() == '#') continue;
    int64_t frame = 0;
    std::string why;
    if (!ParseInt(words[0], frame) || frame < 0 || frame > kLastFrame) {
      why = "frame must be a number from 0 to " + std::to_string(kLastFrame);
    } else if (words.size() < 2) {
      why = "missing action";
    } else {
      // The three-word split keeps the argument of text, drop and remove whole, spaces included;
      // every other action is split again into up to 8 words so each argument is its own word.
      if (words.size() == 3 && words[1] != "text" && words[1] != "drop" && words[1] != "remove") {
        words = SplitWords(line, 8);
      }
      ParseAction(frame, words, out.events, why);
    }
    if (!why.empty()) {
      // Lines are counted from 1, blank and comment lines included.
      error = std::to_string(lineNo) + ": " + why;
      return false;
    }
  }
  // The stable sort keeps same-frame events in line order and moves a click's or key's delayed
  // release among the next frame's events.
  std::stable_sort(out.events.begin(), out.events.end(),
                   [](const InputEvent& x, const InputEvent& y) { return x.frame < y.frame; });
  return true;
}

bool ApplyInputScript(InputScript& script, int64_t frame, InputState& input) {
  using K = InputEvent::Kind;
  bool keepRunning = true;
  // Every event with a frame up to the given one is applied, earlier frames not yet reached
  // included, and next moves past it so each event is applied once.
  for (; script.next < script.events.size() && script.events[script.next].frame <= frame;
       ++script.next) {
    const InputEvent& e = script.events[script.next];
    switch (e.kind) {
      case K::kMove:
        input.pointerX = e.a, input.pointerY = e.b;
        break;
      case K::kPress:
        input.buttons |= e.a;
        break;
      case K::kRelease:
        input.buttons &= ~e.a;
        break;
      case K::kWheel:
        // Notches nobody reads pile up; they stop at a bound instead of overflowing.
        input.wheelNotches = static_cast<int>(std::clamp<int64_t>(
            int64_t(input.wheelNotches) + e.a, -kMaxHeldNotches, kMaxHeldNotches));
        break;
      case K::kKeyDown:
        // Parsed key codes are always 0 to 255.
        input.keys[e.a] = 1;
        break;
      case K::kKeyUp:
        input.keys[e.a] = 0;
        break;
      case K::kDrop:
        input.droppedFiles.push_back(e.text);
        break;
      case K::kText:
        input.typedText += e.text;
        break;
      case K::kClose:
        // A close does not stop the loop: the rest of the due events are still applied and false
        // is returned at the end.
        keepRunning = false;
        break;
      case K::kCopyFile:
      case K::kRemoveFile:
        ApplyFileEvent(e);
        break;
    }
  }
  return keepRunning;
}

}  // namespace vesk
