/*
 * Test helpers that drive and inspect an X display from outside. Run starts a shell command
 * through popen and gathers its standard output and exit status. The other functions build on Run,
 * calling xdotool, xprop and xwd and parsing their text or binary output. DecodeXwd turns a 32-bit
 * xwd dump into RGB pixels, and CaptureWindow feeds xwd's output straight into it.
 */
#include "x_tools.h"

#include <sys/wait.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <sstream>
#include <thread>

namespace vesk::xtest {
namespace {

// Assembles four bytes most significant first, which is how the xwd header fields are read below;
// the caller must ensure at + 3 lies inside d.
uint32_t BigEndian32(const std::string& d, size_t at) {
  return (static_cast<uint32_t>(static_cast<uint8_t>(d[at])) << 24) |
         (static_cast<uint32_t>(static_cast<uint8_t>(d[at + 1])) << 16) |
         (static_cast<uint32_t>(static_cast<uint8_t>(d[at + 2])) << 8) |
         static_cast<uint32_t>(static_cast<uint8_t>(d[at + 3]));
}

// Shifts the masked bits down to the mask's lowest set bit: value 0x00AB1234 with mask 0x00FF0000
// gives shift 16 and 0xAB. An empty mask returns 0 early, since the loop would otherwise never
// find a set bit.
int Channel(uint32_t value, uint32_t mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  return static_cast<int>((value & mask) >> shift);
}

}  // namespace

std::string Run(const std::string& command, int* status) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    if (status != nullptr) *status = -1;
    return out;
  }
  std::array<char, 65536> buffer;
  size_t n = 0;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) out.append(buffer.data(), n);
  const int rc = pclose(pipe);
  // Reports -1 when the child did not exit normally, for example when a signal killed it, and also
  // when popen failed above.
  if (status != nullptr) *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  return out;
}

std::string FindWindow(const std::string& utf8Title) {
  // The UTF-8 title property is the one window managers show; WM_NAME may be in another encoding.
  const std::string wanted = "_NET_WM_NAME(UTF8_STRING) = \"" + utf8Title + "\"";
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < end) {
    // Lists every visible window and checks each one's title with xprop, polling every 50 ms until
    // the five seconds run out; an empty string means none matched.
    std::istringstream ids(Run("xdotool search --onlyvisible --name . 2>/dev/null"));
    for (std::string id; std::getline(ids, id);) {
      if (Run("xprop -id " + id + " _NET_WM_NAME").find(wanted) != std::string::npos) return id;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return std::string();
}

bool WindowSize(const std::string& windowId, int& width, int& height) {
  const std::string out = Run("xdotool getwindowgeometry " + windowId);
  const size_t at = out.find("Geometry: ");
  return at != std::string::npos &&
         std::sscanf(out.c_str() + at, "Geometry: %dx%d", &width, &height) == 2;
}

bool PointerInWindow(const std::string& windowId, int& x, int& y) {
  const std::string geometry = Run("xdotool getwindowgeometry " + windowId);
  const std::string pointer = Run("xdotool getmouselocation");
  const size_t at = geometry.find("Position: ");
  int wx = 0, wy = 0, sx = 0, sy = 0;
  if (at == std::string::npos ||
      std::sscanf(geometry.c_str() + at, "Position: %d,%d", &wx, &wy) != 2 ||
      std::sscanf(pointer.c_str(), "x:%d y:%d", &sx, &sy) != 2) {
    return false;
  }
  // Turns the pointer's screen position into one relative to the window's top-left corner as
  // xdotool reports it.
  x = sx - wx;
  y = sy - wy;
  return true;
}

bool DecodeXwd(const std::string& d, WindowPicture& out, std::string& error) {
  if (d.size() < 100) {
    error = "xwd output too short";
    return false;
  }
  const uint32_t headerSize = BigEndian32(d, 0);
  const uint32_t width = BigEndian32(d, 16);
  const uint32_t height = BigEndian32(d, 20);
  const uint32_t byteOrder = BigEndian32(d, 28);
  const uint32_t bitsPerPixel = BigEndian32(d, 44);
  const uint32_t bytesPerLine = BigEndian32(d, 48);
  const uint32_t masks[3] = {BigEndian32(d, 56), BigEndian32(d, 60), BigEndian32(d, 64)};
  const uint32_t colours = BigEndian32(d, 76);
  // Pixel data follows the header and the colour map, which takes 12 bytes per entry; the sum is
  // 64-bit so it cannot wrap.
  const uint64_t start = static_cast<uint64_t>(headerSize) + 12ull * colours;
  // The 8192 limit keeps width * 4 far from overflow, and the last test rejects dumps whose rows
  // run past the end of d.
  if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 8192 || height > 8192 ||
      bytesPerLine < width * 4 || start + static_cast<uint64_t>(bytesPerLine) * height > d.size()) {
    error = "unsupported xwd picture";
    return false;
  }
  out.width = static_cast<int>(width);
  out.height = static_cast<int>(height);
  out.pixels.clear();
  for (uint32_t y = 0; y < height; ++y) {
    for (uint32_t x = 0; x < width; ++x) {
      const size_t at = start + static_cast<size_t>(y) * bytesPerLine + x * 4;
      uint32_t v = 0;
      for (int i = 0; i < 4; ++i) {
        const uint32_t byte = static_cast<uint8_t>(d[at + i]);
        v |=
            byteOrder == 0 ? byte << (8 * i) : byte << (8 * (3 - i));  // 0: least significant first
      }
      // The three masks are taken in header order as red, green and blue.
      out.pixels.push_back({Channel(v, masks[0]), Channel(v, masks[1]), Channel(v, masks[2])});
    }
  }
  return true;
}

bool CaptureWindow(const std::string& windowId, WindowPicture& out, std::string& error) {
  int status = 0;
  const std::string data = Run("xwd -silent -id " + windowId, &status);
  if (status != 0) {
    error = "xwd failed";
    return false;
  }
  return DecodeXwd(data, out, error);
}

bool Xdotool(const std::string& arguments) {
  int status = 0;
  // Error output is merged into the captured output so it stays off the test log; only the exit
  // status counts.
  Run("xdotool " + arguments + " 2>&1", &status);
  return status == 0;
}

}  // namespace vesk::xtest
