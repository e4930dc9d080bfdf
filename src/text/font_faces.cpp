/*
 * Resolves a Shift-JIS face name to an installed font file through fontconfig. Match builds a
 * pattern from an optional family and language, limited to outline fonts, lets fontconfig fill in
 * defaults and pick its best match, and can then reject a result whose families do not include the
 * requested name, because fontconfig returns some other family rather than failing. MapFaceName
 * tries looser and looser requests, ending with any Japanese serif or sans-serif face.
 */
#include "text/font_faces.h"

#include <fontconfig/fontconfig.h>

#include <memory>

#include "platform/sjis.h"
#include "startup/engine_settings.h"

namespace vesk {
namespace {

struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternFree>;

std::optional<FontFaceFile> FaceOf(FcPattern* font) {
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  // A match without a file path is useless here; family and index are optional and fall back to an
  // empty name and face 0.
  if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
  FcPatternGetString(font, FC_FAMILY, 0, &family);
  FcPatternGetInteger(font, FC_INDEX, 0, &index);
  return FontFaceFile{family ? reinterpret_cast<const char*>(family) : "",
                      reinterpret_cast<const char*>(file), index};
}

bool HasFamily(FcPattern* font, std::string_view family) {
  FcChar8* name = nullptr;
  // Checks every family name the font lists (index 0, 1, ...), not just the first, since a font
  // can carry several names.
  for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &name) == FcResultMatch; ++i) {
    if (family == reinterpret_cast<const char*>(name)) return true;
  }
  return false;
}

// fontconfig's best match for a pattern, kept only when `exactFamily` is empty or matches.
std::optional<FontFaceFile> Match(const char* family, const char* lang,
                                  std::string_view exactFamily) {
  if (!FcInit()) return std::nullopt;
  PatternPtr pattern(FcPatternCreate());
  if (family)
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
  if (lang) FcPatternAddString(pattern.get(), FC_LANG, reinterpret_cast<const FcChar8*>(lang));
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  // Config substitution, then default substitution, must run before FcFontMatch so that aliases
  // and default properties are filled in.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  PatternPtr font(FcFontMatch(nullptr, pattern.get(), &result));
  if (!font || result != FcResultMatch) return std::nullopt;
  if (!exactFamily.empty() && !HasFamily(font.get(), exactFamily)) return std::nullopt;
  return FaceOf(font.get());
}

bool IsMinchoName(std::string_view utf8) {
  for (std::string_view word : {"明朝", "Mincho", "mincho", "MINCHO", "Serif", "serif"}) {
    if (utf8.find(word) != std::string_view::npos) return true;
  }
  return false;
}

}  // namespace

std::string ChooseFaceName(const EngineSettings& s, bool meiryoInstalled) {
  // A FONT_NAME from the settings wins over both the Meiryo preference and the font kind; font
  // kind 0 means mincho, any other value gothic.
  if (!s.fontName.empty()) return s.fontName;
  if (s.preferMeiryo != 0 && meiryoInstalled) return kMeiryoFace;
  return s.fontKind == 0 ? kMinchoFace : kGothicFace;
}

std::optional<FontFaceFile> FindInstalledFamily(std::string_view utf8Family) {
  std::string family(utf8Family);
  return Match(family.c_str(), nullptr, family);
}

std::optional<FontFaceFile> MapFaceName(std::string_view sjisFace) {
  std::string utf8 = SjisToUtf8(sjisFace);
  // Meiryo is tried first under its Latin family name; if that fails, the next branch tries the
  // UTF-8 form of the Japanese name, since kMeiryoFace is neither MS face.
  if (sjisFace == kMeiryoFace) {
    if (auto f = FindInstalledFamily("Meiryo")) return f;
  }
  if (sjisFace != kMinchoFace && sjisFace != kGothicFace) {
    if (auto f = FindInstalledFamily(utf8)) return f;
  }
  bool mincho = IsMinchoName(utf8);
  // IPA fixed-width faces first, then the proportional IPAP ones, then fontconfig's best Japanese
  // serif or sans-serif with no family check.
  if (auto f = FindInstalledFamily(mincho ? "IPAMincho" : "IPAGothic")) return f;
  if (auto f = FindInstalledFamily(mincho ? "IPAPMincho" : "IPAPGothic")) return f;
  return Match(mincho ? "serif" : "sans-serif", "ja", "");
}

}  // namespace vesk
