// Which installed face draws the game's fonts. The settings name Windows faces ("ＭＳ 明朝",
// "ＭＳ ゴシック", "メイリオ" or the player's FONT_NAME); fontconfig finds the installed face that
// stands in for each, preferring the Japanese IPA faces.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

struct EngineSettings;

// An installed font file and the face inside it.
struct FontFaceFile {
  std::string family;  // UTF-8, as fontconfig names it
  std::filesystem::path file;
  int index = 0;
};

// "ＭＳ 明朝", "ＭＳ ゴシック" and "メイリオ" in Shift-JIS.
inline constexpr const char* kMinchoFace = "\x82\x6c\x82\x72\x20\x96\xbe\x92\xa9";
inline constexpr const char* kGothicFace = "\x82\x6c\x82\x72\x20\x83\x53\x83\x56\x83\x62\x83\x4e";
inline constexpr const char* kMeiryoFace = "\x83\x81\x83\x43\x83\x8a\x83\x49";

// The face name the settings ask for: FONT_NAME, else the font kind's face, replaced by
// "メイリオ" when the settings prefer it and `meiryoInstalled`.
std::string ChooseFaceName(const EngineSettings& s, bool meiryoInstalled);

// An installed face whose family (any of its names) is exactly `utf8Family`.
std::optional<FontFaceFile> FindInstalledFamily(std::string_view utf8Family);

// The installed face that draws the Shift-JIS face name `sjisFace`: the face itself when it is
// installed, else IPA Mincho for mincho faces and IPA Gothic for the rest, else fontconfig's best
// Japanese face. Empty only when no font is installed at all.
std::optional<FontFaceFile> MapFaceName(std::string_view sjisFace);

}  // namespace vesk
