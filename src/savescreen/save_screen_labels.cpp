// The slot table read from the slot files, the label picture of each slot position (date, time
// and free text, with the slot's thumbnail when the layout puts it in the slot) and the
// thumbnail read from a slot file.
#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "core/engine.h"
#include "saves/save_files.h"
#include "saves/save_format.h"
#include "saves/saves.h"
#include "savescreen/save_screen_internal.h"
#include "text/glyph_text.h"
#include "text/small_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

constexpr size_t kLabelBytes = 256;  // the label sits at the start of the header block
constexpr int kSavingColourCell = 37, kLoadingColourCell = 36;

// Up to `size` bytes of `file` from `offset`; fewer when the file is shorter.
std::vector<uint8_t> ReadPart(const std::filesystem::path& file, size_t offset, size_t size) {
  std::vector<uint8_t> bytes(size);
  std::ifstream in(file, std::ios::binary);
  if (!in.seekg(std::streamoff(offset))) return {};
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size));
  bytes.resize(size_t(std::max<std::streamsize>(in.gcount(), 0)));
  return bytes;
}

// One label part: the sized glyphs with a cell of 1.3 times the size, else the small text.
void DrawLabelText(Engine& e, PixelsHandle pixels, std::string_view text, int x, int y, int size,
                   uint32_t colour) {
  if (size > 0) {
    if (PixelBuffer* b = GetPixelsAddress(e.platform, pixels)) {
      DrawStringSmall(e, *b, text, colour, x, y, size, size * 13 / 10);
    }
    return;
  }
  DrawSmallText(e, text, x, y, pixels, colour, e.settings.saveScreen.slotWidth - x);
}

// A position of 0, 0 takes its default below the label origin.
SlotPlace PartPosition(const SaveScreenLayout& l, int x, int y, int below) {
  if (x == 0 && y == 0) return {l.labelOriginX, l.labelOriginY + below};
  return {x, y};
}

void DrawLabelTexts(Engine& e, PixelsHandle pixels, const std::string& label) {
  const SaveScreenLayout& l = e.settings.saveScreen;
  const uint32_t colour = uint32_t(
      e.vars.scene[e.saveScreen.mode == kSaveMode ? kSavingColourCell : kLoadingColourCell]);
  const SlotPlace date = PartPosition(l, l.dateX, l.dateY, 21);
  const SlotPlace time = PartPosition(l, l.timeX, l.timeY, 42);
  const SlotPlace text = PartPosition(l, l.textX, l.textY, 0);
  DrawLabelText(e, pixels, std::string_view(label).substr(0, 10), date.x, date.y, l.dateTimeSize,
                colour);
  if (label.size() > 11) {
    DrawLabelText(e, pixels, std::string_view(label).substr(11, 8), time.x, time.y, l.dateTimeSize,
                  colour);
  }
  if (label.size() <= 20) return;
  const std::vector<std::string> lines = SplitLabelText(label.substr(20), l.textLineLength);
  for (size_t k = 0; k < lines.size(); ++k) {
    DrawLabelText(e, pixels, lines[k], text.x, text.y + int(k) * l.textLineStep, l.textSize,
                  colour);
  }
}

void RemakeImage(Engine& e, WindowPicture& pic) {
  if (pic.image != kNoHandle) ReleaseImage(e.platform, pic.image);
  pic.image = pic.pixels != kNoHandle ? ImageFromPixels(e.platform, pic.pixels) : kNoHandle;
}

}  // namespace

void ScanSlots(Engine& e) {
  SaveState& s = e.saves;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::filesystem::path path = SlotPath(e, slot);
    s.slotUsed[size_t(slot)] = SaveFileExists(path);
    s.slotLabels[size_t(slot)] =
        s.slotUsed[size_t(slot)] ? SlotLabelFromBlock(ReadPart(path, 0, kLabelBytes)) : "";
  }
}

void LoadThumbnail(Engine& e, int slot) {
  SaveScreenState& s = e.saveScreen;
  WindowPicture& thumb = s.pictures.thumbnail;
  if (slot < 1 || slot > kSlotCount || thumb.pixels == kNoHandle || slot == s.thumbnailSlot) {
    return;
  }
  s.thumbnailSlot = slot;
  PixelBuffer* b = GetPixelsAddress(e.platform, thumb.pixels);
  if (b == nullptr) return;
  const size_t size = size_t(b->width) * size_t(b->height) * 4;
  std::vector<uint8_t> bytes;
  if (SaveFileExists(SlotPath(e, slot)))
    bytes = ReadPart(SlotPath(e, slot), kHeaderBlockSize, size);
  // A file too short to hold a thumbnail shows none rather than part of one.
  if (bytes.size() != size || b->data.size() != size) {
    FillPixels(e.platform, thumb.pixels, 0, 0, 0, 0);
  } else {
    for (size_t i = 3; i < size; i += 4) bytes[i] = 255;
    b->data = std::move(bytes);
  }
  RemakeImage(e, thumb);
}

void DrawLabel(Engine& e, int i) {
  SaveScreenState& s = e.saveScreen;
  if (i < 0 || size_t(i) >= s.pictures.labels.size()) return;
  WindowPicture& pic = s.pictures.labels[size_t(i)];
  if (pic.pixels == kNoHandle) return;
  FillPixels(e.platform, pic.pixels, 0, 0, 0, 0);
  const int slot = SlotAt(e, i);
  const std::string& label = slot > 0 ? e.saves.slotLabels[size_t(slot)] : std::string();
  if (!label.empty() && label != "(null)") {
    DrawLabelTexts(e, pic.pixels, label);
    const SaveScreenLayout& l = e.settings.saveScreen;
    if (l.thumbnailInSlot != 0 && s.pictures.thumbnail.pixels != kNoHandle) {
      LoadThumbnail(e, slot);
      CopyPixels(e.platform, s.pictures.thumbnail.pixels, 0, 0, l.thumbnailWidth, l.thumbnailHeight,
                 pic.pixels, l.thumbnailX, l.thumbnailY);
    }
  }
  RemakeImage(e, pic);
}

void ShowPage(Engine& e, int page) {
  SaveScreenState& s = e.saveScreen;
  s.page = page;
  ScanSlots(e);
  s.thumbnailSlot = -1;  // the files may have changed under the same number
  for (size_t i = 0; i < s.pictures.labels.size(); ++i) DrawLabel(e, int(i));
}

}  // namespace vesk
