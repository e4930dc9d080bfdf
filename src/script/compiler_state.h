// The working state of one compile and the operations that append records and arguments to the
// code area. Shared by the line-level pass, the choice constructs and the command encoders.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "script/compiler.h"

namespace vesk {

inline constexpr int kMaxOpenBlocks = 9;
inline constexpr size_t kPendingLimit = 100;
inline constexpr int kBlockChoice = 0;
inline constexpr int kBlockIf = 1;
inline constexpr int kBlockLoop = 2;

enum class PauseState { kNone, kRequested, kJustInserted };

struct OpenBlock {
  int kind = 0;
  size_t slotPos = 0;    // the `{` record's 16-bit slot, filled by the matching `}`
  size_t afterOpen = 0;  // the position just after the `{` record
  size_t loopPos = 0;    // the LOOP record that owns the block (kind 2)
};

struct PendingRef {
  int line = 0;         // source line whose record position the slot receives
  size_t slotPos = 0;   // the 16-bit slot in the code area
  bool option = false;  // the target must compile to an option record
};

struct CompileState {
  CompileState(const CompileSettings& s, const std::vector<DefinePair>& g,
               const std::vector<std::string>& l, CompiledScript& o, CompileReport& r)
      : settings(s), globals(g), lines(l), out(o), report(r) {}

  const CompileSettings& settings;
  const std::vector<DefinePair>& globals;
  const std::vector<std::string>& lines;
  CompiledScript& out;
  CompileReport& report;

  std::vector<DefinePair> locals;
  std::unordered_map<std::string, uint16_t> stringIndex;
  int line = 0;
  size_t recordStart = 0;
  int level = 0;
  std::array<int, kMaxOpenBlocks + 1> levelKind{};
  std::array<size_t, kMaxOpenBlocks + 1> levelLoopPos{};
  std::array<OpenBlock, kMaxOpenBlocks> open{};
  std::vector<PendingRef> pending;
  std::vector<size_t> optionChecks;  // records that must be option records (filled references)
  PauseState pause = PauseState::kNone;
  size_t insertedWaitOpcode = 0;
  bool previousWasText = false;
  bool lineAskedPause = false;
  bool lineWasText = false;
  bool stopped = false;  // the code limit was passed; nothing more is compiled
};

void Report(CompileState& st, std::string text);
// Reports and marks the result as not to be written.
void Refuse(CompileState& st, std::string text);

void OpenRecord(CompileState& st);
void CloseRecord(CompileState& st);

void EmitByte(CompileState& st, int value);
void EmitWord(CompileState& st, int value);
void EmitDword(CompileState& st, int32_t value);
void PatchWord(CompileState& st, size_t pos, size_t value);

// s(x) with upper = true, t(x) with upper = false: the index of an equal string, added when new;
// 0xFFFF for an empty text.
void EmitString(CompileState& st, std::string_view text, bool upper);
// Adds a string without looking for an equal one and returns its index.
uint16_t AppendString(CompileState& st, std::string_view text);

// e(x): the effect code of a number field.
void EmitEffect(CompileState& st, std::string_view field);
// v(x): a variable name ("V12", "S6", bare digits for Q); `absent` when the text is empty.
void EmitVariable(CompileState& st, std::string_view text, uint16_t absent);
// x(x): a compiled expression ended by the end byte.
void EmitExpression(CompileState& st, std::string_view text);
// The six bytes of the always-true condition V0 = V0.
void EmitAlwaysTrue(CompileState& st);

// Encodes a command (the line without its '@' or '*') as the body of the open record; an `IF`
// with an inline command closes it and opens a second record for the same line.
void EncodeCommand(CompileState& st, std::string_view body);

// The choice constructs: true when `text` (a command line, prefix included) is one and was
// compiled.
bool CompileChoiceConstruct(CompileState& st, std::string_view text);
// The word of a choice construct at the start of `upper` (after the prefix), or empty.
std::string_view ChoiceConstructWord(std::string_view upper);

// Fills the first pending reference that targets the current line with the current position.
void FillPendingReference(CompileState& st);

}  // namespace vesk
