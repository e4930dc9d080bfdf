// PNG reading into 32-bit blue-green-red-alpha pixel buffers and writing images out as PNG, with
// libpng. Damaged files fail cleanly: libpng reports its errors through a longjmp back into the
// function that set it up, and every C++ object that must survive lives in the caller's frame.
#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/pixel_ops.h"
#include "platform/platform.h"

namespace vesk {
namespace {

struct MemoryReader {
  const uint8_t* data;
  size_t size;
  size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
  if (length > r->size - r->pos) png_error(png, "PNG data ends early");
  std::memcpy(out, r->data + r->pos, length);
  r->pos += length;
}

// libpng's warnings (unknown chunks, bad CRCs in ancillary chunks) do not stop a load.
void IgnoreWarning(png_structp, png_const_charp) {}

// Errors jump back to the setjmp of the decoder or encoder; nothing is printed.
void JumpOnError(png_structp png, png_const_charp) {
  png_longjmp(png, 1);
}

// Asks libpng to turn every colour type and depth into 8-bit blue, green, red, alpha.
void RequestBgra(png_structp png, png_infop info) {
  png_set_expand(png);  // palette -> RGB, grey below 8 bits -> 8 bits, tRNS -> alpha
  png_set_scale_16(png);
  png_set_gray_to_rgb(png);
  png_set_filler(png, 0xff, PNG_FILLER_AFTER);  // no-op when the picture has alpha
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
}

// Decodes into `out`; false on any error. Only plain values are touched after setjmp, so the
// longjmp of an error leaves nothing half-built behind (out is the caller's, rows are ours).
bool DecodePng(MemoryReader& reader, PixelBuffer& out, std::vector<png_bytep>& rows) {
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_set_user_limits(png, kMaxPictureSide, kMaxPictureSide);
  png_set_read_fn(png, &reader, ReadFromMemory);
  png_read_info(png, info);
  png_byte colorType = png_get_color_type(png, info);
  out.hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
  RequestBgra(png, info);
  out.width = static_cast<int>(png_get_image_width(png, info));
  out.height = static_cast<int>(png_get_image_height(png, info));
  if (!ValidPictureSize(out.width, out.height) ||
      !PlausiblePictureClaim(uint64_t(out.width), uint64_t(out.height), reader.size) ||
      png_get_rowbytes(png, info) != static_cast<size_t>(out.width) * 4) {
    png_error(png, "unexpected row layout");
  }
  out.data.resize(static_cast<size_t>(out.width) * out.height * 4);
  rows.resize(out.height);
  for (int y = 0; y < out.height; ++y) rows[y] = &out.data[static_cast<size_t>(y) * out.width * 4];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FlushNothing(png_structp) {}

// Encodes `img` as 8-bit RGBA (or RGB for an opaque image) into `out`.
bool EncodePng(const Image& img, std::vector<uint8_t>& out, std::vector<uint8_t>& row) {
  png_structp png =
      png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
  if (png == nullptr) return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  const int channels = img.hasAlpha ? 4 : 3;
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  png_set_IHDR(png, info, img.width, img.height, 8,
               img.hasAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  row.resize(static_cast<size_t>(img.width) * channels);
  for (int y = 0; y < img.height; ++y) {
    const uint8_t* src = &img.bgra[static_cast<size_t>(y) * img.width * 4];
    for (int x = 0; x < img.width; ++x, src += 4) {
      uint8_t* dst = &row[static_cast<size_t>(x) * channels];
      dst[0] = src[2];
      dst[1] = src[1];
      dst[2] = src[0];
      if (channels == 4) dst[3] = src[3];
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

PixelsHandle LoadPixelsMemory(Platform& p, const uint8_t* data, size_t size) {
  if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return kNoHandle;
  MemoryReader reader{data, size, 0};
  PixelBuffer buffer;
  std::vector<png_bytep> rows;
  if (!DecodePng(reader, buffer, rows)) return kNoHandle;
  return AddPixels(p, std::move(buffer));
}

PixelsHandle LoadPixelsFile(Platform& p, const std::filesystem::path& pngFile) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(pngFile, bytes)) return kNoHandle;
  return LoadPixelsMemory(p, bytes.data(), bytes.size());
}

bool WritePng(const Image& img, const std::filesystem::path& file, std::string& error) {
  if (!ValidPictureSize(img.width, img.height) ||
      img.bgra.size() != static_cast<size_t>(img.width) * img.height * 4) {
    error = file.string() + ": no picture to write";
    return false;
  }
  std::vector<uint8_t> encoded;
  std::vector<uint8_t> row;
  if (!EncodePng(img, encoded, row)) {
    error = file.string() + ": PNG encoding failed";
    return false;
  }
  return WriteFileAtomically(file, encoded.data(), encoded.size(), error);
}

bool WriteNewPng(const Image& img, const std::filesystem::path& file, std::string& error) {
  std::vector<uint8_t> encoded;
  std::vector<uint8_t> row;
  if (!ValidPictureSize(img.width, img.height) ||
      img.bgra.size() != static_cast<size_t>(img.width) * img.height * 4 ||
      !EncodePng(img, encoded, row)) {
    error = file.string() + ": no picture to write";
    return false;
  }
  return WriteNewFile(file, encoded.data(), encoded.size(), error);
}

}  // namespace vesk
