/*
 * Lists installed outline font families for a font picker, converted to Shift-JIS. Fontconfig's
 * list gives one pattern per font with family and language set; a std::set keyed on (not Japanese,
 * name) sorts Japanese-capable families first and collapses exact duplicates, and a second pass
 * drops a name that appears in both groups, keeping its first, Japanese-capable entry.
 */
#include "text/font_list.h"

#include <fontconfig/fontconfig.h>

#include <memory>
#include <set>
#include <utility>

#include "platform/sjis.h"

namespace vesk {
namespace {

struct FontSetFree {
  void operator()(FcFontSet* s) const { FcFontSetDestroy(s); }
};
struct PatternFree {
  void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
struct ObjectSetFree {
  void operator()(FcObjectSet* o) const { FcObjectSetDestroy(o); }
};

bool DrawsJapanese(FcPattern* font) {
  FcLangSet* langs = nullptr;
  if (FcPatternGetLangSet(font, FC_LANG, 0, &langs) != FcResultMatch) return false;
  // Only exact "ja" coverage counts; a different-territory or different-language result is treated
  // as not Japanese.
  return FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("ja")) == FcLangEqual;
}

}  // namespace

std::vector<std::string> ListInstalledFamilies() {
  if (!FcInit()) return {};
  std::unique_ptr<FcPattern, PatternFree> pattern(FcPatternCreate());
  FcPatternAddBool(pattern.get(), FC_OUTLINE, FcTrue);
  std::unique_ptr<FcObjectSet, ObjectSetFree> objects(
      FcObjectSetBuild(FC_FAMILY, FC_LANG, static_cast<char*>(nullptr)));
  std::unique_ptr<FcFontSet, FontSetFree> fonts(FcFontList(nullptr, pattern.get(), objects.get()));
  if (!fonts) return {};
  std::set<std::pair<bool, std::string>> ordered;  // (not Japanese, name)
  for (int i = 0; i < fonts->nfont; ++i) {
    FcChar8* family = nullptr;
    // Only the first family name of each font is listed.
    if (FcPatternGetString(fonts->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
    std::string sjis;
    // Names that fail conversion or convert to an empty string are dropped.
    if (!Utf8ToSjis(reinterpret_cast<const char*>(family), sjis) || sjis.empty()) continue;
    ordered.emplace(!DrawsJapanese(fonts->fonts[i]), sjis);
  }
  std::vector<std::string> names;
  std::set<std::string> seen;
  // Because false sorts before true, a family seen in both groups keeps its place among the
  // Japanese ones.
  for (const auto& [other, name] : ordered) {
    if (seen.insert(name).second) names.push_back(name);
  }
  return names;
}

}  // namespace vesk
