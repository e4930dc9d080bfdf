// Whether a folder lies on an optical disc (a CD-ROM or DVD file system), for the player's CD
// folder setting that may hold the movie container.
#pragma once

#include <filesystem>

namespace vesk {

// True when `folder` exists and its file system is ISO 9660 or UDF.
bool IsOpticalDiscFolder(const std::filesystem::path& folder);

}  // namespace vesk
