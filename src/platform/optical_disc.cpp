/*
 * Asks statfs for the folder's file system type and compares it with the two constants; an empty
 * path or a failing statfs, such as for a missing folder, gives false.
 */
#include "platform/optical_disc.h"

#include <sys/vfs.h>

namespace vesk {
namespace {

constexpr long kIso9660Magic = 0x9660;
constexpr long kUdfMagic = 0x15013346;

}  // namespace

bool IsOpticalDiscFolder(const std::filesystem::path& folder) {
  if (folder.empty()) return false;
  struct statfs info {};
  if (statfs(folder.c_str(), &info) != 0) return false;
  const long type = static_cast<long>(info.f_type);
  return type == kIso9660Magic || type == kUdfMagic;
}

}  // namespace vesk
