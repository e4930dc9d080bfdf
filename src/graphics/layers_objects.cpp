// Objects: 32 free pictures whose level, position and alpha live in the object table of the
// scene cells, so a loaded game shows them again from their names.
#include "core/engine.h"
#include "graphics/layers.h"
#include "graphics/picture_cache.h"
#include "graphics/scene_cells.h"

namespace vesk {
namespace {

// Each slot owns kObjectRecordCells consecutive scene cells from kCellObjects on, and the
// reference lets callers write the record in place. Nothing checks the range, so the slot must
// already be valid.
int& ObjectCell(Engine& e, int slot, int field) {
  return e.vars.scene[kCellObjects + slot * kObjectRecordCells + field];
}

void ClearObject(Engine& e, int slot) {
  ObjectLayer& obj = e.graphics.objects[static_cast<size_t>(slot)];
  ReleaseImage(e.platform, obj.image);
  // The image is released before the layer is reset. Only the level cell of the record is zeroed;
  // the other cells keep their values.
  obj = ObjectLayer{};
  ObjectCell(e, slot, kObjLevel) = 0;
}

}  // namespace

// The old image is released first, so a false return leaves the slot with no image. The image is
// rebuilt from the name alone, through the picture cache.
bool ReloadObjectImage(Engine& e, int slot) {
  ObjectLayer& obj = e.graphics.objects[static_cast<size_t>(slot)];
  ReleaseImage(e.platform, obj.image);
  obj.image = kNoHandle;
  if (obj.name.empty()) return false;
  const PictureRef ref = LookupPicture(e, obj.name);
  if (ref.pixels == kNoHandle) return false;
  obj.image = ImageFromPixels(e.platform, ref.pixels);
  return true;
}

void SetObject(Engine& e, int slot, std::string_view name, int x, int y) {
  if (slot < 0 || slot >= kObjectCount) return;
  ObjectLayer& obj = e.graphics.objects[static_cast<size_t>(slot)];
  obj.name = std::string(name);
  if (!ReloadObjectImage(e, slot)) {
    obj.name.clear();
    ObjectCell(e, slot, kObjLevel) = 0;
    return;
  }
  ObjectCell(e, slot, kObjLevel) = 2;
  ObjectCell(e, slot, kObjX) = x;
  ObjectCell(e, slot, kObjY) = y;
  ObjectCell(e, slot, kObjAlpha) = 255;
  for (int f = kObjCleared; f < kObjCleared + 3; ++f) ObjectCell(e, slot, f) = 0;
}

void DeleteObject(Engine& e, int slot) {
  // -1 clears every slot; any other slot outside 0..kObjectCount-1 is ignored.
  if (slot == -1) {
    for (int k = 0; k < kObjectCount; ++k) ClearObject(e, k);
  } else if (slot >= 0 && slot < kObjectCount) {
    ClearObject(e, slot);
  }
}

}  // namespace vesk
