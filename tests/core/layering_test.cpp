// The include order of the engine's folders. Calls go down: a folder may include headers of its
// own folder and of the layers below it, never of a layer above, so a reader follows any call by
// reading down the table. The shell (app) is on top and nothing includes it. Engine aggregates
// the plain-data state headers of every subsystem; those may include only core, the platform and
// one another, so the bottom of the engine never pulls a subsystem's operations in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>
#include "support/test_paths.h"

namespace {

namespace fs = std::filesystem;

// Bottom to top. Folders on one row are one layer (the message text and its window call each
// other) and may include each other.
const std::vector<std::vector<std::string>> kLayers = {
    {"platform"}, {"core"},       {"archive"},   {"script"},     {"startup"},        {"system"},
    {"config"},   {"sound"},      {"symbols"},   {"graphics"},   {"text", "window"}, {"choice"},
    {"devtools"}, {"play"},       {"staffroll"}, {"screenmode"}, {"dialog"},         {"battle"},
    {"saves"},    {"savescreen"}, {"backlog"},   {"flowchart"},  {"settings"},       {"extras"},
    {"menus"},    {"commands"},   {"tools"},     {"app"},
};

// The state headers Engine (core/engine.h) holds, plus the headers of their own folders they
// need for their field types.
const std::set<std::string> kStateHeaders = {
    "archive/archives.h",
    "archive/archive_format.h",
    "archive/assets.h",
    "backlog/backlog_lines.h",
    "backlog/backlog_state.h",
    "battle/battle_state.h",
    "choice/choice_state.h",
    "dialog/dialog_state.h",
    "flowchart/flow_chart_state.h",
    "extras/extras_state.h",
    "graphics/graphics_state.h",
    "graphics/sprite_state.h",
    "graphics/transitions.h",
    "graphics/picture_sequence.h",
    "graphics/scene_cells.h",
    "graphics/script_movie.h",
    "menus/menu_state.h",
    "saves/save_format.h",
    "saves/save_state.h",
    "savescreen/save_screen_state.h",
    "screenmode/screenshot_state.h",
    "script/interpreter_state.h",
    "script/command_binding.h",
    "script/variables.h",
    "settings/settings_state.h",
    "sound/sound_state.h",
    "sound/wady_stream.h",
    "sound/wady.h",
    "staffroll/roll_state.h",
    "symbols/symbol_state.h",
    "startup/engine_settings.h",
    "startup/startup_state.h",
    "startup/set_definitions.h",
    "startup/startup_log.h",
    "startup/view_definition.h",
    "system/system_definition.h",
    "system/system_messages.h",
    "text/backlog_lists.h",
    "text/font_state.h",
    "text/font_faces.h",
    "text/glyph_atlas.h",
    "text/glyph_raster.h",
    "text/message_state.h",
    "text/text_out.h",
    "window/window_state.h",
};

int LayerOf(const std::string& folder) {
  for (size_t i = 0; i < kLayers.size(); ++i) {
    for (const std::string& f : kLayers[i]) {
      if (f == folder) return static_cast<int>(i);
    }
  }
  return -1;
}

struct Include {
  std::string file;  // relative to src/
  int line = 0;
  std::string header;  // as written: "folder/name.h"
};

std::vector<Include> EngineIncludes() {
  const fs::path src = fs::path(vesk::test::SourceDir()) / "src";
  const std::regex include(R"re(^\s*#\s*include\s*"([a-z_]+)/([a-z_/]+\.h)")re");
  std::vector<Include> out;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string rel = fs::relative(entry.path(), src).generic_string();
    if (rel.find('/') == std::string::npos) continue;  // main.cpp, the process entry point
    std::ifstream in(entry.path());
    std::string text;
    int lineNo = 0;
    std::smatch m;
    while (std::getline(in, text)) {
      ++lineNo;
      if (std::regex_search(text, m, include))
        out.push_back({rel, lineNo, m[1].str() + "/" + m[2].str()});
    }
  }
  return out;
}

std::string FolderOf(const std::string& path) {
  return path.substr(0, path.find('/'));
}

TEST(Layering, EveryFolderHasItsLayer) {
  std::set<std::string> folders;
  for (const auto& entry : fs::directory_iterator(fs::path(vesk::test::SourceDir()) / "src")) {
    if (entry.is_directory()) folders.insert(entry.path().filename().string());
  }
  for (const std::string& folder : folders) {
    EXPECT_GE(LayerOf(folder), 0) << "src/" << folder << " is missing from the layer table";
  }
  EXPECT_GT(folders.size(), 10u);
}

TEST(Layering, NoIncludeGoesUp) {
  const std::vector<Include> includes = EngineIncludes();
  ASSERT_GT(includes.size(), 200u);
  for (const Include& inc : includes) {
    const std::string from = FolderOf(inc.file), to = FolderOf(inc.header);
    const int fromLayer = LayerOf(from), toLayer = LayerOf(to);
    if (fromLayer < 0 || toLayer < 0) continue;  // reported by EveryFolderHasItsLayer
    if (inc.file == "core/engine.h" && kStateHeaders.count(inc.header)) continue;
    EXPECT_LE(toLayer, fromLayer) << "src/" << inc.file << ":" << inc.line << ": includes "
                                  << inc.header << ", which is above " << from;
  }
}

TEST(Layering, StateHeadersIncludeOnlyCorePlatformAndStateHeaders) {
  for (const Include& inc : EngineIncludes()) {
    if (!kStateHeaders.count(inc.file)) continue;
    const std::string to = FolderOf(inc.header);
    const bool ok = to == "core" || to == "platform" || kStateHeaders.count(inc.header) > 0;
    EXPECT_TRUE(ok) << "src/" << inc.file << ":" << inc.line << ": the state header includes "
                    << inc.header;
  }
}

TEST(Layering, EngineHoldsOnlyStateHeaders) {
  for (const Include& inc : EngineIncludes()) {
    if (inc.file != "core/engine.h") continue;
    const std::string to = FolderOf(inc.header);
    const bool ok = to == "core" || to == "platform" || kStateHeaders.count(inc.header) > 0;
    EXPECT_TRUE(ok) << "src/core/engine.h:" << inc.line << ": " << inc.header
                    << " is not a state header of the table";
  }
}

TEST(Layering, OnlyTheSdlBackendIncludesSdl) {
  const fs::path src = fs::path(vesk::test::SourceDir()) / "src";
  const fs::path sdl = src / "platform" / "sdl";
  const std::regex include(R"(^\s*#\s*include\s*[<"]SDL)");
  int scanned = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const fs::path& file = entry.path();
    if (file.string().rfind(sdl.string(), 0) == 0) continue;
    std::ifstream in(file);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
      ++lineNo;
      EXPECT_FALSE(std::regex_search(line, include)) << file << ":" << lineNo << ": " << line;
    }
    ++scanned;
  }
  EXPECT_GT(scanned, 20);
}

}  // namespace
