/*
 * Renders a compiled script as UTF-8 text: a summary line, then one line per record with any
 * labels placed at its position, then the numbered string table. Each record is a two-byte
 * little-endian source line, a one-byte length and a body whose first byte is the opcode. The
 * opcode is looked up in two tables that give its name and argument letters, and ArgReader walks
 * the body letter by letter, appending each decoded argument. A few opcodes take another name or
 * argument form from their first bytes, which are peeked at before reading. Every read is bounded
 * by the record, and a short record is marked in the output.
 */
#include "script/disassembler.h"

#include <cstdio>
#include <span>

#include "platform/sjis.h"
#include "script/expression_compiler.h"
#include "script/variable_names.h"

namespace vesk {
namespace {

// One table entry: the opcode byte, the name printed for it and its argument letters, which
// DecodeBody reads in order.
struct OpcodeForm {
  uint8_t opcode;
  const char* name;
  const char* args;  // b u8, w i16, d i32, e effect, s string, v variable, x expression,
                     // l label, k block kind, p position, n count, '*' repeats the next letter
};

// Records that no command name produces, and names for opcodes that several commands share.
constexpr OpcodeForm kLineForms[] = {
    {0, "NOP", ""},          {1, "TEXT", "s"},
    {2, "DEFINE", "s"},      {3, "EMPTY", ""},
    {4, "CLICK_WAIT", ""},   {5, "PAGE_WAIT", ""},
    {6, "LET", "x"},         {7, "LABEL", "l"},
    {8, "{", "kp"},          {9, "}", "kp"},
    {10, "OPTION", "sx"},    {12, "SPEAKER_PLAYER", "b"},
    {13, "SPEAKER", "s"},    {14, "UNKNOWN", "s"},
    {33, "SELECT", "vn*pp"}, {34, "CLICKMAP", "sn*pp"},
    {42, "SWITCH", "n*pp"},  {52, "CJMP", "vn*pp"},
};

// A letter after '*' is read as many times as the last 'n' count, so "en*s" with a count of 3
// reads an effect, the count and three strings.
constexpr OpcodeForm kCommandForms[] = {
    {16, "BG", "es"},         {17, "BGKEEP", "es"},
    {18, "SPR", "en*s"},      {19, "CLRS", "e"},
    {20, "CV", "s"},          {21, "SE", "s"},
    {22, "SELOOP", "sb"},     {23, "SEOFF", "b"},
    {24, "XFADE", ""},        {25, "MUSIC", "w"},
    {26, "JMP", "bs"},        {27, "CALL", "s"},
    {28, "GO", "s"},          {29, "IF", "x"},
    {30, "ELSE", ""},         {31, "END", ""},
    {32, "STOP", ""},         {35, "SHAKE", "bww"},
    {36, "WIN_OPEN", "w"},    {37, "WIN_CLOSE", "w"},
    {38, "SLEEP", "w"},       {39, "UNTIL", "b"},
    {40, "GAMEINIT", ""},     {41, "LOOP", "x"},
    {43, "BRING", "bn*b"},    {44, "TITLE", "s"},
    {45, "SAVECTRL", "b"},    {46, "MASK", "s"},
    {47, "MAP", "s"},         {48, "DBG_MODE", "b"},
    {49, "GAMECLR", ""},      {50, "EXITGAME", ""},
    {51, "LOAD", "b"},        {53, "SETNAME", "sb"},
    {54, "CONFIG", ""},       {55, "VIEWER", "b"},
    {56, "OVR", "es"},        {57, "WATCH", "bv"},
    {59, "OBJ_SET", "bswwb"}, {60, "OBJ_DEL", "b"},
    {61, "OBJ_IN", "bbwwww"}, {65, "ANIM", "s"},
    {66, "MAINTENANCE", "b"}, {67, "BREAK", ""},
    {68, "MAKE_MASK", "b"},   {69, "TW_SET", "b"},
    {70, "WEB", "s"},         {71, "FACE", "es"},
    {72, "VSYNC", ""},        {73, "OBJ", "n*v"},
    {74, "SPECIAL", "b"},     {75, "SCROLL", "sbb"},
    {76, "ROLLMODE", "bwwb"}, {77, "GRA_ENTRY", "s"},
    {78, "GAME", ""},         {79, "UPDATE", "e"},
    {80, "IN_SPR", "bwww"},   {81, "OUT_SPR", "bwww"},
    {82, "MOV_SPR", "bwww"},  {83, "CLICK", ""},
    {84, "CLS", ""},          {85, "POS_SPR", "bwww"},
    {86, "MFADE", "ws"},      {87, "CHAR", "bsww"},
    {88, "DEL_CHAR", "b"},    {89, "MEMCLR", ""},
    {90, "MULTI", "s"},       {91, "CHG_TW", "swwwwwwwwww"},
    {92, "TW_MODE", "b"},     {93, "TRANS_SPR", "bb"},
    {94, "ZOOM_SPR", "bww"},  {95, "DICT", "w"},
    {96, "SAVE_THMB", "s"},   {97, "LPSEFO", "wb"},
    {99, "BGZOOM", "wwww"},   {100, "LPSEFI", "swb"},
    {101, "LPSEXF", "sw"},    {102, "READFLAG", "bdd"},
    {103, "SEENFLAG", "bss"}, {104, "SET_SPR", "bn*w"},
    {105, "BG_ANIM", "seb"},  {106, "BGCV", "s"},
    {107, "EXIT_KAISO", ""},  {108, "CALL2", "s"},
    {109, "MANPU", "sb"},     {110, "SELTREE", "s"},
    {111, "FLAGSET", "bwww"}, {112, "FLAGSET2", "bnw*w"},
    {113, "FULLOPEN", ""},    {115, "TITLEMODE", "b"},
    {116, "SYNC", "wb"},
};

// Searches the line forms first, then the command forms. A nullptr result makes DecodeBody print
// the opcode number as unknown.
const OpcodeForm* FindForm(uint8_t opcode) {
  for (const auto& f : kLineForms) {
    if (f.opcode == opcode) return &f;
  }
  for (const auto& f : kCommandForms) {
    if (f.opcode == opcode) return &f;
  }
  return nullptr;
}

std::string Hex4(size_t v) {
  char buf[16];
  // At least four upper-case hex digits: 26 gives "0x001A" and 70000 gives "0x11170".
  std::snprintf(buf, sizeof buf, "0x%04zX", v);
  return buf;
}

std::string Quote(std::string_view sjis) {
  std::string out = "\"";
  // Escaping runs on the UTF-8 bytes. Bytes of multi-byte UTF-8 characters are all 0x80 or above,
  // so they never match a quote, backslash or tab. A quote or backslash gets a leading backslash,
  // and a tab becomes \t.
  for (char c : SjisToUtf8(sjis)) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// kNoVariable prints "-". Otherwise the code picks the bank letter with the largest base not above
// the number, and prints the letter followed by the offset from that base.
std::string VariableText(int number) {
  if (number == kNoVariable) return "-";
  const BankLetter* best = nullptr;
  for (const BankLetter& b : kBankLetters) {
    if (b.base <= number && (best == nullptr || b.base > best->base)) best = &b;
  }
  return std::string(1, best->letter) + std::to_string(number - best->base);
}

const char* OperatorText(uint8_t token) {
  static const char* const kOps[] = {"+", "-",  "*", "/",  "&b", "|b", "%", "=", "<>",
                                     ">", ">=", "<", "<=", "&",  "|",  "[", "]"};
  // The 17 entries follow token order from kTokenAdd to kTokenCloseBracket, so indexing by the
  // offset from kTokenAdd is valid only for those tokens. DisassembleExpression passes only bytes
  // above kTokenLong other than kTokenEnd.
  return kOps[token - kTokenAdd];
}

// Reads a record's arguments; every read is checked against the end of the record.
class ArgReader {
 public:
  // body excludes the opcode byte, and pos_ counts from its start. The script is held by reference
  // for string and label lookups, so it must outlive the reader.
  ArgReader(const CompiledScript& s, std::span<const uint8_t> body) : s_(s), body_(body) {}

  bool Has(size_t n) const { return pos_ + n <= body_.size(); }
  size_t Left() const { return body_.size() - pos_; }
  // Returns 0 past the end, so FormOf and NameOf can test the leading bytes of a short record
  // without a bounds check.
  uint8_t Peek(size_t at) const { return pos_ + at < body_.size() ? body_[pos_ + at] : 0; }
  // U8 and U16 do no bounds check themselves, so Has must be called first, as Read does. U16 is
  // little-endian.
  uint8_t U8() { return body_[pos_++]; }
  int U16() {
    const int v = body_[pos_] | (body_[pos_ + 1] << 8);
    pos_ += 2;
    return v;
  }

  // One argument of the given kind; false when the record ends before it.
  bool Read(char kind, std::string& out, int& count) {
    // Bytes needed up front: 4 for d; 2 for w, s, v and p; 1 for the rest. 'x' checks for its end
    // byte as it scans.
    size_t need = 1;
    if (kind == 'd') need = 4;
    if (kind == 'w' || kind == 's' || kind == 'v' || kind == 'p') need = 2;
    if (!Has(need)) return false;
    switch (kind) {
      case 'b':
        out += std::to_string(U8());
        return true;
      case 'n':
        // Also sets the repeat count that a later '*' in DecodeBody uses.
        count = U8();
        out += "n=" + std::to_string(count);
        return true;
      case 'k':
        out += std::to_string(U8());
        return true;
      case 'e':
        return Effect(out);
      case 'w':
        out += std::to_string(static_cast<int16_t>(U16()));
        return true;
      case 'd': {
        // Two little-endian halves, low first: bytes 01 00 02 00 give 1 | 2 << 16 = 131073.
        const uint32_t lo = static_cast<uint32_t>(U16());
        const uint32_t hi = static_cast<uint32_t>(U16());
        out += std::to_string(static_cast<int32_t>(lo | (hi << 16)));
        return true;
      }
      case 's':
        return String(out);
      case 'v':
        out += VariableText(U16());
        return true;
      case 'l':
        return Label(out);
      case 'p':
        out += Hex4(U16());
        return true;
      case 'x':
        return Expression(out);
    }
    // Reached only for a letter no case handles, which makes DecodeBody mark the record as ending
    // early.
    return false;
  }

 private:
  bool Effect(std::string& out) {
    // Values of 128 and up are fade lengths in steps of 100 ms counted from 127: 128 gives 100ms
    // and 130 gives 300ms. Lower values print as an effect number.
    const int v = U8();
    out +=
        v >= 128 ? "fade " + std::to_string((v - 127) * 100) + "ms" : "effect " + std::to_string(v);
    return true;
  }

  bool String(std::string& out) {
    const int index = U16();
    // kNoString prints "-". An index past the string table is printed with its number, and nothing
    // is read.
    if (index == kNoString) {
      out += "-";
    } else if (static_cast<size_t>(index) < s_.strings.size()) {
      out += Quote(s_.strings[index]);
    } else {
      out += "<string " + std::to_string(index) + " missing>";
    }
    return true;
  }

  bool Label(std::string& out) {
    // A one-byte index into labelNames. An index with no name is printed as a number.
    const size_t index = U8();
    out += index < s_.labelNames.size() ? ":" + SjisToUtf8(s_.labelNames[index])
                                        : "<label " + std::to_string(index) + " missing>";
    return true;
  }

  bool Expression(std::string& out) {
    // Takes every byte up to and including kTokenEnd. Without an end byte it takes the rest of the
    // record and returns false, so the partial expression is shown and the record is marked as
    // ending early.
    const size_t start = pos_;
    while (pos_ < body_.size() && body_[pos_] != kTokenEnd) ++pos_;
    const bool ended = pos_ < body_.size();
    if (ended) ++pos_;
    out += "(" + DisassembleExpression(body_.data() + start, pos_ - start) + ")";
    return ended;
  }

  const CompiledScript& s_;
  std::span<const uint8_t> body_;
  size_t pos_ = 0;
};

// The argument form of a record, for the opcodes whose layout depends on their first bytes.
std::string FormOf(const OpcodeForm& f, const ArgReader& r) {
  // WATCH with a first byte of 254 or 255, and SET_SPR with a first byte of 3, carry only that
  // byte. For SYNC, the byte after its 16-bit first argument picks the tail: kind 1 gives "wbsww",
  // and kinds 0, 6 and 7 or above give just "wb".
  if (f.opcode == 57 && r.Peek(0) >= 254) return "b";
  if (f.opcode == 104 && r.Peek(0) == 3) return "b";
  if (f.opcode == 116) {
    static const char* const kSyncTail[] = {"", "sww", "sw", "s", "sw", "s", ""};
    const uint8_t kind = r.Peek(2);
    return std::string("wb") + (kind < 7 ? kSyncTail[kind] : "");
  }
  return f.args;
}

std::string NameOf(const OpcodeForm& f, const ArgReader& r) {
  // JMP with first byte 1 prints as CHAIN, and OBJ_IN with 1 or 2 prints as OBJ_OUT or OBJ_MOV.
  // DEFINE whose string index bytes are FF FF prints as COMMENT. Arguments decode the same way in
  // every case.
  if (f.opcode == 26 && r.Peek(0) == 1) return "CHAIN";
  if (f.opcode == 61 && r.Peek(0) == 1) return "OBJ_OUT";
  if (f.opcode == 61 && r.Peek(0) == 2) return "OBJ_MOV";
  if (f.opcode == 2 && r.Peek(0) == 0xFF && r.Peek(1) == 0xFF) return "COMMENT";
  return f.name;
}

std::string DecodeBody(const CompiledScript& s, std::span<const uint8_t> body) {
  // body is not empty here, because DisassembleScript stops at a zero-length record before
  // calling.
  const uint8_t opcode = body[0];
  ArgReader r(s, body.subspan(1));
  const OpcodeForm* form = FindForm(opcode);
  if (form == nullptr) return "OPCODE_" + std::to_string(opcode) + " <unknown>";
  std::string out = NameOf(*form, r);
  const std::string args = FormOf(*form, r);
  int count = 0;
  // Trace for "vn*pp" with a count byte of 2: v is read, n sets the count to 2, '*' takes the next
  // 'p' and reads it twice, then the last 'p' is read once, giving three positions. A '*' before
  // any 'n' repeats zero times.
  for (size_t i = 0; i < args.size(); ++i) {
    const bool repeat = args[i] == '*';
    const char kind = repeat ? args[++i] : args[i];
    for (int k = 0; k < (repeat ? count : 1); ++k) {
      out += " ";
      if (!r.Read(kind, out, count)) return out + "<record ends early>";
    }
  }
  // Bytes left after the form is read are counted, not decoded.
  if (r.Left() > 0) out += " <" + std::to_string(r.Left()) + " bytes more>";
  return out;
}

}  // namespace

// Walks the tokens until kTokenEnd or size, separating them with spaces. An operand whose bytes
// run past size ends the text with "<cut>".
std::string DisassembleExpression(const uint8_t* b, size_t size) {
  std::string out;
  size_t i = 0;
  auto need = [&](size_t n) { return i + n <= size; };
  while (i < size && b[i] != kTokenEnd) {
    if (!out.empty()) out += ' ';
    const uint8_t t = b[i];
    if (t < kTokenByte) {
      if (!need(2)) return out + "<cut>";
      // A byte below kTokenByte is the high byte of a variable number, and the next byte is its
      // low byte.
      out += VariableText((t << 8) | b[i + 1]);
      i += 2;
    } else if (t == kTokenByte) {
      if (!need(2)) return out + "<cut>";
      out += std::to_string(b[i + 1]);
      i += 2;
    } else if (t == kTokenShort) {
      if (!need(3)) return out + "<cut>";
      // Short and long numbers are little-endian and signed, unlike variable numbers, which are
      // stored high byte first.
      out += std::to_string(static_cast<int16_t>(b[i + 1] | (b[i + 2] << 8)));
      i += 3;
    } else if (t == kTokenLong) {
      if (!need(5)) return out + "<cut>";
      const uint32_t v =
          b[i + 1] | (b[i + 2] << 8) | (b[i + 3] << 16) | (static_cast<uint32_t>(b[i + 4]) << 24);
      out += std::to_string(static_cast<int32_t>(v));
      i += 5;
    } else {
      out += OperatorText(t);
      ++i;
    }
  }
  return out;
}

std::string DisassembleScript(const CompiledScript& s) {
  // The summary line counts code bytes, table sizes and source lines, each taken straight from the
  // script fields.
  std::string out = "; code " + std::to_string(s.code.size()) + " bytes, " +
                    std::to_string(s.strings.size()) + " strings, " +
                    std::to_string(s.labelNames.size()) + " labels, " +
                    std::to_string(s.sourceLineCount) + " source lines\n";
  out += ";  line  offset  record\n";
  const auto& code = s.code;
  size_t pos = 0;
  // The loop stops once fewer than two bytes remain. The check below reports a record with fewer
  // than its three header bytes and an opcode.
  while (pos + 1 < code.size()) {
    // Prints every label whose recorded position equals this record's offset. A position with no
    // matching name is skipped.
    for (size_t l = 0; l < s.labelPositions.size(); ++l) {
      if (s.labelPositions[l] == pos && l < s.labelNames.size()) {
        out += ":" + SjisToUtf8(s.labelNames[l]) + "\n";
      }
    }
    if (pos + 4 > code.size()) {
      out += "<record header cut at " + Hex4(pos) + ">\n";
      break;
    }
    const int line = code[pos] | (code[pos + 1] << 8);
    const size_t length = code[pos + 2];
    // The body is clipped to the bytes left in the code, so an overrunning length byte is decoded
    // as far as the bytes go. Advancing by the full length then ends the loop.
    const size_t available = std::min(length, code.size() - pos - 3);
    char head[32];
    std::snprintf(head, sizeof head, "%7d  %s  ", line + 1, Hex4(pos).c_str());
    out += head;
    // A zero-length record has no opcode to decode, and printing of records ends there.
    if (available == 0) {
      out += "<empty record>\n";
      break;
    }
    out += DecodeBody(s, std::span(code).subspan(pos + 3, available)) + "\n";
    pos += 3 + length;
  }
  // The string table follows the records, so strings can be matched to their indices.
  out += "; strings\n";
  for (size_t i = 0; i < s.strings.size(); ++i) {
    out += ";  " + std::to_string(i) + " " + Quote(s.strings[i]) + "\n";
  }
  return out;
}

}  // namespace vesk
