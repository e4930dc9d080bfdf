// JPEG frames for the demo's picture sequences, written with libjpeg.
#include <cstdio>  // jpeglib.h needs FILE and size_t declared first
#include <stdexcept>
#include <vector>

#include <jpeglib.h>

#include "art_scenes.h"

namespace demo_art {

void SaveJpeg(const std::filesystem::path& file, const vesk::Image& img, int quality) {
  FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error(file.string() + ": cannot write");
  // The default error manager from jpeg_std_error reports libjpeg failures by printing and exiting
  // the process, so only the open and close checks here can throw.
  jpeg_compress_struct info;
  jpeg_error_mgr errors;
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  jpeg_stdio_dest(&info, out);
  info.image_width = JDIMENSION(img.width);
  info.image_height = JDIMENSION(img.height);
  // Three components: the alpha byte of each pixel is dropped.
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, quality, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<uint8_t> row(size_t(img.width) * 3);
  while (info.next_scanline < info.image_height) {
    // The image is BGRA, four bytes per pixel, so row y starts at y * width * 4;
    // jpeg_write_scanlines advances next_scanline.
    const uint8_t* src = &img.bgra[size_t(info.next_scanline) * size_t(img.width) * 4];
    for (int x = 0; x < img.width; ++x) {
      // Bytes reorder into RGB: a pixel stored as B,G,R,A = 10,20,30,255 becomes 30,20,10.
      row[size_t(x) * 3] = src[x * 4 + 2];
      row[size_t(x) * 3 + 1] = src[x * 4 + 1];
      row[size_t(x) * 3 + 2] = src[x * 4];
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  // The error flag is read before fclose, since the stream cannot be queried afterwards.
  const bool failed = std::ferror(out) != 0;
  if (std::fclose(out) != 0 || failed) throw std::runtime_error(file.string() + ": write failed");
}

}  // namespace demo_art
