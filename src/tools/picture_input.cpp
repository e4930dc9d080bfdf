/*
 * Turns the bytes of a PNG or JPEG file into a PictureData of 32-bit blue-green-red-alpha pixels.
 * ReadPictureFile reads the whole file and picks the decoder by its first two bytes. It then
 * rejects any result wider or taller than 65535. JPEG goes through libjpeg in DecodeJpeg, which
 * turns library errors into a longjmp back to its own setjmp. ReadJpeg then widens the packed RGB
 * rows to BGRA with opaque alpha. PNG goes through the platform's pixel loader, whose buffer is
 * moved out.
 */
#include "tools/picture_input.h"

// clang-format off
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <jpeglib.h>
// clang-format on

#include <csetjmp>

#include "platform/files.h"
#include "platform/picture_limits.h"
#include "platform/platform.h"

namespace vesk {

namespace {

// mgr sits at offset zero, so the err pointer libjpeg holds (the address of mgr) can be cast back
// to the whole JpegError to reach jump.
struct JpegError {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
};

// Installed as error_exit, so a fatal libjpeg error does not return into the library; control
// resumes at the setjmp in DecodeJpeg with value 1.
void JumpOnJpegError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JpegError*>(info->err)->jump, 1);
}

// libjpeg reports errors by longjmp; only plain values live in this frame past setjmp.
bool DecodeJpeg(const std::vector<uint8_t>& bytes, PictureData& out, std::vector<uint8_t>& rgb) {
  jpeg_decompress_struct info;
  JpegError err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = JumpOnJpegError;
  jpeg_create_decompress(&info);
  // setjmp returns 0 on the first pass and nonzero only when a libjpeg call below jumps back; the
  // decompressor is then destroyed and the decode fails.
  if (setjmp(err.jump)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  // Checked right after the header, before any pixel memory is sized from the claimed dimensions.
  if (!PlausiblePictureClaim(info.image_width, info.image_height, bytes.size())) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  // RGB output makes each scanline 3 bytes per pixel, which the row arithmetic below and
  // ReadJpeg's conversion rely on.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  if (info.output_width > 65535 || info.output_height > 65535) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  out.width = int(info.output_width);
  out.height = int(info.output_height);
  rgb.resize(size_t(out.width) * out.height * 3);
  while (info.output_scanline < info.output_height) {
    // Each call fills the row at output_scanline; with width 100, row 2 starts at byte 2 * 100 * 3
    // = 600.
    JSAMPROW row = &rgb[size_t(info.output_scanline) * out.width * 3];
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

bool ReadJpeg(const std::vector<uint8_t>& bytes, PictureData& out) {
  std::vector<uint8_t> rgb;
  if (!DecodeJpeg(bytes, out, rgb)) return false;
  out.bgra.resize(size_t(out.width) * out.height * 4);
  // Pixel i is at byte 3*i in rgb and 4*i in bgra; red and blue trade places, and alpha is set to
  // 255 because JPEG carries none.
  for (size_t i = 0, n = size_t(out.width) * out.height; i < n; ++i) {
    out.bgra[4 * i] = rgb[3 * i + 2];
    out.bgra[4 * i + 1] = rgb[3 * i + 1];
    out.bgra[4 * i + 2] = rgb[3 * i];
    out.bgra[4 * i + 3] = 255;
  }
  return true;
}

bool ReadPng(const std::vector<uint8_t>& bytes, PictureData& out) {
  Platform platform;
  PixelsHandle h = LoadPixelsMemory(platform, bytes.data(), bytes.size());
  PixelBuffer* b = GetPixelsAddress(platform, h);
  // A null buffer means the loader could not decode the bytes.
  if (!b) return false;
  out.width = b->width;
  out.height = b->height;
  out.bgra = std::move(b->data);
  return true;
}

}  // namespace

bool ReadPictureFile(const std::filesystem::path& file, PictureData& out, std::string& error) {
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file, bytes)) {
    error = file.string() + ": cannot be read";
    return false;
  }
  // Only two signature bytes are compared; the length guard keeps those reads inside the vector.
  const bool png = bytes.size() >= 8 && bytes[0] == 0x89 && bytes[1] == 'P';
  const bool jpeg = bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8;
  if (!png && !jpeg) {
    error = file.string() + ": neither a PNG nor a JPEG file";
    return false;
  }
  if (!(png ? ReadPng(bytes, out) : ReadJpeg(bytes, out))) {
    error = file.string() + ": damaged " + (png ? "PNG" : "JPEG") +
            " picture, or larger than any game needs";
    return false;
  }
  // Applies to both decoders; the PNG path has no size check of its own here.
  if (out.width > 65535 || out.height > 65535) {
    error = file.string() + ": wider or taller than 65535 pixels";
    return false;
  }
  return true;
}

}  // namespace vesk
