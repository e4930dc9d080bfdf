/*
 * Turns the lines of the "_system" definition script into a SystemDefinition record. Each
 * non-empty line is upper-cased and wrapped in a DefLine. Its field 0 is then looked up in the
 * ordered kRules table. The first rule whose key matches, exactly or as a prefix, gets the line,
 * and its handler reads numbered fields into the record. ReadSystemDefinition resets the record,
 * reads the script and hands the record to ApplySystemDefinition only when the script was read.
 */
#include "system/system_definition.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "core/engine.h"
#include "core/fields.h"
#include "platform/sjis_chars.h"
#include "startup/definition_script.h"

namespace vesk {
namespace {

// One upper-cased line split at ',' and ':'.
class DefLine {
 public:
  explicit DefLine(std::string line) : line_(std::move(line)) {}
  std::string Text(int n) const { return FieldText(line_, n); }
  // A decimal integer; 0 when the field is empty or not a number. Values are held to +-2^24,
  // far beyond any screen position, so sums of positions and sizes never overflow.
  int Num(int n) const {
    // For example "99999999" becomes 16777216. A number too large for int makes from_chars fail,
    // so it gives 0 rather than the limit.
    constexpr int kLimit = 1 << 24;
    return std::clamp(Parse(n), -kLimit, kLimit);
  }
  // Four consecutive fields from n, in the order x1, y1, x2, y2.
  DefRect Rect(int n) const { return {Num(n), Num(n + 1), Num(n + 2), Num(n + 3)}; }
  DefSize Size(int n) const { return {Num(n), Num(n + 1)}; }
  DefPoint Point(int n) const { return {Num(n), Num(n + 1)}; }

 private:
  // Only spaces are trimmed, and the rest must be a whole number. "12 " gives 12, while "12px" and
  // "+5" give 0, because from_chars accepts no '+'.
  int Parse(int n) const {
    std::string f = Text(n);
    size_t begin = f.find_first_not_of(' ');
    size_t end = f.find_last_not_of(' ');
    // An empty or all-space field returns here, before from_chars sees an empty range.
    if (begin == std::string::npos) return 0;
    int value = 0;
    const char* first = f.data() + begin;
    const char* last = f.data() + end + 1;
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last ? value : 0;
  }

  std::string line_;
};

using Handler = void (*)(SystemDefinition&, const DefLine&, std::string_view key);

// With prefix set, a key only has to start with rule.key. So "VOL_SET" must stay above "VOL_SE" in
// kRules, or its lines would reach the VOL_SE category handler.
struct KeyRule {
  const char* key;
  bool prefix;
  Handler handler;
};

// Field 1 is the button count, field 2 the default step and fields 3-4 the size. Each button then
// takes three fields: x, y and speed. "TEXT_SPD:2:1:40:20:100:50:8:150:50:16" gives buttons at
// (100,50) with speed 8 and at (150,50) with speed 16.
void ReadSpeedButtons(SpeedButtons& s, const DefLine& l) {
  constexpr int kSteps = 5;  // controls 90-94 and 95-99
  const int n = std::clamp(l.Num(1), 0, kSteps);
  s.defined = true;
  s.defaultStep = l.Num(2);
  s.size = l.Size(3);
  // Both vectors are cleared so a repeated key replaces the buttons instead of adding more.
  s.positions.clear();
  s.speeds.clear();
  for (int i = 0; i < n; ++i) {
    s.positions.push_back(l.Point(5 + 3 * i));
    s.speeds.push_back(l.Num(7 + 3 * i));
  }
}

// Fields 1-2 give the position and names start at field 3. The first empty name ends the list.
// After the fallback below, names is never empty.
void ReadSoundTest(SoundTest& t, const DefLine& l, int maxNames, const char* defaultName) {
  t.position = l.Point(1);
  t.names.clear();
  for (int i = 0; i < maxNames; ++i) {
    std::string name = l.Text(3 + i);
    if (name.empty()) break;
    t.names.push_back(name);
  }
  if (t.names.empty()) t.names.push_back(defaultName);
}

// "FLT05" gives filter 5. Keys such as "FLT5" or "FLTX1", and numbers 32-99, change nothing.
// Fields 1-4 are the pattern, screen x, screen y and level.
void ReadFilter(SystemDefinition& d, const DefLine& l, std::string_view key) {
  if (key.size() < 5 || !isdigit(static_cast<unsigned char>(key[3])) ||
      !isdigit(static_cast<unsigned char>(key[4]))) {
    return;
  }
  const int nn = (key[3] - '0') * 10 + (key[4] - '0');
  if (nn >= kVoiceFilterCount) return;
  d.filters[static_cast<size_t>(nn)] = {true, l.Text(1), l.Num(2), l.Num(3), l.Num(4)};
}

// Field 1 picks the knob; outside 0..9 the line is dropped. Slider uses fields 2-3, default level
// 4, mute 5-6, heard 7-8 and button size 9-10.
void ReadKnob(SystemDefinition& d, const DefLine& l) {
  const int k = l.Num(1);
  if (k < 0 || k >= kKnobCount) return;
  VolumeKnob& knob = d.knobs[static_cast<size_t>(k)];
  knob.slider = l.Point(2);
  knob.defaultLevel = l.Num(4) == 0 ? 255 : l.Num(4);
  knob.mute = l.Point(5);
  knob.heard = l.Point(7);
  knob.buttons = l.Size(9);
}

// The category comes from the handler's template argument. An out-of-range knob number leaves the
// category's earlier knob in place.
void ReadKnobOf(SystemDefinition& d, const DefLine& l, int category) {
  const int k = l.Num(1);
  if (k >= 0 && k < kKnobCount) d.knobOf[static_cast<size_t>(category)] = k;
}

// Every range is kept in hoverPictures, but the per-control tables are filled only for its part
// inside 0..kElementCount-1. The int64 sum keeps first + count from overflowing. For first -2 and
// count 5, controls 0, 1 and 2 get the picture. A later range overwrites controls it shares with
// an earlier one.
void ReadHoverRange(SystemDefinition& d, const DefLine& l) {
  HoverPictureRange r{l.Num(1), l.Num(2), l.Num(3), l.Num(4), l.Num(5)};
  d.hoverPictures.push_back(r);
  const int64_t end = std::min<int64_t>(int64_t{r.first} + r.count, kElementCount);
  for (int c = std::max(r.first, 0); c < end; ++c) {
    d.controlHoverPicture[static_cast<size_t>(c)] = r.picture;
    d.controlHoverOffset[static_cast<size_t>(c)] = {r.dx, r.dy};
  }
}

// One instantiation per "SDB_" key; kItem is that key's index in sideMenuItems.
template <int kItem>
void ReadSideItem(SystemDefinition& d, const DefLine& l, std::string_view) {
  d.sideMenuItems[kItem] = l.Rect(1);
}

template <int kCategory>
void ReadCategory(SystemDefinition& d, const DefLine& l, std::string_view) {
  ReadKnobOf(d, l, kCategory);
}

// In the order keys are tested; the first match is used.
constexpr KeyRule kRules[] = {
    {"VOLUME_KNOB", false, [](auto& d, auto& l, auto) { d.barSliders = l.Num(1); }},
    {"TW_SAMPLE_TYPE", false, [](auto& d, auto& l, auto) { d.sampleType = l.Num(1); }},
    {"SAVE_DEL_RECT", false, [](auto& d, auto& l, auto) { d.saveDeleteRect = l.Rect(1); }},
    {"TEXT_SPD", false, [](auto& d, auto& l, auto) { ReadSpeedButtons(d.textSpeed, l); }},
    {"AUTO_SPD", false, [](auto& d, auto& l, auto) { ReadSpeedButtons(d.autoSpeed, l); }},
    {"GAIJI", false, [](auto& d, auto& l, auto) { d.gaiji = l.Text(1); }},
    {"QB_TYPE", false, [](auto& d, auto& l, auto) { d.quickButtonType = l.Num(1); }},
    {"QB_OM_OFS", false, [](auto& d, auto& l, auto) { d.quickButtonHoverOffset = l.Point(1); }},
    {"CFG_OM", false, [](auto& d, auto& l, auto) { ReadHoverRange(d, l); }},
    {"BLOG_DARK", false,
     [](auto& d, auto& l, auto) {
       // Four values, fields 1 to 4.
       for (int i = 0; i < 4; ++i) d.backlogDark[static_cast<size_t>(i)] = l.Num(1 + i);
     }},
    {"BLOG_TYPE", false, [](auto& d, auto& l, auto) { d.backlogType = l.Num(1); }},
    {"BLOG_EXIT", false, [](auto& d, auto& l, auto) { d.backlogExit = l.Rect(1); }},
    {"FILTER_PAGE", false,
     [](auto& d, auto& l, auto) {
       d.filterPage = l.Rect(1);
       // Defining the filter page also turns on the second settings page, which
       // ApplySystemDefinition places as control 89.
       d.secondSettingsPage = true;
     }},
    {"FILTER_BUTTON", false,
     [](auto& d, auto& l, auto) {
       d.filterButtonsDefined = true;
       d.filterButtonSize = l.Size(1);
       d.filterButtonEven = l.Point(3);
       d.filterButtonOdd = l.Point(5);
     }},
    {"FILTER_VOLUME", false,
     [](auto& d, auto& l, auto) {
       d.filterVolumeDefined = true;
       d.filterVolumeSize = l.Size(1);
       d.filterVolumeOffset = l.Point(3);
     }},
    {"FILTER_TEST", false,
     [](auto& d, auto& l, auto) {
       d.filterTestDefined = true;
       d.filterTestSize = l.Size(1);
       d.filterTestOffset = l.Point(3);
     }},
    {"FILTER_REVERSE", false, [](auto& d, auto& l, auto) { d.filterReverse = l.Num(1); }},
    {"FILTER_MATCH", false, [](auto& d, auto& l, auto) { d.filterPrefixMatch = l.Num(1); }},
    {"FLT", true, ReadFilter},
    {"VOL_BAR_SIZE", true, [](auto& d, auto& l, auto) { d.knobBarSize = l.Size(1); }},
    {"VOL_MUTE_SIZE", true, [](auto& d, auto& l, auto) { d.knobMuteSize = l.Size(1); }},
    {"VOL_BTN_SIZE", true, [](auto& d, auto& l, auto) { d.knobButtonSize = l.Size(1); }},
    {"VOL_BTN+", true, [](auto& d, auto& l, auto) { d.knobPlusOffset = l.Point(1); }},
    {"VOL_BTN-", true, [](auto& d, auto& l, auto) { d.knobMinusOffset = l.Point(1); }},
    {"VOL_SET", true, [](auto& d, auto& l, auto) { ReadKnob(d, l); }},
    {"VOL_MASTER", true, ReadCategory<0>},
    {"VOL_BGM", true, ReadCategory<1>},
    {"VOL_CV", true, ReadCategory<2>},
    {"VOL_SE", true, ReadCategory<3>},
    {"VOL_LPSE", true, ReadCategory<4>},
    {"VOL_SYS", true, ReadCategory<5>},
    {"VOL_BGCV", true, ReadCategory<6>},
    {"VOL_TEST_SIZE", true, [](auto& d, auto& l, auto) { d.soundTestSize = l.Size(1); }},
    {"VOL_TEST_CV", true,
     [](auto& d, auto& l, auto) { ReadSoundTest(d.soundTests[kTestVoice], l, 10, "TEST_CV"); }},
    {"VOL_TEST_SE", true,
     [](auto& d, auto& l, auto) { ReadSoundTest(d.soundTests[kTestEffect], l, 1, "TEST_SE"); }},
    {"VOL_TEST_LPSE", true,
     [](auto& d, auto& l, auto) {
       ReadSoundTest(d.soundTests[kTestLoopEffect], l, 1, "TEST_LPSE");
     }},
    {"VOL_TEST_SYS", true,
     [](auto& d, auto& l, auto) { ReadSoundTest(d.soundTests[kTestSystem], l, 1, "TEST_SYS"); }},
    {"VOL_TEST_BGCV", true,
     [](auto& d, auto& l, auto) { ReadSoundTest(d.soundTests[kTestBgVoice], l, 1, "TEST_BGCV"); }},
    {"SIDE_MENU", true, [](auto& d, auto& l, auto) { d.sideMenu = l.Rect(1); }},
    {"SIDE_POS", true, [](auto& d, auto& l, auto) { d.sidePosition = l.Point(1); }},
    {"SDB_CLOSE", true, ReadSideItem<0>},
    {"SDB_END", true, ReadSideItem<1>},
    {"SDB_TITLE", true, ReadSideItem<2>},
    {"SDB_VW_EXIT", true, ReadSideItem<3>},
    {"SDB_CG_EXIT", true, ReadSideItem<4>},
    {"SDB_SAVE", true, ReadSideItem<5>},
    {"SDB_LOAD", true, ReadSideItem<6>},
    {"SDB_QSV", true, ReadSideItem<7>},
    {"SDB_QLD", true, ReadSideItem<8>},
    {"SDB_BLOG", true, ReadSideItem<9>},
    {"SDB_AUTO", true, ReadSideItem<10>},
    {"SDB_SKIP", true, ReadSideItem<11>},
    {"SDB_CFG", true, ReadSideItem<12>},
    {"SDB_WIN", true, ReadSideItem<13>},
    {"SDB_FULL", true, ReadSideItem<14>},
    {"SDB_VFULL", true, ReadSideItem<15>},
    {"SDB_EXPAND", true, ReadSideItem<16>},
};

// substr clips to the key's length, so a key shorter than the rule simply compares unequal.
bool KeyMatches(const KeyRule& rule, std::string_view key) {
  return rule.prefix ? key.substr(0, std::string_view(rule.key).size()) == rule.key
                     : key == rule.key;
}

}  // namespace

void ApplySystemDefinitionLines(SystemDefinition& def, const std::vector<std::string>& lines) {
  for (const std::string& raw : lines) {
    // Empty lines are dropped before upper-casing and field splitting.
    if (raw.empty()) continue;
    DefLine line(UpperShiftJis(raw));
    const std::string key = line.Text(0);
    for (const KeyRule& rule : kRules) {
      if (KeyMatches(rule, key)) {
        // The key is passed so ReadFilter can read the two digits after "FLT". Most handlers
        // assign, so a repeated key keeps its last line; "CFG_OM" lines accumulate instead.
        rule.handler(def, line, key);
        // Only the first matching rule handles a line.
        break;
      }
    }
  }
}

void ReadSystemDefinition(Engine& e) {
  // Reset first so nothing from an earlier read survives. When "_system" is absent, the function
  // returns here and the engine settings are left untouched.
  e.systemDefinition = SystemDefinition{};
  std::vector<std::string> lines;
  if (!ReadDefinitionScript(e, "_system", lines)) return;
  ApplySystemDefinitionLines(e.systemDefinition, lines);
  ApplySystemDefinition(e);
}

}  // namespace vesk
