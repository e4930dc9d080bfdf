// Variable numbering: the ten bank letters, the base number each bank adds to a script index,
// and parsing of names such as "V12" into the one variable number that compiled code carries.
// The script compiler and the run-time variable store both take their numbers from here.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

// Base variable numbers: a script name X<i> compiles to base(X) + i.
inline constexpr int kBaseV = 0;
inline constexpr int kBaseB = 10000;
inline constexpr int kBaseF = 40000;
inline constexpr int kBaseE = 50000;
inline constexpr int kBaseD = 51000;
inline constexpr int kBaseR = 52000;
inline constexpr int kBaseS = 53000;
inline constexpr int kBaseL = 54000;
inline constexpr int kBaseG = 55000;
inline constexpr int kBaseQ = 55100;

// Q1900 is the highest number any bank answers to.
inline constexpr int kLastVariableNumber = 57000;

// Compiled code stores a variable number in two bytes, high byte first; a first byte of 235 or
// more starts a number or operator instead, so 234 * 256 + 255 is the largest number that can be
// written. It lies outside every bank, so it reads as 0 with a report.
inline constexpr int kLastEncodableVariable = 234 * 256 + 255;

// The "no variable" value of a v(x) argument; the OBJ reader takes it as -1.
inline constexpr uint16_t kNoVariable = 0xFFFF;

struct BankLetter {
  char letter;
  int base;
  int firstIndex;  // lowest index a script may write
  int lastIndex;   // highest index a script may write
};

// The bank letters in the order scripts know them, with the index limits the compiler checks.
// E accepts indices up to 4999 although only E0-E999 are stored: E1000 and up land on the
// D, R, S and L numbers (E1500 is D500), which old scripts rely on.
inline constexpr BankLetter kBankLetters[] = {
    {'V', kBaseV, 0, 9999}, {'B', kBaseB, 0, 29999}, {'F', kBaseF, 0, 9999}, {'E', kBaseE, 0, 4999},
    {'G', kBaseG, 0, 99},   {'D', kBaseD, 0, 999},   {'R', kBaseR, 0, 999},  {'S', kBaseS, 0, 999},
    {'L', kBaseL, 0, 99},   {'Q', kBaseQ, 1, 1900},
};

// The bank of an upper- or lower-case letter, or nullptr for a letter that names no bank.
const BankLetter* FindBankLetter(char letter);

struct VariableName {
  char bank;   // upper-case bank letter
  int index;   // the digits after the letter
  int number;  // base + index, not range-checked (may exceed kLastEncodableVariable)
};

// Parses a whole variable name: a bank letter (either case) followed by decimal digits, or bare
// digits, which mean Q of that number ("3" is Q3). Blanks around the name are ignored. Any other
// text, including empty text, gives nullopt.
std::optional<VariableName> ParseVariableName(std::string_view text);

// The two-byte form of a variable number: numbers that cannot be written (above
// kLastEncodableVariable, from an oversized index) become kLastEncodableVariable, so they read
// as an out-of-range variable instead of silently aliasing another bank.
uint16_t EncodeVariableNumber(int number);

// The compile-time index check: the message ("変数範囲外 V" and so on, followed by the index)
// when the index is outside what the bank accepts, else nullopt.
std::optional<std::string> CheckVariableIndex(const BankLetter& bank, int index);

}  // namespace vesk
