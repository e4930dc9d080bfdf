/*
 * Builds the numbered gallery picture list from the "_VIEW" definition script and tracks which
 * pictures have been seen. BuildGalleryList numbers each picture on type-0 pages in visiting order
 * and indexes it by name. Those numbers are bit positions in seenFlags, so the seen queries need
 * the list built first. UnlockAllExtras re-reads the script, marks every picture seen and sets
 * each type-1 slot's Number(0) bit in e.vars.e.
 */
#include "startup/gallery_list.h"

#include <string>
#include <vector>

#include "archive/archives.h"
#include "core/engine.h"
#include "platform/sjis_chars.h"
#include "startup/definition_script.h"
#include "startup/view_definition.h"

namespace vesk {
namespace {

constexpr int kRecollectionPage = 1;

template <typename Fn>
void ForEachSlot(const ViewDefinition& def, int type, Fn fn) {
  for (const ViewPage& page : def.pages) {
    if (page.Type() != type) continue;
    for (const ViewBlock& set : page.sets) {
      for (const ViewEntry& entry : set.entries) {
        // Only all-digit keys count as slots; an empty key also passes, since find_first_not_of
        // then finds nothing.
        if (entry.key.find_first_not_of("0123456789") == std::string::npos) fn(page, entry);
      }
    }
  }
}

}  // namespace

bool ReadViewDefinition(Engine& e, ViewDefinition& def) {
  if (!LoadScriptEntry(e, "_VIEW")) return false;
  std::vector<std::string> lines;
  if (!ReadDefinitionScript(e, "_VIEW", lines)) return false;
  def = ParseViewDefinition(lines);
  return true;
}

void PrepareGallery(Engine& e) {
  ViewDefinition def;
  if (!ReadViewDefinition(e, def)) def = ViewDefinition{};
  BuildGalleryList(e.startup, def);
}

void BuildGalleryList(StartupState& s, const ViewDefinition& def) {
  s.galleryList.clear();
  s.galleryIndex.clear();
  ForEachSlot(def, 0, [&s](const ViewPage& page, const ViewEntry& slot) {
    for (std::string& name : GalleryPictures(page, slot)) {
      // Stops adding at kGalleryListMax; return leaves only this slot, and later slots hit the
      // same check. A repeated name keeps its first number.
      if (int(s.galleryList.size()) >= kGalleryListMax) return;
      s.galleryIndex.emplace(name, int(s.galleryList.size()));
      s.galleryList.push_back(std::move(name));
    }
  });
}

int GalleryNumber(const Engine& e, std::string_view name) {
  // The name is upper-cased before lookup; -1 means it is not listed.
  const auto it = e.startup.galleryIndex.find(UpperShiftJis(name));
  return it == e.startup.galleryIndex.end() ? -1 : it->second;
}

bool IsPictureSeen(const Engine& e, std::string_view name) {
  const int n = GalleryNumber(e, name);
  return n >= 0 && TestBit(e.vars.seenFlags, n);
}

void MarkPictureSeen(Engine& e, std::string_view name) {
  const int n = GalleryNumber(e, name);
  if (n < 0) return;
  SetBit(e.vars.e, kGallerySeenFlag, true);
  SetBit(e.vars.seenFlags, n, true);
}

void UnlockAllExtras(Engine& e) {
  ViewDefinition def;
  if (!ReadViewDefinition(e, def)) return;
  ForEachSlot(def, 0, [&e](const ViewPage& page, const ViewEntry& slot) {
    for (const std::string& name : GalleryPictures(page, slot)) MarkPictureSeen(e, name);
  });
  ForEachSlot(def, kRecollectionPage, [&e](const ViewPage&, const ViewEntry& slot) {
    SetBit(e.vars.e, slot.Number(0), true);
  });
}

}  // namespace vesk
