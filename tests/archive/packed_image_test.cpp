/*
 * Tests the packed picture decoder stage by stage and as a whole. DecodeLzStage reads control
 * bytes and three kinds of coded item, DecodeRunLengthStage expands copies and repeated units, and
 * ApplyDeltaStage adds each byte to the one four bytes before. DecodePackedImageBytes and
 * ParsePackedImageHeader check a header before the stages run. Streams are written by hand so each
 * case pins down one item's encoding, and every broken input is expected to fail with a non-empty
 * error.
 */
#include "archive/packed_image.h"

#include <gtest/gtest.h>

#include <string>

namespace vesk {
namespace {

std::vector<uint8_t> V(std::initializer_list<int> bytes) {
  std::vector<uint8_t> out;
  for (int b : bytes) out.push_back(uint8_t(b));
  return out;
}

std::vector<uint8_t> Repeat(uint8_t b, size_t n) {
  return std::vector<uint8_t>(n, b);
}

std::vector<uint8_t> Cat(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// start + i is cast to uint8_t, so the sequence wraps past 255.
std::vector<uint8_t> Iota(size_t n, uint8_t start) {
  std::vector<uint8_t> out(n);
  for (size_t i = 0; i < n; ++i) out[i] = uint8_t(start + i);
  return out;
}

struct LzCase {
  const char* what;
  std::vector<uint8_t> stream;
  std::vector<uint8_t> expected;
};

// Each control byte governs the next eight items, highest bit first: 0 means one literal byte and
// 1 a coded item. A coded byte below 0x80 with low bits 3 is a literal run of bits 2-6 plus 9
// bytes, so (23 << 2) | 3 gives 32. Otherwise it is a short match of distance bits 2-6 plus 1 and
// length low bits plus 2, so 0x02 copies 4 bytes from distance 1.
TEST(PackedImageLz, ItemsDecode) {
  // A first byte 0b10xxxxxx starts a two-byte middle match. Its six low bits and the second byte's
  // high nibble give the distance minus 1, and the low nibble gives the length minus 3, so 0x80
  // 0x9F is distance 10, length 18. A first byte 0b11xxxxxx starts a three-byte long match with a
  // 14-bit distance minus 1 and a length byte plus 3, except 0xFD, 0xFE and 0xFF, which give 256,
  // 1024 and 4096.
  const std::vector<LzCase> cases = {
      {"eight literals, then the next control byte", Cat(Cat(V({0x00}), Iota(8, 1)), V({0x00, 9})),
       Iota(9, 1)},
      {"short match distance 1 length 4 after one literal", V({0x40, 'A', 0x02}), Repeat('A', 5)},
      {"short match distance 32 after a literal run of 32",
       Cat(Cat(V({0xC0, (23 << 2) | 3}), Iota(32, 0)), V({(31 << 2) | 1})),
       Cat(Iota(32, 0), Iota(3, 0))},
      {"middle match repeats an overlapping pattern", V({0x20, 'A', 'B', 0x80, 0x13}),
       V({'A', 'B', 'A', 'B', 'A', 'B', 'A', 'B'})},
      {"middle match of the longest length 18", V({0x40, 'Q', 0x80, 0x0F}), Repeat('Q', 19)},
      {"long match with length byte 0xFD copies 256", V({0x40, 'Z', 0xC0, 0x00, 0xFD}),
       Repeat('Z', 257)},
      {"long match with length byte 0xFE copies 1024", V({0x40, 'Z', 0xC0, 0x00, 0xFE}),
       Repeat('Z', 1025)},
      {"long match with length byte 0xFF copies 4096", V({0x40, 'Z', 0xC0, 0x00, 0xFF}),
       Repeat('Z', 4097)},
      {"long match with a plain length byte", V({0x40, 'Z', 0xC0, 0x00, 252}), Repeat('Z', 256)},
      {"literal run of 9", Cat(V({0x80, 0x03}), Iota(9, 50)), Iota(9, 50)},
      {"literal run of 40", Cat(V({0x80, 0x7F}), Iota(40, 50)), Iota(40, 50)},
      {"middle match distance 10 repeats the 10 bytes before it",
       Cat(Cat(V({0xA0, (0 << 2) | 3}), Iota(9, 1)), V({77, 0x80, 0x9F})),
       Cat(Cat(Cat(Iota(9, 1), V({77})), Cat(Iota(9, 1), V({77}))), Iota(8, 1))},
      {"middle match distance 16 length 18 overlaps itself",
       Cat(Cat(V({0xC0, (7 << 2) | 3}), Iota(16, 0)), V({0x80, 0xFF})),
       Cat(Cat(Iota(16, 0), Iota(16, 0)), Iota(2, 0))},
  };
  // Without slack every copy stays inside the output; with it the block copies may run ahead.
  for (size_t slack : {size_t(0), kLzSlack}) {
    for (const LzCase& c : cases) {
      std::vector<uint8_t> out;
      std::string error;
      ASSERT_TRUE(DecodeLzStage(c.stream, c.expected.size(), slack, out, error))
          << c.what << ": " << error;
      EXPECT_EQ(out, c.expected) << c.what << ", slack " << slack;
    }
  }
}

// Writes LZ items by hand, with a control byte before every group of eight.
class StreamBuilder {
 public:
  // A new control byte is started before items 0, 8, 16 and so on, and its place is remembered so
  // later items of the group can set their bits in it; a coded item's bit is 0x80 shifted right by
  // its place in the group.
  void Item(bool coded, const std::vector<uint8_t>& bytes) {
    if (items_ % 8 == 0) {
      control_ = out_.size();
      out_.push_back(0);
    }
    if (coded) out_[control_] |= uint8_t(0x80 >> (items_ % 8));
    ++items_;
    out_.insert(out_.end(), bytes.begin(), bytes.end());
  }
  const std::vector<uint8_t>& bytes() const { return out_; }

 private:
  std::vector<uint8_t> out_;
  size_t control_ = 0;
  int items_ = 0;
};

TEST(PackedImageLz, LongDistancesReachBack) {
  StreamBuilder s;
  std::vector<uint8_t> expected;
  // Each run is one coded item, 0x7F (a literal run of 40) followed by its bytes, so 410 runs give
  // 16,400 bytes, enough to reach back 16384.
  for (int run = 0; run < 410; ++run) {  // 410 literal runs of 40 bytes
    auto bytes = Iota(40, uint8_t(run * 7));
    s.Item(true, Cat(V({0x7F}), bytes));
    expected.insert(expected.end(), bytes.begin(), bytes.end());
  }
  const size_t n = expected.size();
  s.Item(true, V({0xBF, 0xF0}));        // middle match: distance 1024, length 3
  s.Item(true, V({0xFF, 0xFF, 0x01}));  // long match: distance 16384, length 4
  // The middle match copies from 1024 bytes back; it grows the output by 3, so the long match's
  // source starts at n + 3 - 16384.
  for (size_t i = 0; i < 3; ++i) expected.push_back(expected[n - 1024 + i]);
  for (size_t i = 0; i < 4; ++i) expected.push_back(expected[n + 3 - 16384 + i]);
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_TRUE(DecodeLzStage(s.bytes(), expected.size(), 0, out, error)) << error;
  EXPECT_EQ(out, expected);
}

TEST(PackedImageLz, BrokenStreamsAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> stream;
    size_t outSize;
    size_t slack;
  };
  // In "match before the start" the first item is coded with nothing output yet. In "distance past
  // the output so far" 0x06 asks for distance 2 after one byte, and in "literal run past the
  // input" 0x03 asks for 9 bytes but only 8 follow.
  const std::vector<Case> cases = {
      {"empty stream", {}, 1, 0},
      {"literal missing", V({0x00}), 1, 0},
      {"match before the start", V({0x80, 0x02}), 4, 0},
      {"distance past the output so far", V({0x40, 'A', 0x06}), 5, 0},
      {"middle match missing its second byte", V({0x40, 'A', 0x80}), 5, 0},
      {"long match missing its length byte", V({0x40, 'A', 0xC0, 0x00}), 5, 0},
      {"literal run past the input", Cat(V({0x80, 0x03}), Iota(8, 0)), 9, 0},
      {"match past the output and its slack", V({0x40, 'A', 0xC0, 0x00, 0xFF}), 100, 256},
      {"literal run past the output", Cat(V({0x80, 0x03}), Iota(9, 0)), 4, 0},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(DecodeLzStage(c.stream, c.outSize, c.slack, out, error)) << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
  }
}

TEST(PackedImageLz, LastItemMayEndInTheSlack) {
  std::vector<uint8_t> out;
  std::string error;
  // 0xFE asks for 1024 bytes after the single literal while only 100 are wanted; the 4096 bytes of
  // slack let the copy run on, and only 100 are kept.
  ASSERT_TRUE(DecodeLzStage(V({0x40, 'A', 0xC0, 0x00, 0xFE}), 100, 4096, out, error)) << error;
  EXPECT_EQ(out, Repeat('A', 100));
}

TEST(PackedImageRunLength, RunsAndCopies) {
  // A header byte below 0x80 copies that value plus 1 following bytes, so 0x7F copies 128. With
  // the top bit set, bits 5-6 give the unit size minus 1, 0x80 meaning one byte and 0xE0 four. The
  // low five bits and the next byte give the count minus 1, so 0x9F 0xFF is 0x1FFF + 1 = 8192
  // repeats; the unit's bytes follow.
  const std::vector<LzCase> cases = {
      {"copy of 3", V({0x02, 1, 2, 3}), V({1, 2, 3})},
      {"unit 1 count 5", V({0x80, 0x04, 9}), Repeat(9, 5)},
      {"unit 2 count 2", V({0xA0, 0x01, 1, 2}), V({1, 2, 1, 2})},
      {"unit 3 count 2", V({0xC0, 0x01, 1, 2, 3}), V({1, 2, 3, 1, 2, 3})},
      {"unit 4 count 3 writes 12 bytes", V({0xE0, 0x02, 1, 2, 3, 4}),
       V({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3, 4})},
      {"count 8192 from the high bits", V({0x9F, 0xFF, 7}), Repeat(7, 8192)},
      {"copy of 128", Cat(V({0x7F}), Iota(128, 0)), Iota(128, 0)},
  };
  for (const LzCase& c : cases) {
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(DecodeRunLengthStage(c.stream, c.expected.size(), out, error)) << c.what;
    EXPECT_EQ(out, c.expected) << c.what;
  }
}

TEST(PackedImageRunLength, RunPastTheEndIsShortenedToWholeUnits) {
  // 10 bytes wanted: a 4-byte unit repeated 3 times fits twice; the last 2 bytes come from the
  // next header.
  std::vector<uint8_t> out;
  std::string error;
  ASSERT_TRUE(DecodeRunLengthStage(V({0xE0, 0x02, 1, 2, 3, 4, 0x01, 8, 9}), 10, out, error));
  EXPECT_EQ(out, V({1, 2, 3, 4, 1, 2, 3, 4, 8, 9}));
}

TEST(PackedImageRunLength, BrokenInputIsRefused) {
  for (auto [stream, size] : std::vector<std::pair<std::vector<uint8_t>, size_t>>{
           {V({0x05, 1, 2}), 6},              // copy past the input
           {V({0x05, 1, 2, 3, 4, 5, 6}), 4},  // copy past the output
           {V({0xE0, 0x02, 1, 2}), 12},       // unit past the input
           {V({0x80}), 4},                    // count byte missing
           {V({}), 1}}) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(DecodeRunLengthStage(stream, size, out, error)) << error;
  }
}

TEST(PackedImageDelta, EachChannelRunsOnItsOwn) {
  // The stride is four bytes, one pixel, and sums wrap: byte 7 gets 255 + 1 = 0, byte 9 gets 11 +
  // 250 = 5.
  std::vector<uint8_t> data = V({5, 10, 0, 255, 1, 1, 0, 1, 1, 250, 0, 1});
  ApplyDeltaStage(data);
  EXPECT_EQ(data, V({5, 10, 0, 255, 6, 11, 0, 0, 7, 5, 0, 1}));

  // Long enough for the four-pixel blocks, with a tail of whole pixels and a part pixel after.
  std::vector<uint8_t> long_data(16 * 5 + 4 * 2 + 3);
  for (size_t i = 0; i < long_data.size(); ++i) long_data[i] = uint8_t(i * 37 + (i >> 2) * 11);
  std::vector<uint8_t> expected = long_data;
  // The expected result is the plain running sum with stride 4, computed one byte at a time.
  for (size_t i = 4; i < expected.size(); ++i) expected[i] = uint8_t(expected[i] + expected[i - 4]);
  ApplyDeltaStage(long_data);
  EXPECT_EQ(long_data, expected);
}

// Builds an entry from a header with the given fields and the packed size set to the stream's
// length, followed by the stream itself.
std::vector<uint8_t> Entry(uint8_t flags, uint8_t bpp, uint32_t m, uint16_t w, uint16_t h,
                           const std::vector<uint8_t>& stream) {
  PackedImageHeader header;
  header.flags = flags;
  header.bytesPerPixel = bpp;
  header.packedSize = uint32_t(stream.size());
  header.intermediateSize = m;
  header.width = w;
  header.height = h;
  std::vector<uint8_t> out(kPackedHeaderSize);
  WritePackedImageHeader(header, out.data());
  return Cat(out, stream);
}

TEST(PackedImage, AllStagesTogether) {
  // LZ gives 3 run-length bytes; the run gives 2 pixels of deltas (1,2,3,4); delta sums them.
  auto entry = Entry(kStageRunLength | kStageDelta, 4, 6, 2, 1, V({0x00, 0xE0, 0x01, 1, 2, 3, 4}));
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodePackedImageBytes(entry, image, error)) << error;
  EXPECT_EQ(image.width, 2);
  EXPECT_EQ(image.bgra, V({1, 2, 3, 4, 2, 4, 6, 8}));
}

TEST(PackedImage, FlagsZeroIsRawPixels) {
  // Even with no stage flags the stream starts with an LZ control byte: the LZ stage still runs,
  // and its eight literal bytes are the two pixels.
  auto entry = Entry(0x3F, 4, 0, 1, 2, Cat(V({0x00}), Iota(8, 10)));  // other flag bits ignored
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodePackedImageBytes(entry, image, error)) << error;
  EXPECT_EQ(image.height, 2);
  EXPECT_EQ(image.bgra, Iota(8, 10));
}

TEST(PackedImage, WiderPixelsKeepTheLeadingBytes) {
  // A 5-byte pixel yields four output bytes; the fifth is dropped.
  auto entry = Entry(0, 5, 0, 1, 1, Cat(V({0x00}), Iota(5, 1)));
  DecodedImage image;
  std::string error;
  ASSERT_TRUE(DecodePackedImageBytes(entry, image, error)) << error;
  EXPECT_EQ(image.bgra, Iota(4, 1));
}

TEST(PackedImage, LyingHeadersAreRefused) {
  auto good = Entry(0, 4, 0, 1, 1, Cat(V({0x00}), Iota(4, 1)));
  auto withByte = [&](size_t at, uint8_t v) {
    auto b = good;
    b[at] = v;
    return b;
  };
  // As these patches show, byte 4 starts the packed size (200 points past the end of the entry)
  // and byte 3 is the bytes per pixel, where 3 is refused. With no run-length stage, five stream
  // bytes are also refused as the source of a 1024x1024 picture.
  const std::vector<std::pair<const char*, std::vector<uint8_t>>> cases = {
      {"shorter than the header", {good.begin(), good.begin() + 12}},
      {"packed size past the entry", withByte(4, 200)},
      {"three bytes per pixel", withByte(3, 3)},
      {"huge picture", Entry(0, 255, 0, 65535, 65535, V({0x00}))},
      {"packed size too small for the picture",
       Entry(0, 4, 0, 1024, 1024, V({0x40, 1, 0xC0, 0, 0xFF}))},
      {"huge intermediate size", Entry(kStageRunLength, 4, 0xFFFFFFFF, 1, 1, V({0x00}))},
      {"stream shorter than the picture", Entry(0, 4, 0, 4, 4, Cat(V({0x00}), Iota(4, 1)))},
      {"run-length input shorter than its header says",
       Entry(kStageRunLength, 4, 3, 1, 1, V({0x00, 0x05, 1}))},
  };
  for (const auto& [what, entry] : cases) {
    DecodedImage image;
    std::string error;
    EXPECT_FALSE(DecodePackedImageBytes(entry, image, error)) << what;
    EXPECT_FALSE(error.empty()) << what;
  }
}

// A run-length stage can expand a few bytes into any size, so the header's claim is weighed
// against the entry's size before anything is allocated.
TEST(PackedImage, BombsAreRefusedFromTheHeader) {
  // 16384x8192 is refused whatever the stream. 4096x4096 is refused from 82 stream bytes but
  // accepted from 16 KiB, and 2048x2048 is accepted even from 82, so the limit grows with the
  // entry's size. The 98 in the message is the whole entry, header included.
  const struct {
    const char* what;
    uint16_t width, height;
    size_t streamBytes;
    const char* reason;  // empty: accepted
  } cases[] = {
      {"16384x8192 from 82 bytes", 16384, 8192, 82, "picture too large (16384x8192)"},
      {"4096x4096 from 82 bytes", 4096, 4096, 82, "a 4096x4096 picture cannot come from 98 bytes"},
      {"4096x4096 from 16 KiB", 4096, 4096, 16384, ""},
      {"2048x2048 from 82 bytes (small enough to be a flat picture)", 2048, 2048, 82, ""},
  };
  for (const auto& c : cases) {
    // Each entry has a run-length stage, intermediate size 64 and a stream of zeros, so only the
    // dimensions and the entry size vary.
    auto entry = Entry(kStageRunLength, 4, 64, c.width, c.height, Repeat(0, c.streamBytes));
    PackedImageHeader header;
    std::string error;
    // An empty reason marks an accepted header, which must also leave the error empty.
    EXPECT_EQ(ParsePackedImageHeader(entry, header, error), *c.reason == 0) << c.what;
    EXPECT_EQ(error, c.reason) << c.what;
  }
}

}  // namespace
}  // namespace vesk
