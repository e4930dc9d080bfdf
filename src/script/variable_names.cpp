#include "script/variable_names.h"

namespace vesk {
namespace {

// Digits beyond this only make an index more out of range; capping keeps the arithmetic in int.
constexpr int kIndexCap = 10'000'000;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

char UpperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// The value of a text made only of decimal digits, or -1 when it is empty or holds anything else.
int DigitsValue(std::string_view digits) {
  if (digits.empty()) return -1;
  int value = 0;
  for (char c : digits) {
    if (!IsDigit(c)) return -1;
    value = value >= kIndexCap ? kIndexCap : value * 10 + (c - '0');
  }
  return value;
}

}  // namespace

const BankLetter* FindBankLetter(char letter) {
  const char upper = UpperAscii(letter);
  for (const BankLetter& bank : kBankLetters) {
    if (bank.letter == upper) return &bank;
  }
  return nullptr;
}

std::optional<VariableName> ParseVariableName(std::string_view text) {
  text = TrimBlanks(text);
  if (text.empty()) return std::nullopt;
  const BankLetter* bank = FindBankLetter(text.front());
  if (bank == nullptr)
    bank = FindBankLetter('Q');
  else
    text.remove_prefix(1);
  const int index = DigitsValue(text);
  if (index < 0) return std::nullopt;
  return VariableName{bank->letter, index, bank->base + index};
}

uint16_t EncodeVariableNumber(int number) {
  if (number < 0 || number > kLastEncodableVariable) return kLastEncodableVariable;
  return static_cast<uint16_t>(number);
}

std::optional<std::string> CheckVariableIndex(const BankLetter& bank, int index) {
  if (index >= bank.firstIndex && index <= bank.lastIndex) return std::nullopt;
  // "変数範囲外 " + bank letter + index
  std::string message = "\x95\xcf\x90\x94\x94\xcd\x88\xcd\x8a\x4f ";
  message += bank.letter;
  message += std::to_string(index);
  return message;
}

}  // namespace vesk
