// The source tree of a new game (`vesk new`): settings text, definition and start scripts, the
// script order list and placeholder pictures, laid out the way `vesk build` reads a game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace vesk {

struct TemplateFile {
  std::string path;  // relative to the game's source folder, '/' separated
  std::string text;  // written byte for byte (scripts are UTF-8 with a byte-order mark)
};

// The text files of a new game. `gameKey` names its registry section and window title; it must
// be what GameKeyFromFolderName gives.
std::vector<TemplateFile> TemplateTextFiles(const std::string& gameKey);

// A registry section name from a folder name: ASCII letters, digits, '-' and '_' kept, other
// characters dropped, at most 31 characters; "game" when nothing is left. A name with letters
// beyond ASCII (Japanese) gets "-" and eight hex digits of a hash of the whole name, so two such
// games do not share their settings.
std::string GameKeyFromFolderName(const std::string& folderName);

// Writes the whole tree into `dir`, creating it. Refuses (false with a message, nothing
// written) when `dir` exists and is not an empty folder. `written` lists the files made.
bool WriteGameTemplate(const std::filesystem::path& dir, std::vector<std::string>& written,
                       std::string& error);

}  // namespace vesk
