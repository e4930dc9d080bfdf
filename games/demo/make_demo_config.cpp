// Writes the demo game's 4096-byte settings file: a 1280x720 window titled "vesk demo".
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

void PutText(uint8_t* file, int offset, const char* text) {
  std::memcpy(file + offset, text, std::strlen(text));
}

void PutI16(uint8_t* file, int offset, int value) {
  file[offset] = static_cast<uint8_t>(value & 0xFF);
  file[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_demo_config OUT\n");
    return 2;
  }
  static uint8_t file[4096] = {};
  PutText(file, 0, "vesk");        // product
  PutText(file, 64, "vesk demo");  // window title
  PutText(file, 128, "vesk");      // company: registry key Software\vesk
  PutText(file, 160, "demo");      // game key
  PutI16(file, 512, 1280);
  PutI16(file, 514, 720);
  file[520] = 3;  // screen-size preset 1280x720
  FILE* out = std::fopen(argv[1], "wb");
  if (!out || std::fwrite(file, 1, sizeof file, out) != sizeof file || std::fclose(out) != 0) {
    std::fprintf(stderr, "make_demo_config: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
