// Arbitrary bytes as the lines of the extras definition "_VIEW": the reader, the gallery's
// picture list built from it and the character viewer's page must never crash, whatever
// sections, blocks and fields arrive.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/engine.h"
#include "fuzz_lines.h"
#include "startup/character_view.h"
#include "startup/gallery_list.h"
#include "startup/view_definition.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vesk;
  const std::vector<std::string> lines = fuzz::SplitLines(data, size);
  static Engine e;  // large: built once; the list is rebuilt from scratch every time
  const ViewDefinition def = ParseViewDefinition(lines);
  BuildGalleryList(e.startup, def);
  for (const std::string& name : e.startup.galleryList) MarkPictureSeen(e, name);
  for (const ViewPage& page : def.pages) {
    ReadCharacterView(page, [](int flag) { return flag % 2 == 0; });
    for (const ViewBlock& set : page.sets) {
      for (int k = 0; k <= kViewSlots + 1; ++k) {
        if (const ViewEntry* slot = set.Slot(k)) GalleryPictures(page, *slot);
      }
    }
  }
  return 0;
}
