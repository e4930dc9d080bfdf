// JPEG frames of picture sequences, decoded by libjpeg-turbo straight into blue-green-red-alpha.
// A damaged frame is refused whole: libjpeg's warnings (a truncated stream, bad markers) would
// otherwise give a grey-smeared picture.
#include <csetjmp>
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <cstring>

#include <jpeglib.h>

#include "graphics/picture_sequence.h"
#include "platform/picture_limits.h"

namespace vesk {

namespace {

struct JpegErrors {
  jpeg_error_mgr mgr;
  std::jmp_buf jump;
  PixelsHandle pixels = kNoHandle;  // released when the decoder gives up half-way
  char message[JMSG_LENGTH_MAX] = {};
};

void FailOnError(j_common_ptr info) {
  auto* err = reinterpret_cast<JpegErrors*>(info->err);
  info->err->format_message(info, err->message);
  std::longjmp(err->jump, 1);
}

// Warnings (level −1) mean damaged data: stop as on an error. Trace messages are ignored.
void FailOnWarning(j_common_ptr info, int level) {
  if (level < 0) FailOnError(info);
}

void Quiet(j_common_ptr) {}

// The decoder proper; libjpeg leaves through longjmp, so only plain values live here past setjmp.
bool Decode(Platform& p, jpeg_decompress_struct& info, JpegErrors& err,
            std::span<const uint8_t> bytes) {
  if (setjmp(err.jump)) return false;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (!PlausiblePictureClaim(info.image_width, info.image_height, bytes.size())) {
    std::strcpy(err.message, "picture too large for its file");
    return false;
  }
  info.out_color_space = JCS_EXT_BGRA;
  jpeg_start_decompress(&info);
  err.pixels = CreatePixels(p, int(info.output_width), int(info.output_height));
  PixelBuffer* b = GetPixelsAddress(p, err.pixels);
  if (!b || info.output_components != 4) {
    std::strcpy(err.message, "picture too large");
    return false;
  }
  const size_t stride = size_t(b->width) * 4;
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = b->data.data() + size_t(info.output_scanline) * stride;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  b->hasAlpha = false;
  return true;
}

}  // namespace

PixelsHandle DecodeJpegPixels(Platform& p, std::span<const uint8_t> bytes, std::string& error) {
  if (bytes.size() < 4) {
    error = "not a JPEG file";
    return kNoHandle;
  }
  jpeg_decompress_struct info;
  JpegErrors err;
  info.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = FailOnError;
  err.mgr.emit_message = FailOnWarning;
  err.mgr.output_message = Quiet;
  jpeg_create_decompress(&info);
  const bool ok = Decode(p, info, err, bytes);
  jpeg_destroy_decompress(&info);
  if (ok) return err.pixels;
  ReleasePixels(p, err.pixels);
  error = err.message;
  return kNoHandle;
}

}  // namespace vesk
