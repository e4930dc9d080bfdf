// The byte program of an emotion-symbol definition: its opcodes, and the compiler that turns the
// definition's command lines and sub-layer lines into them. docs/emotion-symbols.md lists the
// encoding.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace vesk {

// Commands with three forms have consecutive opcodes: set, add, then take from a table or a
// register.
enum SymbolOp : uint8_t {
  kSymEnd = 0,
  kSymFrame = 1,
  kSymX = 4,
  kSymY = 7,
  kSymAlpha = 10,
  kSymAngle = 13,
  kSymWait = 16,
  kSymDefaultWait = 17,
  kSymLoop = 18,
  kSymLoopEnd = 19,
  kSymLoop2 = 20,
  kSymLoop2End = 21,
  kSymScale = 22,
  kSymFinish = 25,
  kSymYield = 26,
  kSymLayer = 27,
  kSymShake = 28,
  kSymSound = 29,
  kSymRegister = 30,
  kSymSubLayer = 33,
  kSymAngleY = 34,
  kSymAngleX = 37,
  kSymDistance = 40,
};

// Sub-layer fields: a value, or one of these markers.
inline constexpr int kSubLayerKeep = 32000;
inline constexpr int kSubLayerTable = 31000;     // + table number
inline constexpr int kSubLayerRegister = 31010;  // + register number
// A table operand byte of 10 or more names register (byte - 10).
inline constexpr int kRegisterOperand = 10;

// Compiles the lines of one definition into one program; open loops carry from line to line.
// The program never grows past the slot's limit: a command that does not fit is left out and
// reported like an unknown one.
class SymbolCompiler {
 public:
  // Appends the commands of `line`, separated by ','. False when a command or operand is not
  // understood; that command is compiled as the end command and the rest of the line goes on.
  bool AddCommandLine(std::string_view line);
  // A line beginning with '#': one sub-layer command "#n,frame,x,y,alpha,scale,angle".
  bool AddSubLayerLine(std::string_view line);
  // The program with its final end command.
  std::vector<uint8_t> Finish();

 private:
  bool AddCommand(std::string_view command);
  bool Append(const std::vector<uint8_t>& bytes);

  std::vector<uint8_t> program_;
  int loopStart_[2] = {-1, -1};  // position after the operand of the open [ and {
};

}  // namespace vesk
