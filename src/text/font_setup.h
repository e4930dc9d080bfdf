// Setting the fonts up: choosing the face, loading the atlas from "_FONTSET.VSK" or rebuilding it,
// the shared hiragana images, sized glyphs for large characters and ruby.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/platform.h"
#include "text/glyph_atlas.h"

namespace vesk {

struct Engine;

// The code point of a single- or double-byte Shift-JIS code, 0 when it is no character.
char32_t CodePointOf(uint32_t code);

// Works out the face name and the atlas cell from the settings and finds the installed face that
// draws it; the mapping is printed on the terminal.
void ChooseFont(Engine& e);

// Reads "_FONTSET.VSK" when its header matches the chosen face and cell, else runs BuildFontSet.
void LoadOrBuildFontSet(Engine& e);

// Renders the whole atlas (showing progress), stores FONT_NAME, FONT_BOLD, FONT_ADJ and
// FONT_Y_ADJ in the registry and writes the font-set file. False when no face could be opened.
bool BuildFontSet(Engine& e);

// One drawable image per hiragana ぁ..ん from its atlas slot (released and made again).
void MakeSharedGlyphImages(Engine& e);

// Puts `sjisFace` on the shared text work bitmap; false when no installed face stands in for it.
bool SelectWorkFace(Engine& e, std::string_view sjisFace);

// A glyph rendered at size n > 0 into an (n + 12) x (n + 20) cell with its halo, with the work
// bitmap's face; n = 0 gives the atlas cell of the code.
GlyphCell RenderGlyph(Engine& e, uint32_t code, int size);
void StampGlyphSized(Engine& e, PixelBuffer& buf, uint32_t code, uint32_t colour, int size, int x,
                     int y);

}  // namespace vesk
