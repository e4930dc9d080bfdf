// Text input boxes for player name entry: typed text goes to the active box, Enter confirms,
// Escape cancels (when allowed) and Backspace removes the last character.
#include "platform/platform.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"

namespace vesk {
namespace {

constexpr int kEnter = 28, kPadEnter = 156, kEscape = 1, kBackspace = 14;

TextInputBox* Box(Platform& p, TextInputHandle h) {
  if (h < 0 || h >= static_cast<int>(p.textInputs.size()) || !p.textInputs[h]) return nullptr;
  return &*p.textInputs[h];
}

// Characters in a Shift-JIS text: a lead byte and its trail count as one.
int CharCount(std::string_view s) {
  return static_cast<int>(CountShiftJisChars(s));
}

void RemoveLastChar(std::string& s) {
  s.resize(LastCharStart(s));
}

// Appends typed text one character at a time until the box is full.
void AppendTyped(TextInputBox& box, std::string_view sjis) {
  for (size_t i = 0; i < sjis.size() && CharCount(box.text) < box.maxChars;) {
    const size_t len = ShiftJisCharLength(sjis, i);
    box.text.append(sjis.substr(i, len));
    i += len;
  }
}

bool Pressed(const Platform& p, int key) {
  return p.input.keys[key] && !p.textInputKeysBefore[key];
}

}  // namespace

TextInputHandle TextInputCreate(Platform& p, int maxChars, bool cancelAllowed) {
  TextInputBox box;
  box.maxChars = maxChars;
  box.cancelAllowed = cancelAllowed;
  for (size_t i = 0; i < p.textInputs.size(); ++i) {
    if (!p.textInputs[i]) {
      p.textInputs[i] = box;
      return static_cast<TextInputHandle>(i);
    }
  }
  p.textInputs.push_back(box);
  return static_cast<TextInputHandle>(p.textInputs.size() - 1);
}

void TextInputActivate(Platform& p, TextInputHandle h) {
  if (Box(p, h)) p.activeTextInput = h;
}

int TextInputState(Platform& p, TextInputHandle h) {
  TextInputBox* box = Box(p, h);
  return box ? box->state : -1;
}

std::string TextInputGet(Platform& p, TextInputHandle h) {
  TextInputBox* box = Box(p, h);
  return box ? box->text : std::string();
}

void TextInputDelete(Platform& p, TextInputHandle h) {
  if (!Box(p, h)) return;
  p.textInputs[h].reset();
  if (p.activeTextInput == h) p.activeTextInput = kNoHandle;
}

void TextInputResetAll(Platform& p) {
  p.textInputs.clear();
  p.activeTextInput = kNoHandle;
}

std::string TextInputComposition(Platform& p) {
  if (!Box(p, p.activeTextInput)) return std::string();
  return Utf8ToSjis(p.input.composition);
}

void SetTextInputArea(Platform& p, int x, int y) {
  if (p.backend) p.backend->SetTextInputRect(p, x, y);
}

void UpdateTextInput(Platform& p) {
  TextInputBox* box = Box(p, p.activeTextInput);
  if (box && box->state == 0) {
    if (!p.input.typedText.empty()) AppendTyped(*box, Utf8ToSjis(p.input.typedText));
    if (Pressed(p, kBackspace)) RemoveLastChar(box->text);
    if (Pressed(p, kEnter) || Pressed(p, kPadEnter)) box->state = 1;
    if (Pressed(p, kEscape) && box->cancelAllowed) box->state = 2;
  }
  p.input.typedText.clear();
  p.textInputKeysBefore = p.input.keys;
}

}  // namespace vesk
