// The header block of a slot file: a backlog count, then NUL-terminated texts packed from
// offset 2, then the backlog entries newest first.
#include <cstring>

#include "saves/save_format.h"

namespace vesk {
namespace {

struct HeaderText {
  std::string* text;
  bool isName;  // a picture, sound or script name: must stay inside the game folder
};

void AddAll(std::vector<HeaderText>& out, std::span<std::string> texts, bool isName) {
  for (std::string& t : texts) out.push_back({&t, isName});
}

// The fixed texts in stored order.
std::vector<HeaderText> FixedTexts(SaveHeader& h) {
  std::vector<HeaderText> out = {{&h.label, false}, {&h.script, true}};
  AddAll(out, h.callStack, true);
  out.insert(out.end(), {{&h.background, true}, {&h.overlay, true}, {&h.mask, true}});
  AddAll(out, h.characters, true);
  out.insert(out.end(), {{&h.speaker, false}, {&h.voice, true}, {&h.thumbnail, true}});
  out.push_back({&h.message, false});
  AddAll(out, h.nameTexts, false);
  out.push_back({&h.loopEffect, true});
  AddAll(out, h.objects, true);
  out.insert(out.end(), {{&h.face, true},
                         {&h.windowPicture, true},
                         {&h.pageSpeaker, false},
                         {&h.pageVoices, false},
                         {&h.backgroundAnimation, true},
                         {&h.backgroundVoice, false}});
  AddAll(out, h.emotionNames, true);
  AddAll(out, h.emotionParameters, false);
  return out;
}

void Append(std::vector<uint8_t>& out, const std::string& text) {
  out.insert(out.end(), text.begin(), text.end());
  out.push_back(0);
}

bool LeadByte(uint8_t c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// A stored name is looked up in the game's containers and folders; one that is absolute, climbs
// with "..", names a drive or holds a control character could reach other files and is refused.
// Shift-JIS is walked by characters, since a second byte may be a backslash.
bool SafeName(std::string_view name) {
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
  size_t segmentStart = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    const auto c = i < name.size() ? static_cast<uint8_t>(name[i]) : uint8_t{'/'};
    if (i < name.size() && LeadByte(c)) {
      ++i;
      continue;
    }
    if (c < 0x20 || c == ':') return false;
    if (c == '/' || c == '\\') {
      if (name.substr(segmentStart, i - segmentStart) == "..") return false;
      segmentStart = i + 1;
    }
  }
  return true;
}

// Reads the next NUL-terminated text; false when it runs past the block.
bool TakeText(std::span<const uint8_t> block, size_t& at, std::string& text) {
  if (at >= block.size()) return false;
  const auto* start = reinterpret_cast<const char*>(block.data() + at);
  const size_t length = strnlen(start, block.size() - at);
  if (at + length >= block.size()) return false;
  text.assign(start, length);
  at += length + 1;
  return true;
}

}  // namespace

bool BuildHeaderBlock(SaveHeader h, std::vector<uint8_t>& block) {
  block.assign(2, 0);
  for (const HeaderText& t : FixedTexts(h)) Append(block, *t.text);
  if (block.size() > kHeaderBlockSize) return false;
  uint16_t count = 0;
  for (const SavedBacklogEntry& entry : h.backlog) {
    if (block.size() > kHeaderBlockSize - 1 || count == 0xFFFF) break;
    for (const std::string* t : {&entry.characters, &entry.scene, &entry.speaker, &entry.text}) {
      Append(block, *t);
    }
    if (block.size() > kHeaderBlockSize) break;
    ++count;
  }
  block.resize(kHeaderBlockSize, 0);
  block[0] = static_cast<uint8_t>(count);
  block[1] = static_cast<uint8_t>(count >> 8);
  return true;
}

bool ParseHeaderBlock(std::span<const uint8_t> block, SaveHeader& header, std::string& error) {
  header = SaveHeader{};
  if (block.size() < kHeaderBlockSize) return error = "header block too short", false;
  block = block.first(kHeaderBlockSize);
  size_t at = 2;
  for (const HeaderText& t : FixedTexts(header)) {
    if (!TakeText(block, at, *t.text)) return error = "header text runs past the block", false;
    if (t.isName && !SafeName(*t.text)) return error = "unsafe name in the header", false;
  }
  const int count = block[0] | (block[1] << 8);
  header.backlog.resize(static_cast<size_t>(count));
  for (SavedBacklogEntry& entry : header.backlog) {
    for (std::string* t : {&entry.characters, &entry.scene, &entry.speaker, &entry.text}) {
      if (!TakeText(block, at, *t)) return error = "backlog entry runs past the block", false;
    }
  }
  return true;
}

}  // namespace vesk
