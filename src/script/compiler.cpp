/*
 * Compiles a script's source lines into a CompiledScript, one record per code line. Each line
 * first has its definitions applied, gets a pause record if the previous text line asked for one,
 * and is then trimmed and dispatched on its first character. Braces open and close OpenBlock
 * entries, whose placeholder words are patched when the block closes. Once a #RULE header appears,
 * every remaining line is stored as a plain string instead. After the last line, unclosed blocks
 * are reported, a final 0 byte ends the code, and unresolved choice references are refused.
 */
#include "script/compiler.h"

#include "script/compiler_messages.h"
#include "script/compiler_state.h"
#include "script/compiler_text.h"

namespace vesk {
namespace {

constexpr std::string_view kBullet = "\x81\x9c";        // ●
constexpr std::string_view kOpenBracket = "\x81\x79";   // 【
constexpr std::string_view kCloseBracket = "\x81\x7a";  // 】
constexpr std::string_view kYen = "\x81\x8f";           // ￥
constexpr std::string_view kFullDollar = "\x81\x90";    // ＄
constexpr uint8_t kFullDigitZero = 0x4F;                // second byte of ０ (0x82 0x4F)
constexpr size_t kMaxSourceLines = 0xFFFF;              // line numbers are 16-bit

enum class DataKind { kCode, kRules, kRulesKeepCase, kDictionary };

// Data-section headers switch the rest of the file into a plain string list.
DataKind DataHeaderKind(std::string_view line) {
  for (std::string_view h : {"#RULE_SPR2", "#RULE_BG2", "#RULE_SPR", "#RULE_BG", "#RULE_MAP_OLD",
                             "#RULE_ETC", "#RULE_VIEWER"}) {
    if (line == h) return DataKind::kRules;
  }
  if (line == "#RULE_ETC2") return DataKind::kRulesKeepCase;
  if (line == "#RULE_DIC") return DataKind::kDictionary;
  return DataKind::kCode;
}

void DataLine(CompileState& st, std::string_view line, DataKind kind) {
  // A dictionary keeps its empty lines as empty strings. Rule lists drop empty lines and lines
  // starting with ';'.
  if (kind == DataKind::kDictionary && line.empty()) {
    AppendString(st, "");
    return;
  }
  if (line.empty() || line[0] == ';') return;
  std::string s = kind == DataKind::kRulesKeepCase ? std::string(line) : UpperShiftJis(line);
  s = DeleteByte(s, '\t');
  s = std::string(CutComments(s));
  if (!s.empty()) AppendString(st, s);
}

std::string ApplyDefines(const CompileState& st, std::string line) {
  // Globals are applied first, then locals in the order defined. Each name replaces only its first
  // occurrence, and a replacement may itself contain a later name. For example, with A→B then B→C,
  // the line "A" becomes "B" and then "C".
  for (const auto* list : {&st.globals, &st.locals}) {
    for (const DefinePair& d : *list) {
      if (d.name.empty()) continue;
      const size_t at = line.find(d.name);
      if (at != std::string::npos) line.replace(at, d.name.size(), d.replacement);
    }
  }
  return line;
}

void Label(CompileState& st, std::string_view text) {
  const std::string name = UpperShiftJis(text.substr(1));
  auto& names = st.out.labelNames;
  // A repeated name still gets a label record with the earlier index, but no second position is
  // stored, so the index keeps the first definition's position.
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) {
      Report(st, kMsgDuplicateLabel + name);
      EmitByte(st, 7);
      EmitByte(st, static_cast<int>(i));
      return;
    }
  }
  if (names.size() >= kLabelLimit) {
    // A label that cannot be stored would make every jump to it fail at run time.
    Refuse(st, kMsgTooManyLabels + name);
    EmitByte(st, 0);
    return;
  }
  EmitByte(st, 7);
  EmitByte(st, static_cast<int>(names.size()));
  names.push_back(name);
  st.out.labelPositions.push_back(static_cast<uint16_t>(st.recordStart + 5));
}

void BlockOpen(CompileState& st, std::string_view text) {
  // The block kind comes from what IF, ELSE or LOOP left at this level. The word after opcode 8
  // and the kind is a placeholder that BlockClose overwrites with the code size reached after
  // writing its own target word.
  if (st.level >= kMaxOpenBlocks) {
    Report(st, kMsgNestTooDeep + std::string(text));
    return EmitByte(st, 0);
  }
  OpenBlock& b = st.open[st.level];
  b.kind = st.levelKind[st.level];
  b.loopPos = st.levelLoopPos[st.level];
  EmitByte(st, 8);
  EmitByte(st, b.kind);
  b.slotPos = st.out.code.size();
  EmitWord(st, 0);
  b.afterOpen = st.out.code.size();
  ++st.level;
}

void BlockClose(CompileState& st, std::string_view text) {
  if (st.level == 0) {
    Report(st, kMsgBadBlocks + std::string(text));
    return EmitByte(st, 0);
  }
  const OpenBlock& b = st.open[--st.level];
  EmitByte(st, 9);
  EmitByte(st, b.kind);
  // A loop's target is the LOOP record's start. Any other block's target is the position just
  // after its opening placeholder.
  EmitWord(st, static_cast<int>(b.kind == kBlockLoop ? b.loopPos : b.afterOpen));
  PatchWord(st, b.slotPos, st.out.code.size());
}

void Option(CompileState& st, std::string_view text) {
  // "<text" gives the text and an always-true condition. "<(cond)text" gives the text after ')'
  // and then the condition. "<()text" writes a 255 byte in place of a condition. With no ')', the
  // whole rest becomes the condition and the text is empty.
  std::string_view rest = text.substr(1);
  EmitByte(st, 10);
  if (!rest.starts_with('(')) {
    EmitString(st, rest, false);
    return EmitAlwaysTrue(st);
  }
  const size_t close = rest.find(')');
  const std::string_view condition = rest.substr(1, close == rest.npos ? rest.npos : close - 1);
  EmitString(st, close == rest.npos ? std::string_view() : rest.substr(close + 1), false);
  if (condition.empty()) return EmitByte(st, 255);
  EmitExpression(st, condition);
}

void Speaker(CompileState& st, std::string_view text) {
  const std::string_view rest = text.substr(1);
  // $0 to $3, written in ASCII or with a full-width ＄ and digit, select index 0 to 3 with opcode
  // 12. Any other name is written as text with opcode 13.
  for (int i = 0; i <= 3; ++i) {
    const std::string ascii = "$" + std::to_string(i);
    std::string wide(kFullDollar);
    wide += "\x82";
    wide += static_cast<char>(kFullDigitZero + i);
    if (rest == ascii || rest == wide) {
      EmitByte(st, 12);
      return EmitByte(st, i);
    }
  }
  EmitByte(st, 13);
  EmitString(st, rest, false);
}

void TextLine(CompileState& st, std::string text) {
  st.lineWasText = true;
  st.lineAskedPause = true;
  // Every text line asks for a pause before the next line, unless it ends in a single-byte '\'
  // (checked only when it has more than one character) or a full-width ￥. The mark itself is
  // removed.
  if (CountShiftJisChars(text) > 1 && EndsWithSingleByte(text, '\\')) {
    text.pop_back();
    st.lineAskedPause = false;
  } else if (std::string_view(text).substr(LastCharStart(text)) == kYen) {
    text.resize(text.size() - kYen.size());
    st.lineAskedPause = false;
  }
  EmitByte(st, 1);
  EmitString(st, text, false);
}

void CommandLine(CompileState& st, std::string_view text) {
  if (!CompileChoiceConstruct(st, text)) EncodeCommand(st, text.substr(1));
}

std::string NameBracketLine(const CompileSettings& settings, const std::string& text) {
  // Mode 2 keeps the brackets in the speaker name. Otherwise only the part between 【 and 】 stays
  // and anything after 】 is dropped, so "【NAME】hello" becomes ">NAME".
  if (settings.nameBracketMode == 2) return ">" + text;
  const size_t close = FindShiftJis(text, kCloseBracket, kOpenBracket.size());
  const size_t end = close == std::string::npos ? text.size() : close;
  return ">" + text.substr(kOpenBracket.size(), end - kOpenBracket.size());
}

void Dispatch(CompileState& st, std::string text) {
  // LineBody only calls this with non-empty text, so text[0] is always a character of the line.
  switch (text[0]) {
    case '!':
      EmitByte(st, 6);
      return EmitExpression(st, std::string_view(text).substr(1));
    case '#': {
      // A '#' line is stored as text. If it contains a tab, it also adds a local define, with the
      // name before the tab and the replacement after it, applied from the next line on.
      EmitByte(st, 2);
      EmitString(st, text, true);
      const size_t tab = text.find('\t');
      if (tab != std::string::npos)
        st.locals.push_back({text.substr(0, tab), text.substr(tab + 1)});
      return;
    }
    case '@':
    case '*':
      return CommandLine(st, text);
    case '/':
    case ';':
      // Comment lines still produce a record, with the no-string index in place of text.
      EmitByte(st, 2);
      return EmitWord(st, kNoString);
    case ':':
      return Label(st, text);
    case '<':
      return Option(st, text);
    case '=':
      return EmitByte(st, 5);
    case '>':
      return Speaker(st, text);
    case '\\':
      return EmitByte(st, 4);
    case '{':
      return BlockOpen(st, text);
    case '}':
      return BlockClose(st, text);
    default:
      return TextLine(st, std::move(text));
  }
}

// Steps 4 to 9 for one code line whose definitions are applied.
void LineBody(CompileState& st, std::string text) {
  // Leading spaces are removed before leading tabs, so spaces that follow a tab stay.
  const size_t lead = text.find_first_not_of(' ');
  text.erase(0, lead == std::string::npos ? text.size() : lead);
  const size_t tabs = text.find_first_not_of('\t');
  text.erase(0, tabs == std::string::npos ? text.size() : tabs);
  if (text.starts_with("//")) text.clear();

  OpenRecord(st);
  if (text.empty()) {
    // An empty line becomes opcode 3, or opcode 4 in text pause mode 2 right after a text line.
    EmitByte(st, st.settings.textPauseMode == 2 && st.previousWasText ? 4 : 3);
  } else {
    text = std::string(CutComments(text, 1));
    // A leading ● turns the line into an option line.
    if (text.starts_with(kBullet)) text = "<" + text.substr(kBullet.size());
    if (st.settings.nameBracketMode != 0 && text.starts_with(kOpenBracket)) {
      text = NameBracketLine(st.settings, text);
    }
    if (text.empty()) {
      EmitByte(st, 3);
    } else {
      Dispatch(st, std::move(text));
    }
  }
  CloseRecord(st);
}

void CodeLine(CompileState& st) {
  const std::string text = ApplyDefines(st, st.lines[st.line]);
  // A pause asked for by the previous text line becomes its own record ahead of this one: opcode 4
  // in pause mode 0 and 0 otherwise. Its position is kept in insertedWaitOpcode.
  if (st.pause == PauseState::kRequested) {
    OpenRecord(st);
    st.insertedWaitOpcode = st.out.code.size();
    EmitByte(st, st.settings.textPauseMode == 0 ? 4 : 0);
    CloseRecord(st);
    st.pause = PauseState::kJustInserted;
  }
  FillPendingReference(st);
  // Both flags are reset so only this line's TextLine can set them; the pause state for the next
  // line is then taken from them.
  st.lineAskedPause = false;
  st.lineWasText = false;
  LineBody(st, text);
  st.previousWasText = st.lineWasText;
  st.pause = st.lineAskedPause ? PauseState::kRequested : PauseState::kNone;
}

// References that never met their line, and option slots whose line did not become an option
// record, would send the interpreter into the middle of other records.
void CheckChoiceReferences(CompileState& st) {
  for (const PendingRef& p : st.pending) {
    st.line = p.line;
    Refuse(st, "a choice refers to this line, but it was never compiled on its own");
  }
  const auto& code = st.out.code;
  for (size_t pos : st.optionChecks) {
    // Each checked position starts with a 16-bit line number, low byte first, and the opcode sits
    // three bytes later. The value 10 is the option opcode that Option writes.
    if (pos + 3 < code.size() && code[pos + 3] != 10) {
      st.line = code[pos] | (code[pos + 1] << 8);
      Refuse(st, "option line of a choice did not compile as an option");
    }
  }
}

}  // namespace

void CompileLines(const CompileSettings& settings, const std::vector<DefinePair>& globals,
                  std::vector<std::string> lines, CompiledScript& out, CompileReport& report) {
  out = CompiledScript{};
  // Line numbers are stored in 16 bits, so a longer source is refused before anything is compiled.
  if (lines.size() > kMaxSourceLines) {
    report.messages.push_back({-1, "more than 65535 source lines"});
    report.refused = true;
    return;
  }
  out.sourceLineCount = static_cast<uint16_t>(lines.size());
  // Code scripts get a final @end line; files starting with #RULE do not. The stored line count
  // excludes the added line, and lines is a by-value copy, so the caller's vector is unchanged.
  if (lines.empty() || !lines[0].starts_with("#RULE")) lines.push_back("@end");

  CompileState st{settings, globals, lines, out, report};
  DataKind data = DataKind::kCode;
  for (st.line = 0; st.line < static_cast<int>(lines.size()) && !st.stopped; ++st.line) {
    if (data == DataKind::kCode) data = DataHeaderKind(lines[st.line]);
    if (data != DataKind::kCode) {
      DataLine(st, lines[st.line], data);
    } else {
      CodeLine(st);
    }
  }
  // Unclosed blocks are reported against the last line, which is the added @end when one was
  // appended.
  if (!st.stopped && st.level != 0) {
    st.line = static_cast<int>(lines.size()) - 1;
    Report(st, kMsgBadBlocks + lines.back());
  }
  // The code area ends with one 0 byte after the last record.
  out.code.push_back(0);
  CheckChoiceReferences(st);
}

}  // namespace vesk
