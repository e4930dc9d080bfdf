/*
 * Tests picture-name normalisation and the engine's image caches, driving them only through the
 * public lookups on a fresh GraphicsGame per test. Pictures are registered with AddSolid; the
 * tests then look them up by name. They check results by reading cache fields directly: count,
 * next, entry names, sizeKiB, totalKiB and slot ages. These assertions are therefore tied to how
 * each cache lays out and replaces its slots: the fifty-slot picture ring, the KiB budget,
 * filtered entries, and age-based eviction of bodies, parts and background parts.
 */
#include "graphics/picture_cache.h"

#include <gtest/gtest.h>

#include "graphics/graphics_fixture.h"
#include "graphics/layers.h"
#include "graphics/scene_cells.h"

namespace vesk::test {
namespace {

// Index into vars.settings written by the budget test; the value 1 stored there is what that
// test's comment ties to a 20000 KiB budget.
constexpr int kSlotSmallImageCache = 64;

// Distinct picture names for loops, e.g. Nth(49) is "P49", so entries can be checked by name.
std::string Nth(int i) {
  return "P" + std::to_string(i);
}

TEST(NormalizeName, UpperCasesSingleBytesAndLeavesTrailBytes) {
  GraphicsGame g;
  // "\x83\x61" is a double-byte character whose trail byte is 'a'.
  EXPECT_EQ(NormalizeName(*g.e, "ch_a\x83\x61x"), "CH_A\x83\x61X");
}

TEST(NormalizeName, SubstitutesTheSelectedVariant) {
  GraphicsGame g;
  // Each key's position in this list picks its selection cell: CH_A is second, so
  // kCellVariantSelection + 1 controls it.
  g.e->startup.sets.prefixes = {{"KEYX", {"X"}}, {"CH_A", {"_DAY", "_NIGHT", "_RAIN"}}};
  EXPECT_EQ(NormalizeName(*g.e, "ch_a_day01"), "CH_A_DAY01");  // every selection off
  // Selections count from one: 2 picks the second alternative, so _DAY in the name becomes _NIGHT.
  g.e->vars.scene[kCellVariantSelection + 1] = 2;
  EXPECT_EQ(NormalizeName(*g.e, "ch_a_day01"), "CH_A_NIGHT01");
  EXPECT_EQ(NormalizeName(*g.e, "ch_b_day01"), "CH_B_DAY01");  // key not in the name
  g.e->vars.scene[kCellVariantSelection + 1] = 9;              // no such alternative
  EXPECT_EQ(NormalizeName(*g.e, "ch_a_day01"), "CH_A_DAY01");
  // Keys and alternatives match whole characters: "A" is not the trail byte of ア (0x83 0x41).
  g.e->startup.sets.prefixes = {{"A", {"A", "B"}}};
  g.e->vars.scene[kCellVariantSelection] = 2;
  // The leading double-byte character is left alone; only the lone 'a' after the underscore
  // matches key A, and selection 2 swaps it for B.
  EXPECT_EQ(NormalizeName(*g.e, "\x83\x41_a"), "\x83\x41_B");
}

TEST(PictureCache, HitReturnsTheSameBufferAndMissReports) {
  GraphicsGame g;
  g.AddSolid("BG01", 8, 4, 0xFF102030);
  const PictureRef a = LookupPicture(*g.e, "BG01");
  ASSERT_NE(a.pixels, kNoHandle);
  EXPECT_EQ(a.width, 8);
  EXPECT_EQ(a.height, 4);
  // A repeat lookup is served from the cache, so it returns the same handle rather than a fresh
  // load.
  EXPECT_EQ(LookupPicture(*g.e, "BG01").pixels, a.pixels);
  EXPECT_EQ(LookupPicture(*g.e, "NOPE").pixels, kNoHandle);
  // "GRA:NOPE がない"
  EXPECT_NE(g.e->reports.lines.back().find("GRA:NOPE \x82\xaa\x82\xc8\x82\xa2"), std::string::npos);
}

// Fifty lookups fill entries 0 to 49, but count stops at 49 and next wraps to 0; the fifty-first
// picture therefore overwrites entry 0 and advances next to 1.
TEST(PictureCache, FiftiethPictureStaysUnsearchableAndTheNextReplacesEntryZero) {
  GraphicsGame g;
  for (int i = 0; i < 51; ++i) g.AddSolid(Nth(i), 2, 2, 0xFF000000u | static_cast<uint32_t>(i));
  for (int i = 0; i < 50; ++i) ASSERT_NE(LookupPicture(*g.e, Nth(i)).pixels, kNoHandle);
  PictureCache& c = g.e->graphics.pictures;
  EXPECT_EQ(c.count, 49);
  EXPECT_EQ(c.next, 0);
  // Entry 49 is written even though it lies outside the searched range of 49 entries.
  EXPECT_EQ(c.entries[49].name, "P49");
  LookupPicture(*g.e, Nth(50));
  EXPECT_EQ(c.entries[0].name, "P50");
  EXPECT_EQ(c.entries[1].name, "P1");
  EXPECT_EQ(c.next, 1);
  // Overwriting entry 0 releases P0's buffer, so fifty buffers stay live, not fifty-one.
  EXPECT_EQ(LivePixelsCount(g.e->platform), 50);
}

TEST(PictureCache, BudgetCountsKiBAndEvictsOldestFirst) {
  GraphicsGame g;
  g.e->vars.settings[kSlotSmallImageCache] = 1;  // 20000 KiB
  for (int i = 0; i < 8; ++i) g.AddSolid(Nth(i), 1024, 768, 0xFF808080);
  LookupPicture(*g.e, Nth(0));
  // 1024 × 768 × 4 bytes is 3145728 bytes, recorded as 3072 KiB.
  EXPECT_EQ(g.e->graphics.pictures.entries[0].sizeKiB, 3072);
  for (int i = 1; i < 7; ++i) LookupPicture(*g.e, Nth(i));
  // Six pictures make 18432 KiB, under 20000; the seventh brings the total to 21504.
  EXPECT_EQ(g.e->graphics.pictures.totalKiB, 7 * 3072);  // over budget only after the 7th
  // The eighth load finds the total already over budget. It drops the oldest entry P0, so P1 moves
  // to entry 0, then adds P7, leaving seven entries.
  LookupPicture(*g.e, Nth(7));
  const PictureCache& c = g.e->graphics.pictures;
  EXPECT_EQ(c.entries[0].name, "P1");
  EXPECT_EQ(c.totalKiB, 7 * 3072);
  EXPECT_EQ(c.count, 7);
}

TEST(PictureCache, FiltersGiveExactPixelsAndAreNeverFoundAgain) {
  struct Case {
    int filter, negative;
    uint32_t expected;  // of source 0x80 40 C0 (r g b) with alpha 0x7F
  };
  const Case cases[] = {
      {0x00FF8040, 0, 0x7F4020},  // tint: grey 128 -> 128*255/256, 128*128/256, 128*64/256
      {0x01808080, 0, 0x402060},  // multiply by one half
      {0x02123456, 0, 0x8040C0},  // unknown kind leaves the colours
      {0, 1, 0x7FBF3F},           // negative
  };
  for (const Case& c : cases) {
    GraphicsGame g;
    g.AddSolid("PIC", 2, 2, 0x7F8040C0);
    g.e->vars.scene[kCellColourFilter] = c.filter;
    g.e->vars.scene[kCellNegativeFilter] = c.negative;
    const PictureRef a = LookupPicture(*g.e, "PIC");
    const PixelBuffer* b = GetPixelsAddress(g.e->platform, a.pixels);
    ASSERT_NE(b, nullptr);
    // Buffer bytes run B, G, R, A, so bytes 2, 1 and 0 are packed into 0xRRGGBB to match the
    // table.
    const uint32_t rgb = static_cast<uint32_t>(b->data[2]) << 16 | b->data[1] << 8 | b->data[0];
    EXPECT_EQ(rgb, c.expected) << std::hex << c.filter;
    EXPECT_EQ(b->data[3], 0x7F);
    // A filtered picture is stored under kFilteredName instead of its own name, so a later lookup
    // of PIC cannot hit it.
    EXPECT_EQ(g.e->graphics.pictures.entries[0].name, kFilteredName);
    if (c.filter != 0) {
      EXPECT_NE(LookupPicture(*g.e, "PIC").pixels, a.pixels);
    }
  }
}

TEST(PictureCache, FilterChangeEmptiesEveryCache) {
  GraphicsGame g;
  g.AddSolid("PIC", 2, 2, 0xFF808080);
  ASSERT_GE(LookupBody(*g.e, "PIC"), 0);
  EXPECT_EQ(g.e->graphics.pictures.count, 1);
  g.e->vars.scene[kCellColourFilter] = 0x00FFFFFF;
  LookupPicture(*g.e, "PIC");
  // Changing the filter value emptied the body cache too, which the zero age of its first slot
  // shows.
  EXPECT_EQ(g.e->graphics.bodies[0].age, 0);
  EXPECT_EQ(g.e->graphics.pictures.entries[0].name, kFilteredName);
  g.e->vars.scene[kCellColourFilter] = 0;
  LookupPicture(*g.e, "PIC");  // back to unfiltered: reloaded under its own name
  EXPECT_EQ(g.e->graphics.pictures.entries[0].name, "PIC");
  // The filtered entry was dropped as well, leaving only the reload.
  EXPECT_EQ(g.e->graphics.pictures.count, 1);
}

TEST(ImageCaches, BodyAgesOutAfterTenLookupsUnlessDrawn) {
  GraphicsGame g;
  for (int i = 0; i < 12; ++i) g.AddSolid(Nth(i), 2, 2, 0xFF000000);
  const int kept = LookupBody(*g.e, "P0");
  // Nine more lookups after P0: its slot survives them.
  for (int i = 1; i < 10; ++i) LookupBody(*g.e, Nth(i));
  EXPECT_EQ(g.e->graphics.bodies[static_cast<size_t>(kept)].name, "P0");
  // The tenth lookup after P0 takes its slot.
  LookupBody(*g.e, Nth(10));
  EXPECT_NE(g.e->graphics.bodies[static_cast<size_t>(kept)].name, "P0");

  // Shown and composed every frame, a body keeps age 4 and stays.
  GraphicsGame h;
  for (int i = 0; i < 30; ++i) h.AddSolid(Nth(i), 2, 2, 0xFF000000);
  SetCharacterCount(*h.e, 1);
  SetCharacterName(*h.e, 0, "P0");
  SetCharacters(*h.e, kNoEffect);
  // The body slot the sprite holds; the assertion after the loop reads it back.
  const int shown = h.e->graphics.sprites[0].cache[0];
  for (int i = 1; i < 30; ++i) {
    h.Compose();
    LookupBody(*h.e, Nth(i));
  }
  EXPECT_EQ(h.e->graphics.bodies[static_cast<size_t>(shown)].name, "P0");
}

TEST(ImageCaches, PartCacheNeverEvictsLiveParts) {
  GraphicsGame g;
  g.AddSolid("NEW", 1, 1, 0xFF000000);
  for (int i = 0; i < 40; ++i) {  // forty parts drawn in every frame
    g.e->graphics.parts[static_cast<size_t>(i)].name = Nth(i);
    // Age 39 on all forty slots is what this test treats as drawn every frame, so no slot may be
    // evicted.
    g.e->graphics.parts[static_cast<size_t>(i)].age = 39;
  }
  // With no evictable slot the lookup fails with -1 and appends a report line.
  EXPECT_EQ(LookupPart(*g.e, "NEW"), -1);
  // "エンジンの設計ミス"
  EXPECT_NE(g.e->reports.lines.back().find("\x83\x47\x83\x93\x83\x57\x83\x93"), std::string::npos);
  EXPECT_EQ(LookupPart(*g.e, Nth(5)), 5);  // a held part is still served from a full cache
}

TEST(ImageCaches, EmptyNameEmptiesTheCache) {
  GraphicsGame g;
  g.AddSolid("A", 1, 1, 0xFF000000);
  LookupBgPart(*g.e, "A");
  // Count taken after A is loaded, so the drop by one below shows A's image being released.
  const int images = LiveImageCount(g.e->platform);
  EXPECT_EQ(LookupBgPart(*g.e, ""), -1);
  EXPECT_EQ(LiveImageCount(g.e->platform), images - 1);
  EXPECT_EQ(g.e->graphics.bgParts[0].age, 0);
}

}  // namespace
}  // namespace vesk::test
