// Gives a test's game folder a valid "_FONTSET.VSK", so starting the engine on it reads the
// glyph atlas instead of rendering it again. Each face and size is rendered once per test binary.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/sjis.h"
#include "startup/engine_settings.h"
#include "text/atlas_build.h"
#include "text/font_faces.h"
#include "text/fontset_file.h"

namespace vesk::test {

// The atlas the game's "_CONFIG.VSK" asks for (no registry font values), written into the
// folder. False when the folder has no settings file or no font is installed.
inline bool CopyCachedFontSet(const std::filesystem::path& gameDir) {
  static std::map<std::pair<std::string, int>, GlyphAtlas> rendered;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(gameDir / "_CONFIG.VSK", bytes)) return false;
  EngineSettings s;
  ParseEngineSettings(bytes.data(), bytes.size(), s);
  bool meiryo = FindInstalledFamily("Meiryo") || FindInstalledFamily(SjisToUtf8(kMeiryoFace));
  const std::string face = ChooseFaceName(s, meiryo);
  auto key = std::make_pair(face, s.baseFontSize);
  auto found = rendered.find(key);
  if (found == rendered.end()) {
    auto file = MapFaceName(face);
    if (!file) return false;
    AtlasJob job;
    job.face = *file;
    job.fontSize = s.baseFontSize;
    job.raise = face == kMeiryoFace;
    job.threads = 2;
    GlyphAtlas atlas;
    ResetAtlas(atlas, s.baseFontSize);
    std::string error;
    if (!RenderAtlas(job, atlas, error)) return false;
    found = rendered.emplace(key, std::move(atlas)).first;
  }
  std::string error;
  return WriteFontSetFile(gameDir / kFontSetFileName, found->second, face, error);
}

}  // namespace vesk::test
