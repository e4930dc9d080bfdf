/*
 * Sets up the engine's fonts in order: ChooseFont picks the Shift-JIS face name and atlas cell
 * size and finds the installed face; LoadOrBuildFontSet then maps the cached atlas or renders it
 * through BuildFontSet; MakeSharedGlyphImages cuts hiragana images from the finished atlas.
 * Separately, SelectWorkFace and RenderGlyph keep a second rasteriser, the work face, for glyphs
 * drawn at sizes other than the atlas's. All state lives in Engine::fonts.
 */
#include "text/font_setup.h"

#include <cstdio>
#include <string>

#include "archive/assets.h"
#include "core/engine.h"
#include "platform/files.h"
#include "platform/registry.h"
#include "platform/sjis.h"
#include "text/atlas_build.h"
#include "text/font_progress.h"
#include "text/fontset_file.h"
#include "text/heart_glyph.h"
#include "text/small_text.h"

namespace vesk {

char32_t CodePointOf(uint32_t code) {
  // Codes above 16 bits and zero have no character; single bytes convert as one byte, others as
  // lead then trail, e.g. 0x829F as the bytes 0x82 0x9F.
  if (code > 0xFFFF || code == 0) return 0;
  std::string bytes =
      code < 0x100 ? std::string(1, static_cast<char>(code))
                   : std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
  std::u32string u = SjisToUtf32(bytes);
  // Only a conversion that yields exactly one code point, and not the replacement character,
  // counts.
  return u.size() == 1 && u[0] != 0xFFFD ? u[0] : 0;
}

void ChooseFont(Engine& e) {
  FontState& f = e.fonts;
  // Meiryo may be installed under its Latin or its Japanese family name, so both are tried.
  bool meiryo = FindInstalledFamily("Meiryo") || FindInstalledFamily(SjisToUtf8(kMeiryoFace));
  f.faceName = ChooseFaceName(e.settings, meiryo);
  // Only sizes the atlas and drops its contents; the cells are filled later by reading or
  // rebuilding.
  SetAtlasSize(f.atlas, e.settings.baseFontSize + e.settings.fontAdj);
  auto face = MapFaceName(f.faceName);
  f.faceFound = face.has_value();
  // When nothing matched, face keeps its previous value; faceFound is what BuildFontSet checks.
  if (face) f.face = *face;
  // A missing face is reported when the font set is built; which face stands in is only of
  // interest to someone looking into the text's look (-v).
  if (!e.options.verbose) return;
  std::string line = "vesk: font \"" + SjisToUtf8(f.faceName) + "\" size " +
                     std::to_string(f.atlas.fontSize) + ": " +
                     (face ? face->family + " (" + face->file.string() + ")" : "no installed face");
  std::fprintf(stderr, "%s\n", line.c_str());
}

void LoadOrBuildFontSet(Engine& e) {
  FontState& f = e.fonts;
  // Defaults to the game directory, replaced by the path ResolveGamePath returns when it returns
  // one.
  std::filesystem::path file = e.gameDir / kFontSetFileName;
  if (auto found = ResolveGamePath(e.gameDir, kFontSetFileName)) file = *found;
  // The header is checked against the face name and cell size that ChooseFont set, so ChooseFont
  // must run first; a mismatch or a file of the wrong length falls through to a full rebuild.
  if (ReadFontSetFile(file, f.faceName, f.atlas)) return;
  BuildFontSet(e);
}

namespace {

// The "GAIJI" characters of the system definition, each drawn from the picture of its name, and
// the heart in place of ◆ when the settings file asks for it.
std::map<uint32_t, GlyphBitmap> CustomGlyphs(Engine& e, int w, int h) {
  std::map<uint32_t, GlyphBitmap> out;
  for (uint32_t code : SjisCodes(e.systemDefinition.gaiji)) {
    // Single-byte codes are skipped; the picture name is the character's two raw Shift-JIS bytes.
    if (code < 0x100) continue;
    std::string name{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
    PixelsHandle pic = LoadImage(e, name);
    // Only unpaletted pictures whose data fills width x height x 4 bytes are used; others are
    // skipped, and the pixels are released either way.
    if (PixelBuffer* b = GetPixelsAddress(e.platform, pic);
        b && !b->paletted && b->data.size() == size_t(b->width) * b->height * 4) {
      out[code] = CustomGlyphFromPicture(b->data.data(), b->width, b->height, w, h);
    }
    ReleasePixels(e.platform, pic);
  }
  // Set after the gaiji loop, so the heart replaces any custom picture for the diamond code.
  if (e.settings.heartFromBitmap != 0) out[kDiamondCode] = HeartGlyph(w, h);
  return out;
}

void StoreFontSettings(Engine& e) {
  std::string key = GameRegistryKey(e.settings);
  WriteRegistryText(e.registry, key, "FONT_NAME", e.settings.fontName);
  WriteRegistryInt(e.registry, key, "FONT_BOLD", e.settings.fontBold);
  WriteRegistryInt(e.registry, key, "FONT_ADJ", e.settings.fontAdj);
  WriteRegistryInt(e.registry, key, "FONT_Y_ADJ", e.settings.fontYAdj);
}

}  // namespace

bool BuildFontSet(Engine& e) {
  FontState& f = e.fonts;
  // The font settings are stored before anything can fail, so they are written even when no face
  // is found.
  StoreFontSettings(e);
  // Zeroes the slots and closes any mapping, so when no face is found the atlas is complete but
  // blank: Cells() returns the zeroed slots and text draws nothing.
  ResetAtlas(f.atlas, e.settings.baseFontSize + e.settings.fontAdj);
  if (!f.faceFound) {
    Report(e, "no installed font for " + SjisToUtf8(f.faceName) + "; text is not drawn");
    return false;
  }
  AtlasJob job;
  job.face = f.face;
  job.fontSize = f.atlas.fontSize;
  job.bold = e.settings.fontBold != 0;
  job.yAdjust = e.settings.fontYAdj;
  // RenderGlyph makes its own lift of fontSize / 8 when the work face is Meiryo.
  job.raise = f.faceName == kMeiryoFace;
  job.primitive = e.settings.fontPrimitive != 0;
  job.custom = CustomGlyphs(e, f.atlas.cellWidth, f.atlas.cellHeight);
  job.threads = f.renderThreads;
  Progress terminal = StartProgress("vesk: building the font set");
  // The callback captures e and terminal by reference, so it must not outlive this call.
  job.progress = [&e, &terminal](int percent) { ShowFontSetProgress(e, terminal, percent); };
  std::string error;
  bool ok = RenderAtlas(job, f.atlas, error);
  // Progress is ended on both outcomes, before any error is reported.
  EndProgress(terminal);
  if (!ok) {
    Report(e, error);
    return false;
  }
  // After a successful render the work face becomes the message face; a failure to open it is
  // ignored.
  SelectWorkFace(e, f.faceName);
  // A write failure is only reported: the atlas is already in memory, so the build still succeeds,
  // and the next start finds no usable file and renders again.
  if (!WriteFontSetFile(e.gameDir / kFontSetFileName, f.atlas, f.faceName, error)) {
    Report(e, std::string(kFontSetFileName) + ": " + error);
  }
  return true;
}

void MakeSharedGlyphImages(Engine& e) {
  FontState& f = e.fonts;
  // Each image is released and reset to kNoHandle first, so a failed pixel buffer leaves that
  // entry empty rather than stale.
  for (int i = 0; i < kHiraganaCount; ++i) {
    ReleaseImage(e.platform, f.hiragana[i]);
    f.hiragana[i] = kNoHandle;
    PixelsHandle px = CreatePixels(e.platform, f.atlas.cellWidth, f.atlas.cellHeight);
    PixelBuffer* b = GetPixelsAddress(e.platform, px);
    if (!b) continue;
    // The buffer is zeroed because StampCell ORs into it; colour 0xFFFFFF keeps the glyph levels
    // in all three colour bytes and the halo in the top byte.
    std::fill(b->data.begin(), b->data.end(), 0);
    // 0x829F + i walks the hiragana in code order; the last, i = 82, is 0x82F1.
    StampGlyph(*b, f.atlas, 0x829Fu + i, 0xFFFFFF, 0, 0);
    f.hiragana[i] = ImageFromPixels(e.platform, px);
    ReleasePixels(e.platform, px);
  }
}

bool SelectWorkFace(Engine& e, std::string_view sjisFace) {
  FontState& f = e.fonts;
  // No reopening when the same face is already loaded; a failed map or open leaves the previous
  // work face in place.
  if (f.workRaster && f.workFaceName == sjisFace) return true;
  auto face = MapFaceName(sjisFace);
  auto raster = std::make_shared<GlyphRaster>();
  std::string error;
  if (!face || !raster->Open(face->file, face->index, error)) return false;
  f.workRaster = std::move(raster);
  f.workFaceName = std::string(sjisFace);
  return true;
}

GlyphCell RenderGlyph(Engine& e, uint32_t code, int size) {
  FontState& f = e.fonts;
  GlyphCell cell;
  // A size of 0 or less copies the atlas cell; an unknown code or an incomplete atlas gives an
  // all-zero cell of the atlas size.
  if (size <= 0) {
    cell.width = f.atlas.cellWidth;
    cell.height = f.atlas.cellHeight;
    int slot = AtlasSlot(code);
    cell.planes.assign(f.atlas.SlotBytes(), 0);
    if (slot >= 0 && f.atlas.Cells()) {
      std::copy_n(f.atlas.Cell(slot), f.atlas.SlotBytes(), cell.planes.begin());
    }
    return cell;
  }
  // For size 24 the cell is 36 x 44 and planes holds 2 x 36 x 44 = 3168 bytes, glyph then halo.
  cell.width = size + 12;
  cell.height = size + 20;
  cell.planes.assign(size_t(2) * cell.width * cell.height, 0);
  char32_t cp = CodePointOf(code);
  GlyphBitmap bmp;
  // Without a work face or a Shift-JIS character the blank cell is returned.
  if (!f.workRaster || cp == 0) return cell;
  f.workRaster->SetPixelSize(EmPixelsForSize(size), e.settings.fontBold != 0);
  if (!f.workRaster->Render(cp, bmp)) return cell;
  // Moves the glyph 6 pixels down, less FONT_Y_ADJ; a Meiryo work face is lifted further by an
  // eighth of the atlas font size (3 pixels at 24), not of the requested size.
  bmp.offsetY += 6 - e.settings.fontYAdj;
  if (f.workFaceName == kMeiryoFace) bmp.offsetY -= f.atlas.fontSize / 8;
  // The glyph is shifted 2 pixels right in the cell.
  PlaceGlyphBitmap(bmp, cell.planes.data(), cell.width, cell.height, 2);
  BuildHalo(cell.planes.data(), cell.planes.data() + size_t(cell.width) * cell.height, cell.width,
            cell.height);
  return cell;
}

void StampGlyphSized(Engine& e, PixelBuffer& buf, uint32_t code, uint32_t colour, int size, int x,
                     int y) {
  // Space, control codes and codes without a slot draw nothing, as in StampGlyph, before any
  // rendering is done.
  if (code <= 0x20 || AtlasSlot(code) < 0) return;
  GlyphCell cell = RenderGlyph(e, code, size);
  StampCell(buf, cell.planes.data(), cell.width, cell.height, colour, x, y);
}

}  // namespace vesk
