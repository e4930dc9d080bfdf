// Every command of the table: one source line and the exact body of the record it compiles to.
#include <gtest/gtest.h>

#include "compiler_test_util.h"
#include "script/command_table.h"
#include "script/disassembler.h"

namespace vesk::test {
namespace {

// One case: a single source line, the body of the first record it compiles to, and the exact
// string table, in order of first use. Multi-byte numbers are little-endian, so @MUSIC 300 gives
// 0x2C 0x01 and @READFLAG's 70000 gives 0x70 0x11 0x01 0x00. Strings are upper-cased with blanks
// dropped (@CV v01 23 gives V0123), though the @WEB case keeps its case; tabs and a ";;" comment
// are also stripped.
struct CommandCase {
  std::string line;
  std::vector<uint8_t> body;
  std::vector<std::string> strings;
};

// String indices are counted from 0 in order of first use; 0xFF 0xFF is "no string".
const CommandCase kCases[] = {
    {"@BG bg01,5", {16, 5, 0, 0}, {"BG01"}},
    {"@BG bg01", {16, 1, 0, 0}, {"BG01"}},
    {"@GRA pic,500", {16, 132, 0, 0}, {"PIC"}},
    {"@GRA pic,150", {16, 128, 0, 0}, {"PIC"}},
    {"@GRA pic,99999", {16, 255, 0, 0}, {"PIC"}},
    {"@GRA pic,128", {16, 128, 0, 0}, {"PIC"}},
    {"@BGKEEP A", {17, 1, 0, 0}, {"A"}},
    {"@SPR a,b,3", {18, 3, 2, 0, 0, 1, 0}, {"A", "B"}},
    {"@SPR a", {18, 1, 1, 0, 0}, {"A"}},
    {"@SPR 2,a,5,b", {18, 5, 3, 0, 0, 1, 0, 2, 0}, {"2", "A", "B"}},
    {"@SPR a,b,c,d,e,f,7",
     {18, 1, 6, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0},
     {"A", "B", "C", "D", "E", "F"}},
    {"@CLRS 2", {19, 2}, {}},
    {"@CLRS", {19, 1}, {}},
    {"@CLRB 500", {19, 132}, {}},
    {"@CV v01 23", {20, 0, 0}, {"V0123"}},
    {"@SE a.wav", {21, 0, 0}, {"A.WAV"}},
    {"@SELOOP x,3", {22, 0, 0, 3}, {"X"}},
    {"@SEOFF", {23, 255}, {}},
    {"@SEOFF 2", {23, 2}, {}},
    {"@XFADE ", {24}, {}},
    {"@MUSIC 300", {25, 0x2C, 0x01}, {}},
    {"@MUSIC -50", {25, 0xCE, 0xFF}, {}},
    {"@JMP start", {26, 0, 0, 0}, {"START"}},
    {"@CHAIN b:lab", {26, 1, 0, 0}, {"B:LAB"}},
    {"@CALL sub", {27, 0, 0}, {"SUB"}},
    {"@GO lab", {28, 0, 0}, {"LAB"}},
    {"@IF V1=2", {29, 0, 1, 245, 235, 2, 255}, {}},
    {"@ELSE", {30}, {}},
    {"@END", {31}, {}},
    {"*END", {31}, {}},
    {"@RETURN", {31}, {}},
    {"@STOP", {32}, {}},
    {"@SHAKE 1,10,500", {35, 1, 10, 0, 0xF4, 0x01}, {}},
    {"@WIN_OPEN 3", {36, 3, 0}, {}},
    {"@WIN_CLOSE", {37, 0, 0}, {}},
    {"@SLEEP 1000", {38, 0xE8, 0x03}, {}},
    {"@UNTIL CV", {39, 1}, {}},
    {"@UNTIL se", {39, 2}, {}},
    {"@UNTIL BGZ", {39, 3}, {}},
    {"@UNTIL", {39, 0}, {}},
    {"@GAMEINIT", {40}, {}},
    {"@LOOP V1<3", {41, 0, 1, 249, 235, 3, 255}, {}},
    {"@LOOP", {41, 0, 0, 245, 0, 0, 255}, {}},
    {"@BRING 1,2,fast", {43, 0, 2, 1, 2}, {}},
    {"@BRING 3", {43, 1, 1, 3}, {}},
    {"@BRING slow,4,,5", {43, 2, 1, 4}, {}},
    {"@TITLE chapter one", {44, 0, 0}, {"CHAPTERONE"}},
    {"@SAVECTRL 1", {45, 1}, {}},
    {"@MASK rule1", {46, 0, 0}, {"RULE1"}},
    {"@MASK", {46, 0xFF, 0xFF}, {}},
    {"@MAP m1", {47, 0, 0}, {"M1"}},
    {"@DBG_MODE 2", {48, 2}, {}},
    {"@GAMECLR", {49}, {}},
    {"@EXITGAME", {50}, {}},
    {"@LOAD 3", {51, 3}, {}},
    {"@SETNAME name,2", {53, 0, 0, 2}, {"NAME"}},
    {"@CONFIG", {54}, {}},
    {"@VIEWER 1", {55, 1}, {}},
    {"@OVR ov1,3", {56, 3, 0, 0}, {"OV1"}},
    {"@WATCH ON", {57, 255}, {}},
    {"@WATCH off", {57, 254}, {}},
    {"@WATCH 3,V12", {57, 3, 12, 0}, {}},
    {"@WATCH 1,F3", {57, 1, 0x43, 0x9C}, {}},
    {"@OBJ_SET 2,obj,100,-1,5", {59, 2, 0, 0, 100, 0, 0xFF, 0xFF, 5}, {"OBJ"}},
    {"@OBJ_DEL 3", {60, 3}, {}},
    {"@OBJ_DEL -5", {60, 255}, {}},
    {"@OBJ_IN 1,10,20,30,40", {61, 0, 1, 10, 0, 20, 0, 30, 0, 40, 0}, {}},
    {"@OBJ_OUT 1", {61, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}, {}},
    {"@OBJ_MOV 2,1,2,3,4", {61, 2, 2, 1, 0, 2, 0, 3, 0, 4, 0}, {}},
    {"@ANIM op", {65, 0, 0}, {"OP"}},
    {"@MAINTENANCE 2", {66, 2}, {}},
    {"@BREAK", {67}, {}},
    {"@MAKE_MASK 3", {68, 3}, {}},
    {"@TW_SET 1", {69, 1}, {}},
    {"@WEB Page.Html", {70, 0, 0}, {"Page.Html"}},
    {"@WEB ", {70, 0xFF, 0xFF}, {}},
    {"@FACE f01,5", {71, 5, 0, 0}, {"F01"}},
    {"@FACE f01,x", {71, 1, 0, 0}, {"F01"}},
    {"@VSYNC", {72}, {}},
    {"@OBJ V1,3,S2", {73, 3, 1, 0, 0x3F, 0xD7, 0x0A, 0xCF}, {}},
    {"@OBJ V1", {73, 3, 1, 0, 0xFF, 0xFF, 0xFF, 0xFF}, {}},
    {"@OBJ 1,2,3,4,5,6,7",
     {73, 6, 0x3D, 0xD7, 0x3E, 0xD7, 0x3F, 0xD7, 0x40, 0xD7, 0x41, 0xD7, 0x42, 0xD7},
     {}},
    {"@SPECIAL 4", {74, 4}, {}},
    {"@SCROLL name,1", {75, 0, 0, 1, 1}, {"NAME"}},
    {"@SCROLL name,1,3", {75, 0, 0, 1, 3}, {"NAME"}},
    {"@ROLLMODE 1,320,60", {76, 1, 0x40, 0x01, 60, 0, 60}, {}},
    {"@ROLLMODE 1,320,0", {76, 1, 0x40, 0x01, 0, 0, 40}, {}},
    {"@GRA_ENTRY g1", {77, 0, 0}, {"G1"}},
    {"@GAME", {78}, {}},
    {"@UPDATE 3", {79, 3}, {}},
    {"@IN_SPR 1,10,20", {80, 1, 10, 0, 20, 0, 0, 0}, {}},
    {"@OUT_SPR 2,1,2,3", {81, 2, 1, 0, 2, 0, 3, 0}, {}},
    {"@MOV_SPR 1,5,6,7", {82, 1, 5, 0, 6, 0, 7, 0}, {}},
    {"@CLICK", {83}, {}},
    {"@CLS", {84}, {}},
    {"@POS_SPR 1,2,3,4", {85, 1, 2, 0, 3, 0, 4, 0}, {}},
    {"@MFADE 500,rule", {86, 0xF4, 0x01, 0, 0}, {"RULE"}},
    {"@CHAR 1,ch,10,20", {87, 1, 0, 0, 10, 0, 20, 0}, {"CH"}},
    {"@DEL_CHAR -1", {88, 255}, {}},
    {"@MEMCLR", {89}, {}},
    {"@MULTI m", {90, 0, 0}, {"M"}},
    {"@CHG_TW tw,1,2,3,4,5,6,7,8,9,10",
     {91, 0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0, 8, 0, 9, 0, 10, 0},
     {"TW"}},
    {"@TW_MODE 1", {92, 1}, {}},
    {"@TRANS_SPR 1,128", {93, 1, 128}, {}},
    {"@ZOOM_SPR 1,200,300", {94, 1, 200, 0, 0x2C, 0x01}, {}},
    {"@DICT 5", {95, 5, 0}, {}},
    {"@SAVE_THMB t", {96, 0, 0}, {"T"}},
    {"@LPSEFO 1000,2", {97, 0xE8, 0x03, 2}, {}},
    {"@BGZOOM 1,2,3,4", {99, 1, 0, 2, 0, 3, 0, 4, 0}, {}},
    {"@LPSEFI s,100,1", {100, 0, 0, 100, 0, 1}, {"S"}},
    {"@LPSEXF s,100", {101, 0, 0, 100, 0}, {"S"}},
    {"@READFLAG 1,100,70000", {102, 1, 100, 0, 0, 0, 0x70, 0x11, 0x01, 0}, {}},
    {"@SEENFLAG 1,a,b", {103, 1, 0, 0, 1, 0}, {"A", "B"}},
    {"@SET_SPR R", {104, 3}, {}},
    {"@SET_SPR X:1,,3", {104, 0, 3, 1, 0, 0xFF, 0x7F, 3, 0}, {}},
    {"@SET_SPR Y,5", {104, 1, 1, 5, 0}, {}},
    {"@SET_SPR A,1,2,3,4,5,6", {104, 2, 5, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0}, {}},
    {"@SET_SPR 7", {104, 0, 1, 7, 0}, {}},
    {"@BG_ANIM !anim,5", {105, 0, 0, 5, 0}, {"ANIM"}},
    {"@BG_ANIM anim", {105, 0, 0, 1, 1}, {"ANIM"}},
    {"@BGCV b", {106, 0, 0}, {"B"}},
    {"@EXIT_KAISO", {107}, {}},
    {"@CALL2 side:lab", {108, 0, 0}, {"SIDE:LAB"}},
    {"@MANPU m,2", {109, 0, 0, 2}, {"M"}},
    {"@SELTREE t", {110, 0, 0}, {"T"}},
    {"@FLAGSET E,1,10,1", {111, 0, 1, 0, 10, 0, 1, 0}, {}},
    {"@FLAGSET V,10,20,0", {111, 2, 10, 0, 20, 0, 0, 0}, {}},
    {"@FLAGSET F,1,2,1", {111, 1, 1, 0, 2, 0, 1, 0}, {}},
    {"@FLAGSET2 V,10,1,2,3", {112, 2, 3, 10, 0, 1, 0, 2, 0, 3, 0}, {}},
    {"@FLAGSET2 S,100,0,5", {112, 3, 2, 100, 0, 0, 0, 5, 0}, {}},
    {"@FULLOPEN", {113}, {}},
    {"@OBJECT o,1", {109, 0, 0, 1}, {"O"}},
    {"@TITLEMODE 2", {115, 2}, {}},
    {"@SYNC 100,T,name,1,2", {116, 100, 0, 1, 0, 0, 1, 0, 2, 0}, {"NAME"}},
    {"@SYNC 5,B,n,3", {116, 5, 0, 2, 0, 0, 3, 0}, {"N"}},
    {"@SYNC 5,S,n", {116, 5, 0, 3, 0, 0}, {"N"}},
    {"@SYNC 5,M,n,4", {116, 5, 0, 4, 0, 0, 4, 0}, {"N"}},
    {"@SYNC 5,F,n", {116, 5, 0, 5, 0, 0}, {"N"}},
    {"@SYNC 5,W", {116, 5, 0, 6}, {}},
    {"@SYNC 5,Z", {116, 5, 0, 0}, {}},
    {"@SYNC 0,T,x", {116, 0, 0, 0}, {}},
    {"@SYNC 5", {116, 5, 0, 0}, {}},
    {"\t@SE a.o\tgg ;; comment", {21, 0, 0}, {"A.OGG"}},
    {"@MUSIC $1F", {25, 0x1F, 0}, {}},
};

// Each line is compiled alone, so its first record carries line index 0, its strings start at
// index 0, and at least one more record follows.
TEST(CommandTable, EveryCommandCompilesToItsBytes) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.line);
    const Compiled out = CompileText({c.line});
    ASSERT_GE(out.records.size(), 2u);
    EXPECT_EQ(out.records[0], (Record{0, c.body}));
    EXPECT_EQ(out.script.strings, c.strings);
    // The streamed text is evaluated only when the expectation fails, that is when messages is
    // non-empty, so index 0 exists there.
    EXPECT_TRUE(out.report.messages.empty()) << out.report.messages[0].text;
  }
}

TEST(CommandTable, DisassemblerReadsEveryRecordExactly) {
  // The disassembler's argument forms must take exactly the bytes each command wrote.
  for (const auto& c : kCases) {
    const std::string text = DisassembleScript(CompileText({c.line}).script);
    // These texts in the listing would show a record and its argument forms disagreeing; none may
    // appear for any case.
    for (const char* mark : {"ends early", "bytes more", "unknown", "missing"}) {
      EXPECT_EQ(text.find(mark), std::string::npos) << c.line << "\n" << text;
    }
  }
}

// Entries without an encoder are skipped. Every other name must appear right after the first
// character ('@' or '*') of some case line. The match is by prefix, so a case for a longer name
// also counts.
TEST(CommandTable, EveryNamedCommandHasACase) {
  for (const CommandEntry& entry : CommandTable()) {
    if (entry.encode == nullptr) continue;
    const std::string name(entry.name);
    const bool found = std::any_of(std::begin(kCases), std::end(kCases), [&](const CommandCase& c) {
      return c.line.substr(1, name.size()) == name;
    });
    EXPECT_TRUE(found) << name;
  }
}

TEST(CommandTable, NamesWithABlankNeedOne) {
  // "BGKEEP" is its own command, "BGA" is no command, "GAMEINIT" wins over "GAME".
  const Compiled bga = CompileText({"@BGA"});
  // @BGA falls back to the unknown-command record 14, which holds index 0 of the string BGA, and
  // reports a syntax message.
  EXPECT_EQ(bga.records[0], (Record{0, {14, 0, 0}}));
  EXPECT_EQ(bga.script.strings, std::vector<std::string>{"BGA"});
  EXPECT_EQ(bga.Messages(), std::vector<std::string>{"Syntax: BGA"});
  // Without its trailing blank XFADE is unknown (14), whereas "@XFADE " compiles to 24.
  EXPECT_EQ(CompileText({"@XFADE"}).records[0].body[0], 14);
  EXPECT_EQ(CompileText({"@GAMEINIT"}).records[0].body, std::vector<uint8_t>{40});
  // SPRITE needs no blank after SPR and compiles as SPR (18).
  EXPECT_EQ(CompileText({"@SPRITE"}).records[0].body[0], 18);
}

// An unknown command keeps its own spelling in the string table but is upper-cased in the message.
// The same text on a second line is appended again as index 1 instead of reusing index 0, and each
// record carries its own line index.
TEST(CommandTable, UnknownCommandKeepsItsTextAndCase) {
  const Compiled out = CompileText({"@Foo bar", "@Foo bar"});
  EXPECT_EQ(out.records[0], (Record{0, {14, 0, 0}}));
  EXPECT_EQ(out.records[1], (Record{1, {14, 1, 0}}));  // appended again, never looked up
  EXPECT_EQ(out.script.strings, (std::vector<std::string>{"Foo bar", "Foo bar"}));
  EXPECT_EQ(out.Messages(), (std::vector<std::string>{"Syntax: FOO BAR", "Syntax: FOO BAR"}));
}

// A missing name gives a body of opcode 0 alone plus a parameter message, and the compile is still
// not refused.
TEST(CommandTable, BackgroundWithoutNameIsANoOperation) {
  for (std::string line : {"@BG ,5", "@GRA ", "@BGKEEP "}) {
    const Compiled out = CompileText({line});
    EXPECT_EQ(out.records[0], (Record{0, {0}})) << line;
    EXPECT_EQ(out.Messages(), std::vector<std::string>{Sjis("パラメータ不正")});
    EXPECT_FALSE(out.report.refused);
  }
}

TEST(CommandTable, IfWithInlineCommandGivesTwoRecordsOnOneLine) {
  const Compiled cmd = CompileText({"@IF V1=2 @BG X"});
  ASSERT_GE(cmd.records.size(), 3u);
  EXPECT_EQ(cmd.records[0], (Record{0, {29, 0, 1, 245, 235, 2, 255}}));
  EXPECT_EQ(cmd.records[1], (Record{0, {16, 1, 0, 0}}));
  EXPECT_EQ(cmd.records[2], (Record{1, {31}}));

  // An assignment after IF compiles as record 6, with the same expression bytes as the IF
  // condition.
  const Compiled stmt = CompileText({"@IF V1=1 !V2=3"});
  EXPECT_EQ(stmt.records[0], (Record{0, {29, 0, 1, 245, 235, 1, 255}}));
  EXPECT_EQ(stmt.records[1], (Record{0, {6, 0, 2, 245, 235, 3, 255}}));

  // A choice construct has no meaning after IF: it is refused as a syntax error.
  const Compiled choice = CompileText({"@IF V1=1 @CLICKMAP m"});
  // CLICKMAP after IF yields the unknown-command record 14.
  EXPECT_EQ(choice.records[1].body[0], 14);
}

// V10000 is out of range: the message names it, yet the assignment record 6 is still written and
// the compile is not refused.
TEST(CommandTable, ExpressionIndexErrorsAreReportedAndStillWritten) {
  const Compiled out = CompileText({"!V10000=1"});
  EXPECT_EQ(out.Messages(), std::vector<std::string>{Sjis("変数範囲外 V") + "10000"});
  EXPECT_EQ(out.records[0].body[0], 6);
  EXPECT_FALSE(out.report.refused);
}

// A FLAGSET2 body holds the opcode, a type byte, a count, a 16-bit start and 16 bits per value, as
// the V,10,1,2,3 case shows. So 3 + 2 + 125 x 2 = 255 is the most a body may hold, and a 126th
// value would make 257.
TEST(CommandTable, RecordBodyLimit) {
  // FLAGSET2 with 125 values has a body of exactly 255 bytes; one more value is refused.
  std::string ok = "@FLAGSET2 V,0";
  for (int i = 0; i < 125; ++i) ok += ",1";
  const Compiled at = CompileText({ok});
  EXPECT_EQ(at.records[0].body.size(), 255u);
  EXPECT_FALSE(at.report.refused);

  // Past the limit the compile is refused, with the too-long message as its only message.
  const Compiled over = CompileText({ok + ",1"});
  EXPECT_TRUE(over.report.refused);
  EXPECT_EQ(over.Messages(), std::vector<std::string>{Sjis("コマンドが長すぎる")});
}

}  // namespace
}  // namespace vesk::test
