/*
 * Turns one script command line into record bytes. FindCommand picks the first table entry whose
 * name is a prefix of the upper-cased command text, the opcode byte is written at opcodePos, and
 * the entry's encoder reads the argument fields through CommandArgs and appends numbers, strings,
 * effects, variables or expressions after it. Several commands share one opcode, and their
 * encoders tell them apart with a leading byte. LOOP, ELSE and IF also set the kind of block that
 * the next brace at the same level opens. IF can close its record and compile an inline command as
 * a second record on the same line.
 */
#include "script/command_table.h"

#include <algorithm>

#include "core/fields.h"
#include "platform/sjis_chars.h"
#include "script/compiler_messages.h"
#include "script/compiler_state.h"
#include "script/variable_names.h"

namespace vesk {
namespace {

std::string F(const CommandArgs& a, int n) {
  return FieldText(a.text, n);
}
// Sprite and Face use this to pick out an effect number among picture names: a field whose first
// character is 0 to 9 is taken as the effect.
bool BeginsWithDigit(std::string_view s) {
  return !s.empty() && s[0] >= '0' && s[0] <= '9';
}

// Fields present in the argument text, at most `limit`: an empty text has none.
int FieldCount(std::string_view text, int limit) {
  // Counts separators rather than fields, so "A,B:C" with limit 6 gives 3, "A,,B" also gives 3,
  // and "A," gives 2.
  if (text.empty()) return 0;
  const auto separators =
      std::count_if(text.begin(), text.end(), [](char c) { return c == ',' || c == ':'; });
  return std::min<int>(limit, static_cast<int>(separators) + 1);
}

// B, W and D each parse one field with ParseNumber and append the result at byte, word or dword
// width.
void B(CommandArgs& a, std::string_view x) {
  EmitByte(a.st, ParseNumber(x));
}
void W(CommandArgs& a, std::string_view x) {
  EmitWord(a.st, ParseNumber(x));
}
void D(CommandArgs& a, std::string_view x) {
  EmitDword(a.st, ParseNumber(x));
}
void S(CommandArgs& a, std::string_view x) {
  EmitString(a.st, x, true);
}
void E(CommandArgs& a, std::string_view x) {
  EmitEffect(a.st, x);
}
void V(CommandArgs& a, std::string_view x) {
  EmitVariable(a.st, x, kNoVariable);
}
// Every negative value collapses to 255, so "-1" and "-5" encode the same; other values are
// written as a byte unchanged.
void ByteOrNegative(CommandArgs& a, std::string_view x) {
  const int32_t n = ParseNumber(x);
  EmitByte(a.st, n < 0 ? 255 : n);
}

void None(CommandArgs&) {}
void Whole(CommandArgs& a) {
  S(a, a.text);
}
void ByteWhole(CommandArgs& a) {
  B(a, a.text);
}
void Byte0(CommandArgs& a) {
  B(a, F(a, 0));
}
void Word0(CommandArgs& a) {
  W(a, F(a, 0));
}
void String0(CommandArgs& a) {
  S(a, F(a, 0));
}
void Effect0(CommandArgs& a) {
  E(a, F(a, 0));
}

void Background(CommandArgs& a) {
  if (F(a, 0).empty()) {
    // No file name: the record keeps a no-operation opcode so the interpreter stays in step.
    Report(a.st, kMsgBadParameter);
    a.st.out.code[a.opcodePos] = 0;
    return;
  }
  // The effect goes into the record before the picture name, even though the script writes the
  // name first.
  E(a, F(a, 1));
  S(a, F(a, 0));
}

void Sprite(CommandArgs& a) {
  // Reads up to six fields. The last field starting with a digit is the effect, and the rest are
  // picture names. For example, "A,B,12" gives effect 12, a count byte of 2, then strings A and B.
  // With no digit field, the effect is encoded from an empty text and the count covers all fields.
  const int count = FieldCount(a.text, 6);
  int effectField = -1;
  for (int i = 0; i < count; ++i) {
    if (BeginsWithDigit(F(a, i))) effectField = i;
  }
  E(a, effectField < 0 ? "" : F(a, effectField));
  EmitByte(a.st, count - (effectField < 0 ? 0 : 1));
  for (int i = 0; i < count; ++i) {
    if (i != effectField) S(a, F(a, i));
  }
}

void SeLoop(CommandArgs& a) {
  S(a, F(a, 0));
  B(a, F(a, 1));
}

void SeOff(CommandArgs& a) {
  // A missing channel encodes as the single byte 255; otherwise field 0 is written as a byte.
  if (F(a, 0).empty()) return EmitByte(a.st, 255);
  B(a, F(a, 0));
}

// JMP and CHAIN share opcode 26. The leading 0 or 1 tells them apart, and the whole argument text
// follows.
void Jump(CommandArgs& a) {
  EmitByte(a.st, 0);
  Whole(a);
}

void Chain(CommandArgs& a) {
  EmitByte(a.st, 1);
  Whole(a);
}

void If(CommandArgs& a);  // below: it compiles its inline command through EncodeCommand

// ELSE writes no argument bytes; it only sets the kind of the block that its following brace
// opens.
void Else(CommandArgs& a) {
  a.st.levelKind[a.st.level] = kBlockIf;
}

void Shake(CommandArgs& a) {
  B(a, F(a, 0));
  W(a, F(a, 1));
  W(a, F(a, 2));
}

void Until(CommandArgs& a) {
  // The exact texts CV, SE and BGZ give 1, 2 and 3; any other text, empty included, gives 0.
  int kind = 0;
  if (a.text == "CV") kind = 1;
  if (a.text == "SE") kind = 2;
  if (a.text == "BGZ") kind = 3;
  EmitByte(a.st, kind);
}

void Loop(CommandArgs& a) {
  // A bare LOOP gets an always-true condition in place of an expression.
  if (a.text.empty()) {
    EmitAlwaysTrue(a.st);
  } else {
    EmitExpression(a.st, a.text);
  }
  // BlockOpen copies this kind and record start into its OpenBlock, and BlockClose then writes the
  // start of this LOOP record as its target rather than the brace's position.
  a.st.levelKind[a.st.level] = kBlockLoop;
  a.st.levelLoopPos[a.st.level] = a.st.recordStart;
}

void Bring(CommandArgs& a) {
  int mode = 1;
  std::vector<std::string> numbers;
  // Reads at most four fields and stops at the first empty one. FAST and SLOW set the mode to 0 or
  // 2 wherever they appear (the default is 1), and every other field becomes a byte after the
  // count. For example, "FAST,3,4" gives 0, 2, 3, 4.
  for (int i = 0; i < 4 && !F(a, i).empty(); ++i) {
    const std::string f = F(a, i);
    if (f == "FAST") {
      mode = 0;
    } else if (f == "SLOW") {
      mode = 2;
    } else {
      numbers.push_back(f);
    }
  }
  EmitByte(a.st, mode);
  EmitByte(a.st, static_cast<int>(numbers.size()));
  for (const auto& n : numbers) B(a, n);
}

void StringByte(CommandArgs& a) {
  S(a, F(a, 0));
  B(a, F(a, 1));
}

void Overlay(CommandArgs& a) {
  E(a, F(a, 1));
  S(a, F(a, 0));
}

void Watch(CommandArgs& a) {
  // The exact texts ON and OFF encode as a single byte, 255 or 254. Any other text becomes a byte
  // followed by a variable.
  if (a.text == "ON") return EmitByte(a.st, 255);
  if (a.text == "OFF") return EmitByte(a.st, 254);
  B(a, F(a, 0));
  V(a, F(a, 1));
}

void ObjSet(CommandArgs& a) {
  B(a, F(a, 0));
  S(a, F(a, 1));
  W(a, F(a, 2));
  W(a, F(a, 3));
  B(a, F(a, 4));
}

// OBJ_IN, OBJ_OUT and OBJ_MOV share opcode 61. The kind byte 0, 1 or 2 comes first, then the slot
// byte and four words.
void ObjectMove(CommandArgs& a, int kind) {
  EmitByte(a.st, kind);
  B(a, F(a, 0));
  for (int i = 1; i <= 4; ++i) W(a, F(a, i));
}

void ObjIn(CommandArgs& a) {
  ObjectMove(a, 0);
}
void ObjOut(CommandArgs& a) {
  ObjectMove(a, 1);
}
void ObjMov(CommandArgs& a) {
  ObjectMove(a, 2);
}
void ByteOrNegative0(CommandArgs& a) {
  ByteOrNegative(a, F(a, 0));
}

void Web(CommandArgs& a) {
  // Uses the argument text with letter case kept, and passes false where S passes true.
  EmitString(a.st, a.kept, false);
}

void Face(CommandArgs& a) {
  const std::string f1 = F(a, 1);
  // The effect is encoded from field 1 only when that field starts with a digit; otherwise an
  // empty effect text is encoded. The picture name follows the effect.
  E(a, BeginsWithDigit(f1) ? std::string_view(f1) : std::string_view());
  S(a, F(a, 0));
}

void Obj(CommandArgs& a) {
  // Three variables are always written. Fields 3 to 5 are added while present, stopping at the
  // first empty one, so the count byte is between 3 and 6.
  int count = 3;
  while (count < 6 && !F(a, count).empty()) ++count;
  EmitByte(a.st, count);
  for (int i = 0; i < count; ++i) V(a, F(a, i));
}

void Scroll(CommandArgs& a) {
  S(a, F(a, 0));
  B(a, F(a, 1));
  // A missing third field encodes as the byte 1.
  if (F(a, 2).empty()) return EmitByte(a.st, 1);
  B(a, F(a, 2));
}

void RollMode(CommandArgs& a) {
  B(a, F(a, 0));
  W(a, F(a, 1));
  W(a, F(a, 2));
  const int32_t speed = ParseNumber(F(a, 2));
  EmitByte(a.st, speed == 0 ? 40 : speed);
}

void SpriteMove(CommandArgs& a) {
  B(a, F(a, 0));
  for (int i = 1; i <= 3; ++i) W(a, F(a, i));
}

void MusicFade(CommandArgs& a) {
  W(a, F(a, 0));
  S(a, F(a, 1));
}

void Character(CommandArgs& a) {
  B(a, F(a, 0));
  S(a, F(a, 1));
  W(a, F(a, 2));
  W(a, F(a, 3));
}

void ChangeTextWindow(CommandArgs& a) {
  S(a, F(a, 0));
  for (int i = 1; i <= 10; ++i) W(a, F(a, i));
}

void TwoBytes(CommandArgs& a) {
  B(a, F(a, 0));
  B(a, F(a, 1));
}

void ByteTwoWords(CommandArgs& a) {
  B(a, F(a, 0));
  W(a, F(a, 1));
  W(a, F(a, 2));
}

void WordByte(CommandArgs& a) {
  W(a, F(a, 0));
  B(a, F(a, 1));
}

void FourWords(CommandArgs& a) {
  for (int i = 0; i < 4; ++i) W(a, F(a, i));
}

void StringWordByte(CommandArgs& a) {
  S(a, F(a, 0));
  W(a, F(a, 1));
  B(a, F(a, 2));
}

void StringWord(CommandArgs& a) {
  S(a, F(a, 0));
  W(a, F(a, 1));
}

void ReadFlag(CommandArgs& a) {
  B(a, F(a, 0));
  D(a, F(a, 1));
  D(a, F(a, 2));
}

void SeenFlag(CommandArgs& a) {
  B(a, F(a, 0));
  S(a, F(a, 1));
  S(a, F(a, 2));
}

void SetSprite(CommandArgs& a) {
  // An R as the first character writes only the byte 3. X, Y or A selects axis 0, 1 or 2 and drops
  // the first two characters; otherwise axis 0 is written and nothing is dropped. Up to five words
  // then follow their count, and an empty field gives 0x7FFF. For example, "X,1,,3" gives 0, 3, 1,
  // 0x7FFF, 3.
  std::string_view rest = a.text;
  int axis = 0;
  const char first = rest.empty() ? '\0' : rest[0];
  if (first == 'R') return EmitByte(a.st, 3);
  if (first == 'X' || first == 'Y' || first == 'A') {
    axis = first == 'X' ? 0 : first == 'Y' ? 1 : 2;
    rest.remove_prefix(std::min<size_t>(2, rest.size()));
  }
  EmitByte(a.st, axis);
  const int count = FieldCount(rest, 5);
  EmitByte(a.st, count);
  for (int i = 0; i < count; ++i) {
    const std::string f = FieldText(rest, i);
    EmitWord(a.st, f.empty() ? 0x7FFF : ParseNumber(f));
  }
}

void BackgroundAnimation(CommandArgs& a) {
  std::string name = F(a, 0);
  // A leading '!' is stripped from the name and sets the final byte to 0; without it the final
  // byte is 1.
  if (!name.empty() && name[0] == '!') name.erase(0, 1);
  S(a, name);
  E(a, F(a, 1));
  EmitByte(a.st, !a.text.empty() && a.text[0] == '!' ? 0 : 1);
}

int FlagBank(std::string_view f0) {
  // The first characters F, V and S select banks 1, 2 and 3. Any other first character, or an
  // empty field, selects 0.
  const char c = f0.empty() ? '\0' : f0[0];
  return c == 'F' ? 1 : c == 'V' ? 2 : c == 'S' ? 3 : 0;
}

void FlagSet(CommandArgs& a) {
  EmitByte(a.st, FlagBank(F(a, 0)));
  for (int i = 1; i <= 3; ++i) W(a, F(a, i));
}

void FlagSet2(CommandArgs& a) {
  EmitByte(a.st, FlagBank(F(a, 0)));
  // Field 1 is a single word written before the list. Fields from 2 onward are counted up to the
  // first empty one. For example, "F,10,1,2" gives 1, 2, 10, 1, 2.
  int count = 0;
  while (!F(a, 2 + count).empty()) ++count;
  EmitByte(a.st, count);
  W(a, F(a, 1));
  for (int i = 0; i < count; ++i) W(a, F(a, 2 + i));
}

void Sync(CommandArgs& a) {
  W(a, F(a, 0));
  const std::string f1 = F(a, 1);
  // When field 1 is empty or field 0 parses to 0, the kind is 0 and nothing more follows.
  // Otherwise the letters T, B, S, M, F and W select kinds 1 to 6, each with its own trailing
  // fields, and an unknown letter also gives 0.
  if (f1.empty() || ParseNumber(F(a, 0)) == 0) return EmitByte(a.st, 0);
  switch (f1[0]) {
    case 'T':
      EmitByte(a.st, 1);
      S(a, F(a, 2));
      W(a, F(a, 3));
      return W(a, F(a, 4));
    case 'B':
      EmitByte(a.st, 2);
      S(a, F(a, 2));
      return W(a, F(a, 3));
    case 'S':
      EmitByte(a.st, 3);
      return S(a, F(a, 2));
    case 'M':
      EmitByte(a.st, 4);
      S(a, F(a, 2));
      return W(a, F(a, 3));
    case 'F':
      EmitByte(a.st, 5);
      return S(a, F(a, 2));
    case 'W':
      return EmitByte(a.st, 6);
    default:
      return EmitByte(a.st, 0);
  }
}

// Order matters, because FindCommand takes the first name that prefixes the command. GAMEINIT and
// GAMECLR sit above GAME so they are not read as GAME. A trailing blank keeps "BG " from matching
// BGKEEP or BGZOOM. EOC stays last because the search stops there.
const CommandEntry kCommands[] = {
    {"BG ", 16, Background},
    {"GRA ", 16, Background},
    {"BGKEEP ", 17, Background},
    {"SPR", 18, Sprite},
    {"CLRS", 19, Effect0},
    {"CLRB", 19, Effect0},
    {"CV ", 20, Whole},
    {"SE ", 21, String0},
    {"SELOOP", 22, SeLoop},
    {"SEOFF", 23, SeOff},
    {"XFADE ", 24, None},
    {"MUSIC ", 25, Word0},
    {"JMP ", 26, Jump},
    {"CHAIN ", 26, Chain},
    {"CALL ", 27, Whole},
    {"GO ", 28, Whole},
    {"IF ", 29, If},
    {"ELSE", 30, Else},
    {"END", 31, None},
    {"RETURN", 31, None},
    {"STOP", 32, None},
    {"SHAKE ", 35, Shake},
    {"WIN_OPEN", 36, Word0},
    {"WIN_CLOSE", 37, Word0},
    {"SLEEP ", 38, Word0},
    {"UNTIL", 39, Until},
    {"GAMEINIT", 40, None},
    {"LOOP", 41, Loop},
    {"BRING ", 43, Bring},
    {"TITLE ", 44, Whole},
    {"SAVECTRL ", 45, Byte0},
    {"MASK", 46, Whole},
    {"MAP", 47, Whole},
    {"DBG_MODE", 48, Byte0},
    {"GAMECLR", 49, None},
    {"EXITGAME", 50, None},
    {"LOAD", 51, Byte0},
    {"CJMP", 52, nullptr},
    {"SETNAME", 53, StringByte},
    {"CONFIG", 54, None},
    {"VIEWER ", 55, Byte0},
    {"OVR ", 56, Overlay},
    {"WATCH ", 57, Watch},
    {"OBJ_SET ", 59, ObjSet},
    {"OBJ_DEL ", 60, ByteOrNegative0},
    {"OBJ_IN ", 61, ObjIn},
    {"OBJ_OUT ", 61, ObjOut},
    {"OBJ_MOV ", 61, ObjMov},
    {"ANIM ", 65, String0},
    {"MAINTENANCE", 66, ByteWhole},
    {"BREAK", 67, None},
    {"MAKE_MASK ", 68, ByteWhole},
    {"TW_SET", 69, ByteWhole},
    {"WEB ", 70, Web},
    {"FACE", 71, Face},
    {"VSYNC", 72, None},
    {"OBJ ", 73, Obj},
    {"SPECIAL", 74, Byte0},
    {"SCROLL ", 75, Scroll},
    {"ROLLMODE ", 76, RollMode},
    {"GRA_ENTRY ", 77, Whole},
    {"GAME", 78, None},
    {"UPDATE", 79, Effect0},
    {"IN_SPR ", 80, SpriteMove},
    {"OUT_SPR ", 81, SpriteMove},
    {"MOV_SPR", 82, SpriteMove},
    {"CLICK", 83, None},
    {"CLS", 84, None},
    {"POS_SPR ", 85, SpriteMove},
    {"MFADE", 86, MusicFade},
    {"CHAR", 87, Character},
    {"DEL_CHAR", 88, ByteOrNegative0},
    {"MEMCLR", 89, None},
    {"MULTI ", 90, String0},
    {"CHG_TW ", 91, ChangeTextWindow},
    {"TW_MODE", 92, Byte0},
    {"TRANS_SPR", 93, TwoBytes},
    {"ZOOM_SPR", 94, ByteTwoWords},
    {"DICT", 95, Word0},
    {"SAVE_THMB", 96, String0},
    {"LPSEFO", 97, WordByte},
    {"BGZOOM", 99, FourWords},
    {"LPSEFI", 100, StringWordByte},
    {"LPSEXF", 101, StringWord},
    {"READFLAG", 102, ReadFlag},
    {"SEENFLAG", 103, SeenFlag},
    {"SET_SPR", 104, SetSprite},
    {"BG_ANIM", 105, BackgroundAnimation},
    {"BGCV", 106, Whole},
    {"EXIT_KAISO", 107, None},
    {"CALL2 ", 108, Whole},
    {"MANPU ", 109, StringByte},
    {"SELTREE", 110, Whole},
    {"FLAGSET ", 111, FlagSet},
    {"FLAGSET2 ", 112, FlagSet2},
    {"FULLOPEN", 113, None},
    {"OBJECT", 109, StringByte},
    {"TITLEMODE ", 115, Byte0},
    {"SYNC", 116, Sync},
    {"EOC", 0, nullptr},
};

void If(CommandArgs& a) {
  CompileState& st = a.st;
  // The earlier of '@' and '!' ends the condition. When neither is present, both finds return npos
  // and the whole text is the condition.
  const size_t at = std::min(FindShiftJis(a.raw, "@"), FindShiftJis(a.raw, "!"));
  EmitExpression(st, std::string_view(a.raw).substr(0, at));
  // This is set before the early return, so a following brace opens an if block whether or not an
  // inline part exists.
  st.levelKind[st.level] = kBlockIf;
  if (at == std::string::npos) return;
  // The inline command or statement becomes a record of its own on the same line.
  CloseRecord(st);
  OpenRecord(st);
  const std::string_view rest = std::string_view(a.raw).substr(at + 1);
  // An '@' compiles the rest as a command through EncodeCommand. A '!' writes opcode 6 and an
  // expression, as a '!' line does in the compiler's Dispatch.
  if (a.raw[at] == '@') return EncodeCommand(st, rest);
  EmitByte(st, 6);
  EmitExpression(st, rest);
}

}  // namespace

std::span<const CommandEntry> CommandTable() {
  return kCommands;
}

const CommandEntry* FindCommand(std::string_view commandText) {
  for (const CommandEntry& entry : kCommands) {
    // The search ends at EOC, so EOC itself is never returned and a name placed after it could
    // never match.
    if (entry.name == "EOC") return nullptr;
    if (commandText.starts_with(entry.name)) return &entry;
  }
  return nullptr;
}

}  // namespace vesk
