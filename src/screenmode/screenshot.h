// F12: the game picture, without the bars of a wider screen, as a PNG in the player's pictures
// folder under vesk/GAME-KEY/, with a line over the picture saying where it went.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vesk {

struct Engine;

// Asks for the picture of the next composed frame.
void RequestScreenshot(Engine& e);

// Called by the frame's composition after the game picture and before anything drawn over it:
// writes the requested picture and starts the notice.
void TakeRequestedScreenshot(Engine& e);

// Draws the notice while it lasts.
void DrawScreenshotNotice(Engine& e);

// The game key as one safe folder name: separators, control characters and the names "." and
// ".." cannot leave the pictures folder.
std::string ScreenshotFolderName(std::string_view sjisGameKey);

// Writes the game picture into a new timestamped file of `folder` (created as needed); false
// with `error` set on failure.
bool SaveScreenshot(Engine& e, const std::filesystem::path& folder, std::filesystem::path& written,
                    std::string& error);

}  // namespace vesk
