// The character viewer's message file: "メッセージ.txt" in the game folder gives the speaker (line
// 1) and two lines of text. It is read when the page opens and, while the message window is on,
// whenever its time stamp moves on; when it is missing an explanation of the feature stands in.
#include <string>
#include <system_error>
#include <vector>

#include "core/engine.h"
#include "extras/character_viewer.h"
#include "extras/viewer_internal.h"
#include "platform/files.h"
#include "platform/sjis.h"
#include "text/glyph_text.h"
#include "text/message_text.h"
#include "window/message_window.h"

namespace vesk {
namespace {

namespace fs = std::filesystem;

constexpr char kMessageFile[] = "\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57.txt";  // "メッセージ.txt"
constexpr char kBlankName[] = "\x81\x40";                                        // "　"
constexpr size_t kTextLines = 2;
constexpr uint32_t kNameColour = 0xFFFFFF;

// "メッセージ機能の説明", "インストールフォルダに以下のファイルを作成すると",
// "『メッセージ．ＴＸＴ 』の内容が表示されます。"
constexpr char kExplanationName[] =
    "\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57\x8b\x40\x94\x5c\x82\xcc\x90\xe0\x96\xbe";
constexpr char kExplanation1[] =
    "\x83\x43\x83\x93\x83\x58\x83\x67\x81\x5b\x83\x8b\x83\x74\x83\x48\x83\x8b\x83\x5f\x82\xc9"
    "\x88\xc8\x89\xba\x82\xcc\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xf0\x8d\xec\x90\xac\x82\xb7"
    "\x82\xe9\x82\xc6";
constexpr char kExplanation2[] =
    "\x81\x77\x83\x81\x83\x62\x83\x5a\x81\x5b\x83\x57\x81\x44\x82\x73\x82\x77\x82\x73\x20\x81"
    "\x78\x82\xcc\x93\xe0\x97\x65\x82\xaa\x95\x5c\x8e\xa6\x82\xb3\x82\xea\x82\xdc\x82\xb7\x81"
    "\x42";

// The file is Shift-JIS like the game's own texts; one saved as UTF-8 (with its byte-order mark,
// or simply not readable as Shift-JIS) is converted, since players on this system write UTF-8.
std::string AsShiftJis(std::string text) {
  constexpr std::string_view kBom = "\xEF\xBB\xBF";
  const bool bom = text.starts_with(kBom);
  if (bom) text.erase(0, kBom.size());
  std::string utf8, sjis;
  if (!bom && SjisToUtf8(text, utf8)) return text;
  return Utf8ToSjis(text, sjis) ? sjis : text;
}

std::vector<std::string> SplitFileLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

void ShowMessage(Engine& e, std::string name, std::vector<std::string> lines) {
  CharacterViewer& c = *e.viewer.characters;
  if (name.empty()) name = kBlankName;
  c.name = name;
  WindowPicture& pic = c.namePicture;
  if (pic.pixels != kNoHandle) {
    FillPixels(e.platform, pic.pixels, 0, 0, 0, 0);
    PixelBuffer* buf = GetPixelsAddress(e.platform, pic.pixels);
    if (buf != nullptr && !e.fonts.atlas.slots.empty()) {
      DrawString(*buf, e.fonts.atlas, name, kNameColour, NamePlateTextX(e, name.size()), 0,
                 e.settings.messageStyles[0].glyphWidth);
    }
    MakeImage(e, pic);
  }
  if (lines.size() > kTextLines) lines.resize(kTextLines);
  RelayoutPage(e, lines);
}

void ShowFile(Engine& e, const fs::path& file) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes))
    return ShowMessage(e, kExplanationName, {kExplanation1, kExplanation2});
  std::vector<std::string> lines =
      SplitFileLines(AsShiftJis(std::string(bytes.begin(), bytes.end())));
  if (lines.empty()) return ShowMessage(e, kBlankName, {});
  const std::string name = lines.front();
  lines.erase(lines.begin());
  ShowMessage(e, name, std::move(lines));
}

}  // namespace

void RefreshMessageFile(Engine& e, bool force) {
  CharacterViewer& c = *e.viewer.characters;
  const auto file = ResolveGamePath(e.startup.workingFolder, kMessageFile);
  std::error_code ec;
  const fs::file_time_type stamp = file ? fs::last_write_time(*file, ec) : fs::file_time_type{};
  if (!file || ec) {
    if (force || c.messageFile) ShowMessage(e, kExplanationName, {kExplanation1, kExplanation2});
    c.messageFile = false;
    return;
  }
  if (!force && c.messageFile && stamp <= c.stamp) return;
  c.messageFile = true;
  c.stamp = stamp;
  ShowFile(e, *file);
}

}  // namespace vesk
