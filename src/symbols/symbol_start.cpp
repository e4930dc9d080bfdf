// Starting and ending a definition: finding it in "_object" (or "_manpu"), reading its picture,
// type, sound, table and chain lines and compiling its commands into the slot's program.
#include <algorithm>
#include <string>
#include <vector>

#include "archive/archives.h"
#include "core/engine.h"
#include "core/fields.h"
#include "platform/sjis_chars.h"
#include "script/report_script_error.h"
#include "startup/definition_script.h"
#include "symbols/symbol_compile.h"
#include "symbols/symbol_internal.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

constexpr int kSettingInstantEffects = 62;  // G62: effects shown at once

// substr clamps to the line's length, so a line shorter than the word compares false without
// throwing.
bool StartsWith(std::string_view line, std::string_view word) {
  return line.substr(0, word.size()) == word;
}

std::string Trimmed(std::string_view s) {
  // Only spaces are trimmed; an empty or all-space string gives an empty string.
  const size_t begin = s.find_first_not_of(' ');
  if (begin == std::string_view::npos) return {};
  return std::string(s.substr(begin, s.find_last_not_of(' ') - begin + 1));
}

// The lines of the definition file, upper-cased and without tabs.
bool ReadSymbolFile(Engine& e, std::vector<std::string>& lines) {
  // The "_object" file is read when LoadScriptEntry finds "_OBJECT", else "_manpu".
  const char* name = LoadScriptEntry(e, "_OBJECT") ? "_object" : "_manpu";
  if (!ReadDefinitionScript(e, name, lines)) return false;
  for (std::string& line : lines) {
    line.erase(std::remove(line.begin(), line.end(), '\t'), line.end());
    // Upper-casing lets headers, keywords and names match the upper-cased name StartSymbol looks
    // for.
    line = UpperShiftJis(line);
  }
  return true;
}

// The lines of the definition headed ":NAME" (or ":$NAME" when `alternative` and there is one),
// without empty and "@END" lines.
bool FindDefinition(const std::vector<std::string>& lines, const std::string& name,
                    bool alternative, std::vector<std::string>& block) {
  // ":$NAME" comes first, so with `alternative` it wins when both headers exist; without it that
  // header is skipped.
  for (const std::string& header : {":$" + name, ":" + name}) {
    if (!alternative && header[1] == '$') continue;
    auto it = std::find(lines.begin(), lines.end(), header);
    if (it == lines.end()) continue;
    block.clear();
    // The block runs to the next header line (one starting with ':') or the end of the file; empty
    // lines do not end it.
    for (++it; it != lines.end() && (it->empty() || (*it)[0] != ':'); ++it) {
      if (!it->empty() && *it != "@END") block.push_back(*it);
    }
    return true;
  }
  return false;
}

// The words of a TYPE: line.
std::vector<std::string> TypeWords(std::string_view line) {
  std::vector<std::string> words;
  std::string word;
  // substr(5) skips "TYPE:"; callers pass only lines starting with it.
  for (char c : line.substr(5)) {
    // Commas, colons and spaces all separate words, and runs of them make no empty words.
    if (c == ',' || c == ':' || c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

bool Continues(const std::vector<std::string>& block) {
  for (const std::string& line : block) {
    if (!StartsWith(line, "TYPE:")) continue;
    const std::vector<std::string> words = TypeWords(line);
    // CONT is found before any line is read, so the slot can be reset or kept before the
    // definition changes anything.
    if (std::find(words.begin(), words.end(), "CONT") != words.end()) return true;
  }
  return false;
}

// Everything a definition sets up afresh unless it continues the previous one (CONT).
void ResetSlot(Engine& e, SymbolSlot& s) {
  FreeSymbolFrames(e, s);
  StopSymbolShake(e, s);
  // A default slot replaces every field, registers, tables and sub-layers included; only current
  // carries over. The frames are freed first so their handles are released before the vector goes.
  SymbolSlot fresh;
  fresh.current = s.current;
  s = std::move(fresh);
}

// Where the slot's character is, for the FACE and TOP anchors: the centre of its face part (the
// first part of its sprite set; the body's centre for a plain picture) or the top centre of its
// body.
void AnchorAtCharacter(const Engine& e, SymbolSlot& s, int slot, bool face) {
  const SpriteSlot& c = e.graphics.sprites[static_cast<size_t>(slot)];
  // With no parts the anchor is left as it was.
  if (c.partCount == 0) return;
  s.anchorX = c.centreX;
  s.anchorY = face ? c.centreY : c.top;
  const int part = c.cache[1];
  // Without a second part or its cache entry, FACE keeps the body's centre; TOP always uses the
  // body's top.
  if (!face || c.partCount < 2 || part < 0) return;
  const ImageCacheEntry& entry = e.graphics.parts[static_cast<size_t>(part)];
  // A body at left 100 with partX[1] 20 and a part 60 wide gives anchorX 150.
  s.anchorX = c.left + c.partX[1] + entry.width / 2;
  s.anchorY = c.top + c.partY[1] + entry.height / 2;
}

class DefinitionReader {
 public:
  DefinitionReader(Engine& e, int slot)
      : e_(e), slot_(slot), s_(e.symbols.slots[static_cast<size_t>(slot)]) {}

  void Read(const std::vector<std::string>& block) {
    for (const std::string& line : block) {
      // A line that is not accepted is reported and reading goes on; the program is compiled once,
      // after all lines.
      if (!ReadLine(line)) ReportSymbolError(e_, line);
    }
    s_.program = compiler_.Finish();
  }

 private:
  bool ReadLine(const std::string& line) {
    if (StartsWith(line, "GRA_C:")) return AddNumbered(line);
    if (StartsWith(line, "GRA_S:")) return AddSheet(line);
    if (StartsWith(line, "GRA:")) return AddListed(line);
    if (StartsWith(line, "TYPE:")) return ReadType(line);
    if (StartsWith(line, "SE:")) return ReadSounds(line);
    // "TABLE" has no colon because the table number and form letter follow the word.
    if (StartsWith(line, "TABLE")) return ReadTable(line);
    if (StartsWith(line, "CHAIN:")) {
      s_.chain = Trimmed(FieldText(line, 1));
      return true;
    }
    // line[0] exists because FindDefinition drops empty lines.
    if (line[0] == '#') return compiler_.AddSubLayerLine(line);
    return compiler_.AddCommandLine(line);
  }

  // A picture line after a TYPE: line (without CONT) replaces the pictures.
  void AddFrame(SymbolFrame frame) {
    // Only the first picture line after such a TYPE: line clears, so the picture lines that follow
    // add up.
    if (clearPictures_) {
      FreeSymbolFrames(e_, s_);
      clearPictures_ = false;
    }
    // Pictures beyond the limit are dropped without a report.
    if (static_cast<int>(s_.frames.size()) < kSymbolFrameLimit) s_.frames.push_back(frame);
  }

  // "GRA_C:NAME,count": NAME1 ... NAMEcount, with 2 digits past 9 frames and 3 past 99.
  bool AddNumbered(const std::string& line) {
    const std::string name = Trimmed(FieldText(line, 1));
    const int count = std::clamp(FieldNumber(line, 2), 0, kSymbolFrameLimit);
    // The width comes from the count: a count of 12 gives NAME01 to NAME12, a count of 5 gives
    // NAME1 to NAME5.
    const int digits = count > 99 ? 3 : count > 9 ? 2 : 1;
    for (int i = 1; i <= count; ++i) {
      std::string number = std::to_string(i);
      number.insert(0, static_cast<size_t>(digits) - std::min<size_t>(number.size(), digits), '0');
      AddFrame({.name = name + number});
    }
    return !name.empty();
  }

  bool AddSheet(const std::string& line) {
    const std::string name = Trimmed(FieldText(line, 1));
    const int columns = FieldNumber(line, 2), rows = FieldNumber(line, 3);
    if (name.empty() || columns < 1 || rows < 1 || columns > kSymbolFrameLimit ||
        rows > kSymbolFrameLimit) {
      return false;
    }
    // A sheet of 4 columns and 3 rows gives 12 frames, cells 0 to 11 row by row.
    const int count = std::min(columns * rows, kSymbolFrameLimit);
    for (int i = 0; i < count; ++i) {
      AddFrame({.name = name, .cell = i, .columns = columns, .rows = rows});
    }
    return true;
  }

  bool AddListed(const std::string& line) {
    for (int f = 1; f <= kSymbolFrameLimit; ++f) {
      const std::string field = FieldTextOrEnd(line, f);
      // FieldTextOrEnd marks the end of the fields with "_EOL_", so an empty field in between
      // still adds a frame.
      if (field == "_EOL_") break;
      AddFrame({.name = Trimmed(field)});
    }
    return true;
  }

  bool ReadType(const std::string& line) {
    bool ok = true, cont = false;
    for (const std::string& w : TypeWords(line)) {
      // Words apply in order, so a FACE or TOP after ABS sets the anchor again.
      if (w == "ABS") {
        s_.anchorX = s_.anchorY = 0;
      } else if (w == "ABS2") {
        s_.absolute = true;
      } else if (w == "FACE" || w == "TOP") {
        AnchorAtCharacter(e_, s_, slot_, w == "FACE");
      } else if (w == "BACK") {
        s_.layer = 0;
      } else if (w == "DEVOTE" || w == "CLICK") {
        s_.pause = w == "DEVOTE" ? 1 : 2;
      } else if (w == "CONT") {
        cont = true;
      } else if (w == "OFF_MEM") {
        s_.onDemand = true;
      } else {
        ok = false;
      }
    }
    // Every TYPE: line sets the flag afresh, so the last one decides whether the next picture line
    // clears.
    clearPictures_ = !cont;
    return ok;
  }

  bool ReadSounds(const std::string& line) {
    s_.sounds.clear();
    for (int f = 1; f <= kSymbolSoundLimit; ++f) {
      const std::string name = Trimmed(FieldText(line, f));
      if (!name.empty()) s_.sounds.push_back(name);
    }
    return true;
  }

  // "TABLEtR,v1,v2,...": table t (0 without a digit); R runs the values back again, S stays on
  // the last one.
  bool ReadTable(const std::string& line) {
    const std::string headText = Trimmed(FieldText(line, 0));
    std::string_view head = std::string_view(headText).substr(5);
    int t = 0;
    if (!head.empty() && head[0] >= '0' && head[0] <= '9') {
      t = head[0] - '0';
      head.remove_prefix(1);
    }
    const char form = head.empty() ? ' ' : head[0];
    // After the optional digit only one letter, R or S, may follow.
    if (head.size() > 1 || (form != ' ' && form != 'R' && form != 'S')) return false;
    SymbolTable& table = s_.tables[static_cast<size_t>(t)];
    // The table starts empty, with index and restart 0.
    table = SymbolTable{};
    for (int f = 1; table.length < kSymbolTableLimit; ++f) {
      const std::string field = FieldTextOrEnd(line, f);
      if (field == "_EOL_") break;
      table.values[static_cast<size_t>(table.length++)] = ParseNumber(field);
    }
    const int n = table.length;
    // R mirrors the inner values back: 1, 2, 3, 4 becomes 1, 2, 3, 4, 3, 2, so cycling runs up and
    // down without repeating the ends.
    for (int i = n - 2; form == 'R' && i >= 1 && table.length < kSymbolTableLimit; --i) {
      table.values[static_cast<size_t>(table.length++)] = table.values[static_cast<size_t>(i)];
    }
    // S puts the restart on the last value so reading stays there; an empty table keeps 0.
    if (form == 'S') table.restart = std::max(table.length - 1, 0);
    return true;
  }

  Engine& e_;
  int slot_;
  SymbolSlot& s_;
  SymbolCompiler compiler_;
  bool clearPictures_ = false;
};

bool WantsAlternative(const Engine& e) {
  // Skip mode or setting G62 chooses the ":$" definition when the file has one.
  return e.game.skipMode != 0 || e.vars.settings[kSettingInstantEffects] != 0;
}

// Runs the program at once while it holds the script, ignoring its waits.
void RunThrough(Engine& e, int slot) {
  const SymbolSlot& s = e.symbols.slots[static_cast<size_t>(slot)];
  // Runs only while the slot holds the script and is running, stopping at a finish or end command
  // or after 1000 commands.
  for (int n = 0; n < 1000 && s.pause != 0 && s.state == 1; ++n) RunSymbolCommand(e, slot);
}

}  // namespace

void StartSymbolDefinition(Engine& e, int slot, const std::string& name,
                           const std::vector<std::string>& block) {
  SymbolSlot& s = e.symbols.slots[static_cast<size_t>(slot)];
  // CONT is decided from the new block, before the reset it controls.
  const bool cont = Continues(block);
  if (!cont) ResetSlot(e, s);
  s.current = name;
  s.program.clear();
  // These are cleared even with CONT, so each definition must state OFF_MEM, CHAIN and its pause
  // again.
  s.onDemand = false;
  s.chain.clear();
  s.pause = 0;
  DefinitionReader(e, slot).Read(block);
  // Execution starts over at the new program, with no loops or wait left from the old one.
  s.pc = 0;
  s.loops = {};
  s.wait = 0;
  s.state = 1;
  // With CONT, shown keeps the name of the definition being continued.
  if (!cont) s.shown = name;
  // With OFF_MEM, frames are left for drawing to load one at a time.
  if (!s.onDemand) LoadSymbolFrames(e, s);
  NoteSymbolPause(e);
}

void ReportSymbolError(Engine& e, std::string_view line) {
  // "漫符エラー:" (emotion symbol error) + the line
  std::string text = "\x96\x9f\x95\x84\x83\x47\x83\x89\x81\x5b:";
  text.append(line);
  ReportScriptError(e, ScriptErrorKind::kRun, text);
}

void StartSymbol(Engine& e, std::string_view nameText, int slot, bool completeNow) {
  if (slot < 0 || slot >= kSymbolSlots) {
    ReportSymbolError(e, std::string(nameText) + " (slot " + std::to_string(slot) + ")");
    return;
  }
  SymbolSlot& s = e.symbols.slots[static_cast<size_t>(slot)];
  const std::string name = UpperShiftJis(Trimmed(nameText));
  if (name.empty()) {
    // An empty name ends the playing definition through EndSymbol, which still starts its chain.
    if (!s.current.empty()) EndSymbol(e, slot);
    return;
  }
  // A definition already playing under this name is not restarted.
  if (name == s.current) return;
  std::vector<std::string> lines, block;
  if (!ReadSymbolFile(e, lines)) return;
  if (!FindDefinition(lines, name, WantsAlternative(e), block)) {
    ReportSymbolError(e, ":" + name + " (no such definition)");
    return;
  }
  StartSymbolDefinition(e, slot, name, block);
  if (completeNow) RunThrough(e, slot);
}

void StartSymbolAt(Engine& e, std::string_view name, int slot, int x, int y) {
  StartSymbol(e, name, slot, false);
  if (slot < 0 || slot >= kSymbolSlots) return;
  SymbolSlot& s = e.symbols.slots[static_cast<size_t>(slot)];
  // The position is set only if the slot now plays this name, so a failed start leaves the anchor
  // alone.
  if (s.state == 0 || s.current != UpperShiftJis(Trimmed(name))) return;
  s.anchorX = x;
  s.anchorY = y;
}

void EndSymbol(Engine& e, int slot) {
  if (slot >= 0 && slot < kSymbolSlots) {
    FinishSymbolSlot(e, slot, true);
    return;
  }
  // -1 ends every slot; other out-of-range numbers do nothing. Chains are cleared and chain is
  // false, so no slot starts another.
  if (slot != -1) return;
  for (int i = 0; i < kSymbolSlots; ++i) {
    e.symbols.slots[static_cast<size_t>(i)].chain.clear();
    FinishSymbolSlot(e, i, false);
  }
}

}  // namespace vesk
