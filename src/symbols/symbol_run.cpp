// Running the slots' programs: one command at a time, at most ten a frame, each slot waiting its
// own frames; the script pause they hold and the end of a definition.
#include <algorithm>
#include <string>

#include "core/engine.h"
#include "sound/sound.h"
#include "symbols/symbol_compile.h"
#include "symbols/symbol_internal.h"
#include "symbols/symbols.h"

namespace vesk {
namespace {

// Caps how many commands one slot runs in a single update, so a program with no wait or frame
// command cannot hold up the frame; a command that returns true ends the slot's step sooner.
constexpr int kCommandsPerFrame = 10;
// CompleteSymbols runs at most this many whole update passes while a slot holds the script, then
// stops trying to run the programs out.
constexpr int kCompleteLimit = 1000;
constexpr int kSymbolShakeKind = 4;  // the background alone
constexpr int kSymbolShakeAmplitude = 5;

// Reads operands; past the end of the program everything reads 0, the end command.
class Operands {
 public:
  explicit Operands(SymbolSlot& s) : s_(s) {}
  // Each read moves pc on, so the order of the Byte and Word calls in a command fixes its operand
  // layout; past the program's end it returns 0 and leaves pc where it is.
  int Byte() { return s_.pc < s_.program.size() ? s_.program[s_.pc++] : 0; }
  int Word() { return static_cast<int16_t>(UnsignedWord()); }
  int UnsignedWord() {
    // Low byte first, read into its own variable so its Byte call comes before the high one: the
    // bytes 0x34, 0x12 give 0x1234, and Word turns 0xFFFF into -1.
    const int lo = Byte();
    return lo | Byte() << 8;
  }

 private:
  SymbolSlot& s_;
};

// Keeps the low 32 bits of a 64-bit sum, so register additions roll over instead of saturating:
// 2147483647 + 1 gives -2147483648.
int32_t Wrapped(int64_t v) {
  return static_cast<int32_t>(static_cast<uint32_t>(v));
}

// The next value of table t, or register t - 10.
int32_t NextValue(SymbolSlot& s, int t) {
  if (t >= kRegisterOperand) return s.registers[static_cast<size_t>(t - kRegisterOperand) % 10];
  SymbolTable& table = s.tables[static_cast<size_t>(t) % kSymbolTables];
  // An empty table reads 0 and keeps its index. After the last value the index jumps to restart:
  // length 3 with values 10, 20, 30 and restart 2 reads 10, 20, 30, 30, 30.
  if (table.length == 0) return 0;
  const int32_t v = table.values[static_cast<size_t>(table.index)];
  if (++table.index >= table.length) table.index = table.restart;
  return v;
}

// The three forms of a value: 0 sets, 1 adds (a byte operand counts as signed), 2 takes a table.
int64_t ByteForm(SymbolSlot& s, Operands& in, int form, int current) {
  const int b = in.Byte();
  if (form == 0) return b;
  // The byte is taken as signed, so 0xFF subtracts 1 from the current value; the caller masks,
  // clamps or truncates the 64-bit sum.
  if (form == 1) return int64_t{current} + static_cast<int8_t>(b);
  return NextValue(s, b);
}

int64_t WordForm(SymbolSlot& s, Operands& in, int form, int current) {
  if (form == 0) return in.Word();
  if (form == 1) return int64_t{current} + in.Word();
  // The table form reads a single byte, the table or register number, where the other forms read a
  // word.
  return NextValue(s, in.Byte());
}

// A sub-layer word is either a marker that keeps the field, a value in the table range or the
// register range, or otherwise the literal value itself.
int SubLayerField(SymbolSlot& s, int v, int current) {
  if (v == kSubLayerKeep) return current;
  if (v >= kSubLayerTable && v < kSubLayerRegister) return NextValue(s, v - kSubLayerTable);
  if (v >= kSubLayerRegister && v < kSubLayerRegister + kSymbolRegisters)
    return s.registers[static_cast<size_t>(v - kSubLayerRegister)];
  return v;
}

void SetSubLayer(SymbolSlot& s, Operands& in) {
  // The sub-layer index wraps modulo the count, and all six words are read before any field
  // changes, so kept fields still consume their operands.
  SymbolSubLayer& l = s.subLayers[static_cast<size_t>(in.Byte() % kSymbolSubLayers)];
  int v[6];
  for (int& value : v) value = in.Word();
  l.frame = std::clamp(SubLayerField(s, v[0], l.frame), 0, 255);
  l.x = SubLayerField(s, v[1], l.x);
  l.y = SubLayerField(s, v[2], l.y);
  l.alpha = std::clamp(SubLayerField(s, v[3], l.alpha), 0, 255);
  l.scale = SubLayerField(s, v[4], l.scale);
  // The angle wraps into 0..255 256ths of a turn: 257 becomes 1.
  l.angle = SubLayerField(s, v[5], l.angle) & 0xFF;
}

void SetRegister(SymbolSlot& s, Operands& in, int form) {
  int32_t& r = s.registers[static_cast<size_t>(in.Byte() % kSymbolRegisters)];
  if (form == 0) r = in.Word();
  if (form == 1) r = Wrapped(int64_t{r} + in.Word());
  if (form == 2) r = NextValue(s, in.Byte());
}

// A timed SHAKE of the script is left to run out: it holds the script until it ends.
void StartSymbolShake(Engine& e, SymbolSlot& s) {
  ShakeState& k = e.effects.shake;
  // A shake running without held, such as a timed one, is left alone; only when none runs or a
  // held one runs does this one take over.
  if (k.kind != 0 && !k.held) return;
  k.kind = kSymbolShakeKind;
  k.amplitude = kSymbolShakeAmplitude;
  // No steps and held set: the shake is not timed and lasts until StopSymbolShake clears held.
  k.steps = k.stepsLeft = 0;
  k.held = true;
  s.shaking = true;
}

// `]` and `}`: back to the start while repeats are left; a repeat of 0 runs forever and lets a
// frame pass each time round.
bool EndLoop(SymbolSlot& s, Operands& in, int k) {
  // The start address is read even when the loop falls through, so pc ends up past it, on the next
  // command.
  const size_t start = static_cast<size_t>(in.UnsignedWord());
  int& left = s.loops[static_cast<size_t>(k)];
  // A negative count means forever; returning true ends the step so each turn lets a frame pass.
  if (left < 0) {
    s.pc = start;
    return true;
  }
  // A count of 3 runs the body, then at the end goes 3 to 2 and jumps, 2 to 1 and jumps, 1 to 0
  // and falls through: three passes. A count already at 0 falls through.
  if (left > 0 && --left > 0) s.pc = start;
  return false;
}

bool RunValueCommand(SymbolSlot& s, Operands& in, int op) {
  // Each value command has three consecutive opcodes, so op minus the base picks the form: 0 sets,
  // 1 adds, 2 takes a table.
  if (op >= kSymAngleY && op < kSymAngleY + 3) {
    s.angleY = static_cast<int>(ByteForm(s, in, op - kSymAngleY, s.angleY) & 0xFF);
  } else if (op >= kSymAngleX && op < kSymAngleX + 3) {
    s.angleX = static_cast<int>(ByteForm(s, in, op - kSymAngleX, s.angleX) & 0xFF);
  } else if (op >= kSymAngle && op < kSymAngle + 3) {
    s.angle = static_cast<int>(ByteForm(s, in, op - kSymAngle, s.angle) & 0xFF);
  } else if (op >= kSymAlpha && op < kSymAlpha + 3) {
    // Alpha clamps to 0..255 where the angles wrap.
    s.alpha =
        static_cast<int>(std::clamp<int64_t>(ByteForm(s, in, op - kSymAlpha, s.alpha), 0, 255));
  } else if (op >= kSymX && op < kSymX + 3) {
    // x, y and scale are cut to 16 bits and wrap: 32767 + 1 gives -32768.
    s.x = static_cast<int16_t>(WordForm(s, in, op - kSymX, s.x));
  } else if (op >= kSymY && op < kSymY + 3) {
    s.y = static_cast<int16_t>(WordForm(s, in, op - kSymY, s.y));
  } else if (op >= kSymScale && op < kSymScale + 3) {
    s.scale = static_cast<int16_t>(WordForm(s, in, op - kSymScale, s.scale));
  } else if (op >= kSymRegister && op < kSymRegister + 3) {
    SetRegister(s, in, op - kSymRegister);
  } else {
    // No operand has been read, so RunSymbolCommand can still decode this opcode in its switch.
    return false;
  }
  return true;
}

void UpdateSlot(Engine& e, int slot) {
  SymbolSlot& s = e.symbols.slots[static_cast<size_t>(slot)];
  if (s.state == 0) return;
  // Decrement before the test: a wait of 1 runs commands in this same update, a wait of 3 skips
  // two updates and runs on the third.
  if (s.wait > 0) --s.wait;
  if (s.wait > 0) return;
  // Stops as soon as the slot leaves state 1, whether it finished (2) or went idle at the end
  // command.
  for (int n = 0; n < kCommandsPerFrame && s.state == 1; ++n) {
    if (RunSymbolCommand(e, slot)) break;
  }
}

void UpdateOnce(Engine& e) {
  for (int slot = 0; slot < kSymbolSlots; ++slot) UpdateSlot(e, slot);
}

}  // namespace

bool RunSymbolCommand(Engine& e, int slot) {
  SymbolSlot& s = e.symbols.slots[static_cast<size_t>(slot)];
  Operands in(s);
  const int op = in.Byte();
  // A frame command shows the frame and reloads defaultWait, and returning true ends the step, so
  // each new frame stays on screen for that many updates.
  if (op >= kSymFrame && op < kSymFrame + 3) {
    s.frame = static_cast<int>(ByteForm(s, in, op - kSymFrame, s.frame) & 0xFF);
    s.wait = s.defaultWait;
    return true;
  }
  if (RunValueCommand(s, in, op)) return false;
  switch (op) {
    case kSymDistance:
      s.distance = in.Word();
      return false;
    case kSymWait: {
      const int n = in.Byte();
      // A wait of 0 means the default wait.
      s.wait = n == 0 ? s.defaultWait : n;
      return true;
    }
    case kSymDefaultWait:
      s.defaultWait = in.Byte();
      return false;
    case kSymLoop:
    case kSymLoop2: {
      const int n = in.UnsignedWord();
      // A count of 0 is stored as -1, which EndLoop reads as forever.
      s.loops[op == kSymLoop ? 0 : 1] = n == 0 ? -1 : n;
      return false;
    }
    case kSymLoopEnd:
    case kSymLoop2End:
      return EndLoop(s, in, op == kSymLoopEnd ? 0 : 1);
    case kSymLayer:
      s.layer = in.Byte() != 0 ? 1 : 0;
      return false;
    case kSymShake: {
      const int kind = in.Byte();
      // Only kinds 0 and 1 do anything.
      if (kind == 0) StopSymbolShake(e, s);
      if (kind == 1) StartSymbolShake(e, s);
      return false;
    }
    case kSymSound: {
      const size_t n = static_cast<size_t>(in.Byte());
      // Sound numbers are 1-based; numbers outside the SE: list are ignored.
      if (n >= 1 && n <= s.sounds.size()) PlayMulti(e, s.sounds[n - 1]);
      return false;
    }
    case kSymSubLayer:
      SetSubLayer(s, in);
      return false;
    case kSymFinish:
      // The slot stays drawn in state 2 but no longer holds the script; the pause is cleared
      // before the blocking value is worked out again.
      s.pause = 0;
      s.state = 2;
      NoteSymbolPause(e);
      return true;
    case kSymYield:
      return true;
    // Any other opcode, including the 0 read past the program's end, ends the definition and
    // starts its chain.
    default:
      FinishSymbolSlot(e, slot, true);
      return true;
  }
}

void NoteSymbolPause(Engine& e) {
  int pause = 0;
  for (const SymbolSlot& s : e.symbols.slots) {
    // The largest pause over all slots that are not idle, so a CLICK slot (2) outweighs a DEVOTE
    // one (1).
    if (s.state != 0) pause = std::max(pause, s.pause);
  }
  e.game.emotionBlocking = pause;
}

void StopSymbolShake(Engine& e, SymbolSlot& s) {
  if (!s.shaking) return;
  s.shaking = false;
  ShakeState& k = e.effects.shake;
  // When held has since been cleared, only the slot's flag drops and the running shake is kept.
  if (!k.held) return;
  k.held = false;
  k.kind = 0;
  k.bx = k.by = 0;
}

void FinishSymbolSlot(Engine& e, int slot, bool chain) {
  SymbolSlot& s = e.symbols.slots[static_cast<size_t>(slot)];
  s.wait = 1;
  s.pause = 0;
  StopSymbolShake(e, s);
  s.current.clear();
  FreeSymbolFrames(e, s);
  // The slot goes idle before NoteSymbolPause so it no longer counts; the chain is copied and
  // cleared first, so the started definition does not inherit it.
  s.state = 0;
  s.shown.clear();
  NoteSymbolPause(e);
  const std::string next = chain ? s.chain : std::string();
  s.chain.clear();
  if (!next.empty()) StartSymbol(e, next, slot, false);
}

void UpdateSymbols(Engine& e) {
  // When the engine is two frames behind, three passes run this update.
  const int passes = 1 + std::max(0, e.sys.framesBehind);
  for (int n = 0; n < passes; ++n) UpdateOnce(e);
}

void CompleteSymbols(Engine& e) {
  for (int n = 0; n < kCompleteLimit && e.game.emotionBlocking != 0; ++n) UpdateOnce(e);
  if (e.game.emotionBlocking == 0) return;
  // A CLICK symbol that loops forever: the click still lets the script go on.
  for (SymbolSlot& s : e.symbols.slots) {
    // Only CLICK pauses are dropped; a DEVOTE slot that still holds keeps the script waiting.
    if (s.pause == 2) s.pause = 0;
  }
  NoteSymbolPause(e);
}

}  // namespace vesk
