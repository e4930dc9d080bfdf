// Building a page's pictures for its current set: the page looks, the completion picture,
// thumbnails grey until highlighted, the plates of locked and partly seen slots, and the
// per-slot counters.
#include <cstdio>
#include <string>

#include "archive/assets.h"
#include "core/engine.h"
#include "extras/viewer_internal.h"
#include "graphics/blend.h"
#include "text/small_text.h"
#include "window/window_picture.h"

namespace vesk {
namespace {

// The counter colours for the text form: the first when a slot's seen count equals its total, the
// second otherwise. The glyph form uses neither.
constexpr uint32_t kCountComplete = 0xFFFFFFFFu, kCountPartly = 0xFFC0C0C0u;
// The assumed width of one text-counter character, used only to right-align the text form. For
// example, "3/10" is 4 characters, so it takes 32 pixels.
constexpr int kCountCharWidth = 8;

// The set's "GRA" line, else the header's (always the header's in a music room).
const ViewEntry* PageLooks(const Engine& e) {
  const ViewPage* page = CurrentViewPage(e);
  if (!page) return nullptr;
  const size_t set = size_t(CurrentSet(e));
  // A set index past the page's sets falls back to the header's line, just as a set with no "GRA"
  // line does.
  if (e.viewer.layout.type != kPageMusicRoom && set < page->sets.size()) {
    if (const ViewEntry* own = page->sets[set].Find("GRA")) return own;
  }
  return page->header.Find("GRA");
}

// Thumbnails are copied grey onto the normal look and blended in colour onto the selected and
// hover looks, so a slot shows colour only when highlighted. Each thumbnail is loaded and released
// within one pass of the loop.
void DrawThumbnails(Engine& e) {
  ViewerPictures& p = e.viewer.pictures;
  for (int k = 1; k <= kViewSlots; ++k) {
    const ViewEntry* line = CurrentSlotLine(e, k);
    const ViewerRect& r = e.viewer.layout.elements[size_t(k)];
    // Slot k uses element k, so element 0 is never a slot. Slots whose state is below kSlotPartly
    // get no thumbnail, only the plate drawn later by DrawPlates.
    if (!line || !r.exists() || SlotOf(e, k).state < kSlotPartly) continue;
    const PixelsHandle thumb = LoadImage(e, ThumbnailOf(e, *line));
    if (thumb == kNoHandle) continue;
    CopyGrey(e.platform, p.normal.pixels, r.x1, r.y1, thumb, 0);
    BlendOver(e.platform, p.selected.pixels, r.x1, r.y1, thumb);
    // A page whose looks name no third picture has no hover look, so the thumbnail goes only onto
    // the two looks that exist.
    if (p.hover.pixels != kNoHandle) BlendOver(e.platform, p.hover.pixels, r.x1, r.y1, thumb);
    ReleasePixels(e.platform, thumb);
  }
}

// Locked slots get `plate` on the normal look only, while partly seen slots get `plate2` on every
// look present. BuildPage calls this after DrawThumbnails, so plates lie over the thumbnails.
void DrawPlates(Engine& e) {
  ViewerPictures& p = e.viewer.pictures;
  const ViewerLayout& l = e.viewer.layout;
  for (int k = 1; k <= kViewSlots; ++k) {
    const ViewerRect& r = l.elements[size_t(k)];
    if (!r.exists()) continue;
    const int state = SlotOf(e, k).state;
    if (state == kSlotLocked) BlendPicture(e, l.plate, r.x1, r.y1, {&p.normal});
    if (state == kSlotPartly) {
      if (p.hover.pixels != kNoHandle) {
        BlendPicture(e, l.plate2, r.x1, r.y1, {&p.normal, &p.selected, &p.hover});
      } else {
        BlendPicture(e, l.plate2, r.x1, r.y1, {&p.normal, &p.selected});
      }
    }
  }
}

// "seen:total" from the eleven-glyph picture, onto the normal look only.
void DrawGlyphCounter(Engine& e, PixelsHandle glyphs, const std::string& text, int x, int y) {
  int w = 0, h = 0;
  GetPixelsSize(e.platform, glyphs, w, h);
  // The glyph picture is 11 equal cells, and a character's cell is c - '0', so '0'..'9' take cells
  // 0-9 and ':' ('0' + 10) takes cell 10. For example, a 220-pixel-wide picture gives 20-pixel
  // cells, and "3:10" copies cells 3, 10, 1, 0.
  const int gw = w / 11;
  for (char c : text) {
    CopyPixels(e.platform, glyphs, (c - '0') * gw, 0, gw, h, e.viewer.pictures.normal.pixels, x, y);
    x += gw;
  }
}

void DrawCounter(Engine& e, const ViewerSlot& slot, const ViewerRect& r, PixelsHandle glyphs) {
  const ViewerLayout& l = e.viewer.layout;
  ViewerPictures& p = e.viewer.pictures;
  char text[32];
  const bool glyphForm = glyphs != kNoHandle;
  // The glyph form writes ':' because that is the picture's eleventh cell; the text form writes
  // '/'.
  std::snprintf(text, sizeof text, glyphForm ? "%d:%d" : "%d/%d", slot.seen, slot.total);
  const int len = int(std::string(text).size());
  const int y = r.y1 + l.sabunY;
  if (glyphForm) {
    int w = 0, h = 0;
    GetPixelsSize(e.platform, glyphs, w, h);
    // With sabunType 1 the counter starts at the slot's left edge; otherwise it ends at x1 +
    // sabunX. For example, sabunX 100, 20-pixel glyphs and "3:10" give x = x1 + 100 - 80 = x1 +
    // 20.
    const int x = l.sabunType == 1 ? r.x1 : r.x1 + l.sabunX - len * (w / 11);
    return DrawGlyphCounter(e, glyphs, text, x, y);
  }
  const int x = l.sabunType == 1 ? r.x1 : r.x1 + l.sabunX - kCountCharWidth * len;
  const uint32_t colour = slot.seen == slot.total ? kCountComplete : kCountPartly;
  // A sabunSize of 0 falls back to the font size in the settings.
  const int size = l.sabunSize != 0 ? l.sabunSize : e.settings.fontSize;
  // The text counter goes onto the normal and selected looks but never onto the hover look.
  for (WindowPicture* pic : {&p.normal, &p.selected}) {
    DrawFontText(e, text, x, y, size, pic->pixels, colour);
  }
}

// sabunType 0 turns the counters off. The glyph picture is loaded once for all slots and released
// at the end. An empty sabunFont, or a load that fails, leaves glyphs at kNoHandle, so every slot
// uses the text form.
void DrawCounters(Engine& e) {
  const ViewerLayout& l = e.viewer.layout;
  if (l.sabunType == 0) return;
  const PixelsHandle glyphs = l.sabunFont.empty() ? kNoHandle : LoadImage(e, l.sabunFont);
  for (int k = 1; k <= kViewSlots; ++k) {
    const ViewerSlot& slot = SlotOf(e, k);
    const ViewerRect& r = l.elements[size_t(k)];
    if (slot.state != kSlotEmpty && r.exists()) DrawCounter(e, slot, r, glyphs);
  }
  if (glyphs != kNoHandle) ReleasePixels(e.platform, glyphs);
}

// A perNum of "100" means the completion picture is blended in by BlendCompletion; any other
// non-empty name is loaded as the digits picture. One track picture is loaded per name in
// trackPictures.
void LoadExtraPictures(Engine& e) {
  ViewerState& v = e.viewer;
  ViewerPictures& p = v.pictures;
  if (!v.layout.perNum.empty() && v.layout.perNum != "100") {
    LoadWindowPicture(e, p.digits, v.layout.perNum);
  }
  p.tracks.resize(v.layout.trackPictures.size());
  for (size_t i = 0; i < p.tracks.size(); ++i) {
    LoadWindowPicture(e, p.tracks[i], v.layout.trackPictures[i]);
  }
}

}  // namespace

// Releases whatever the picture held before loading, so reloading a page does not keep the old
// pixels. An empty name leaves the picture released. No image is made here; MakeImage does that
// once drawing is finished.
void LoadPixelsOnly(Engine& e, WindowPicture& pic, const std::string& name) {
  ReleaseWindowPicture(e, pic);
  if (name.empty()) return;
  pic.pixels = LoadImage(e, name);
  GetPixelsSize(e.platform, pic.pixels, pic.width, pic.height);
}

// Without pixels nothing happens. An existing image is released before the new one replaces it.
void MakeImage(Engine& e, WindowPicture& pic) {
  if (pic.pixels == kNoHandle) return;
  if (pic.image != kNoHandle) ReleaseImage(e.platform, pic.image);
  pic.image = ImageFromPixels(e.platform, pic.pixels);
}

// Loads the named picture once, blends it at the same place onto each target, then releases it. An
// empty name or a failed load changes nothing.
void BlendPicture(Engine& e, const std::string& name, int x, int y,
                  std::initializer_list<WindowPicture*> onto) {
  if (name.empty()) return;
  const PixelsHandle src = LoadImage(e, name);
  if (src == kNoHandle) return;
  for (WindowPicture* pic : onto) BlendOver(e.platform, pic->pixels, x, y, src);
  ReleasePixels(e.platform, src);
}

void BlendCompletion(Engine& e, WindowPicture& onto) {
  const ViewerState& v = e.viewer;
  if (v.layout.perNum != "100") return;
  char name[16];
  // Integer percent of everything seen, truncated. For example, 7 of 9 gives 77 and the name
  // "PERCENT077"; a totalSum of 0 gives "PERCENT000".
  std::snprintf(name, sizeof name, "PERCENT%03d", v.totalSum ? v.seenSum * 100 / v.totalSum : 0);
  BlendPicture(e, name, v.layout.perX, v.layout.perY, {&onto});
}

// Recollection pages take the line's fourth field. Other pages have a thumbnail only when the page
// puts it first; it is then field 0 with TakePictureMark applied.
std::string ThumbnailOf(const Engine& e, const ViewEntry& line) {
  const ViewPage* page = CurrentViewPage(e);
  if (e.viewer.layout.type == kPageRecollection) return line.Field(3);
  if (!page || !page->ThumbnailFirst()) return {};
  std::string name = line.Field(0);
  TakePictureMark(name);
  return name;
}

// The caption is not in this list, so it survives page rebuilds; WriteCaption redraws it. The
// vectors are cleared after their pictures are released.
void ReleasePagePictures(Engine& e) {
  ViewerPictures& p = e.viewer.pictures;
  for (WindowPicture* pic : {&p.normal, &p.selected, &p.hover, &p.digits, &p.changeBase}) {
    ReleaseWindowPicture(e, *pic);
  }
  for (WindowPicture& track : p.tracks) ReleaseWindowPicture(e, track);
  for (WindowPicture& thumb : p.changeThumbs) ReleaseWindowPicture(e, thumb);
  p.tracks.clear();
  p.changeThumbs.clear();
  p.changeAt.clear();
}

// The order matters: the completion picture, then thumbnails, plates and counters are drawn onto
// the pixels, each over the one before, and only then are images made from the finished pixels.
// Music-room pages get no plates.
void BuildPage(Engine& e) {
  ReleasePagePictures(e);
  ViewerPictures& p = e.viewer.pictures;
  if (const ViewEntry* looks = PageLooks(e)) {
    LoadPixelsOnly(e, p.normal, looks->Field(0));
    LoadPixelsOnly(e, p.selected, looks->Field(1));
    LoadPixelsOnly(e, p.hover, looks->Field(2));
  }
  BlendCompletion(e, p.normal);
  DrawThumbnails(e);
  if (e.viewer.layout.type != kPageMusicRoom) DrawPlates(e);
  DrawCounters(e);
  for (WindowPicture* pic : {&p.normal, &p.selected, &p.hover}) MakeImage(e, *pic);
  LoadExtraPictures(e);
}

void WriteCaption(Engine& e, std::string_view text) {
  WindowPicture& caption = e.viewer.pictures.caption;
  if (caption.pixels == kNoHandle) return;
  // Clears the caption before drawing, so a shorter text leaves nothing of the previous one.
  FillPixels(e.platform, caption.pixels, 0, 0, 0, 0);
  const int size =
      e.viewer.layout.captionSize != 0 ? e.viewer.layout.captionSize : e.settings.fontSize;
  DrawFontText(e, text, 0, 0, size, caption.pixels, 0xFFFFFFFFu);
  MakeImage(e, caption);
}

}  // namespace vesk
