#include "script/variables.h"

#include <algorithm>
#include <optional>

#include "core/engine.h"
#include "core/random.h"
#include "script/report_script_error.h"
#include "script/variable_names.h"

namespace vesk {
namespace {

// Run-time ends of each bank (the last number it answers to, inclusive). They differ from the
// compile-time index limits: E stores only E0-E999, L stores 1000 cells, G accepts writes
// up to 55199 (Q's numbers) although it has only 100 cells.
constexpr int kLastV = kBaseB - 1;
constexpr int kLastB = kBaseF - 1;
constexpr int kLastF = kBaseE - 1;
constexpr int kLastE = kBaseE + 999;
constexpr int kLastD = kBaseR - 1;
constexpr int kLastR = kBaseS - 1;
constexpr int kLastS = kBaseL - 1;
constexpr int kLastL = kBaseG - 1;
constexpr int kLastG = kBaseQ - 1;

bool In(int number, int first, int last) {
  return number >= first && number <= last;
}

void ReportOutOfRange(Engine& e) {
  // "変数範囲外エラー"
  ReportScriptError(e, ScriptErrorKind::kRun,
                    "\x95\xcf\x90\x94\x94\xcd\x88\xcd\x8a\x4f\x83\x47\x83\x89\x81\x5b");
}

// The value of a stored bank's cell, or nullopt when the number is not one.
std::optional<int32_t> ReadStored(const VariableStore& vars, int n) {
  if (In(n, kBaseV, kLastV)) return vars.v[n - kBaseV];
  if (In(n, kBaseB, kLastB)) return vars.b[n - kBaseB];
  if (In(n, kBaseF, kLastF)) return TestBit(vars.f, n - kBaseF);
  if (In(n, kBaseE, kLastE)) return TestBit(vars.e, n - kBaseE);
  if (In(n, kBaseD, kLastD)) return vars.d[n - kBaseD];
  if (In(n, kBaseR, kLastR)) return vars.r[n - kBaseR];
  if (In(n, kBaseS, kLastS)) return vars.scene[n - kBaseS];
  if (In(n, kBaseL, kLastL)) return vars.l[n - kBaseL];
  if (In(n, kBaseG, kLastG)) return vars.settings[n - kBaseG];
  return std::nullopt;
}

int16_t Low16(int32_t value) {
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

// Stores a value with its bank's rule. B, G's spare numbers 55100-55199 and Q accept a write by
// ignoring it; false means the number is outside every bank.
bool WriteStored(VariableStore& vars, int n, int32_t value) {
  if (In(n, kBaseV, kLastV)) {
    vars.v[n - kBaseV] = Low16(value);
  } else if (In(n, kBaseF, kLastF)) {
    SetBit(vars.f, n - kBaseF, value != 0);
  } else if (In(n, kBaseE, kLastE)) {
    if (value != 0) SetBit(vars.e, n - kBaseE, true);  // E flags can be set, never cleared
  } else if (In(n, kBaseD, kLastD)) {
    vars.d[n - kBaseD] = value;
  } else if (In(n, kBaseR, kLastR)) {
    vars.r[n - kBaseR] = value;
  } else if (In(n, kBaseS, kLastS)) {
    vars.scene[n - kBaseS] = value;
  } else if (In(n, kBaseL, kLastL)) {
    vars.l[n - kBaseL] = Low16(value);
  } else if (In(n, kBaseG, kLastG)) {
    vars.settings[n - kBaseG] = value;
  } else {
    return In(n, kBaseB, kLastB) || In(n, kBaseQ, kLastVariableNumber);
  }
  return true;
}

}  // namespace

int32_t ReadVariable(Engine& e, int number) {
  if (auto value = ReadStored(e.vars, number)) return *value;
  if (!In(number, kBaseQ, kLastVariableNumber)) {
    ReportOutOfRange(e);
    return 0;
  }
  const int range = number - kBaseQ;
  if (range == 0) {
    ReportScriptError(e, ScriptErrorKind::kRun, "Q0 has no random range; it reads as 0");
    return 0;
  }
  return NextRandom(e.random) % range;
}

int32_t ReadVariableConst(Engine& e, int number) {
  if (number == kNoVariable) return -1;
  if (In(number, kBaseQ, kLastVariableNumber)) return number - kBaseQ;
  return ReadVariable(e, number);
}

void WriteVariable(Engine& e, int number, int32_t value) {
  if (!WriteStored(e.vars, number, value)) ReportOutOfRange(e);
}

void ResetPlaythroughVariables(VariableStore& vars) {
  vars.v.fill(0);
  vars.f.fill(0);
  vars.d.fill(0);
  vars.r.fill(0);
  vars.l.fill(0);
  vars.scene.fill(0);
  std::fill_n(vars.b.begin(), kPlaythroughBytesOfB, 0);
}

}  // namespace vesk
