// ANIM and the full-screen movie it plays: lookup (game folder, "vq_anim" folder, then a copy out
// of "vq_anim.vsk"), start, drawing over the game screen, the end by itself or by a click, and
// the deletion of the temporary copy however the movie ends.
#include "graphics/script_movie.h"

#include <string>

#include "archive/assets.h"
#include "core/engine.h"
#include "graphics/picture_sequence.h"
#include "platform/files.h"
#include "script/report_script_error.h"
#include "sound/sound.h"

namespace vesk {
namespace fs = std::filesystem;

namespace {

// " がない" (is missing)
constexpr char kMissing[] = " \x82\xaa\x82\xc8\x82\xa2";

// The container's entries are named without extension ("OP" for OP.mpg).
fs::path FindMovie(Engine& e, const std::string& file) {
  if (auto found = ResolveGamePath(e.gameDir, file)) return *found;
  if (auto found = ResolveGamePath(e.gameDir, "vq_anim\\" + file)) return *found;
  return ExtractMovie(e, file.substr(0, file.find('.')));
}

void ReportProblems(Engine& e) {
  const std::string problems = MovieProblems(e.platform);
  if (!problems.empty()) Report(e, "movie: " + problems);
}

// Frees the movie and its temporary copy and lets the script go on.
void FreeMovie(Engine& e) {
  ScriptMovie& m = e.effects.movie;
  ReportProblems(e);
  MovieRelease(e.platform);
  DeleteExtractedMovie(e);
  m = ScriptMovie{};
  e.game.moviePlaying = 0;
}

void DrawOverScreen(Engine& e, ImageHandle image) {
  const int ox = e.sys.pictureOffsetX;
  const int oy = e.sys.pictureOffsetY;
  SetBlendMode(e.platform, BlendMode::kNone, 255);
  DrawImageStretched(e.platform, ox, oy, ox + e.sys.screenWidth, oy + e.sys.screenHeight, image,
                     false);
}

}  // namespace

int ScriptMovieVolume(const Engine& e) {
  const auto& g = e.vars.settings;
  const int level = (g[kSettingMasterLevel] * g[kSettingEffectLevel]) >> 11;
  return level == 0 ? 0 : level * 120 + 6280;
}

bool StartScriptMovie(Engine& e, std::string_view name) {
  std::string file(name);
  if (file.find('.') == std::string::npos) file += ".ogv";
  const fs::path path = FindMovie(e, file);
  if (path.empty()) {
    ReportScriptError(e, ScriptErrorKind::kRun, "ANIM:" + file + kMissing);
    return false;
  }
  SetMovieVolume(e.platform, ScriptMovieVolume(e));
  std::string error;
  if (!MoviePlay(e.platform, path, error)) {
    Report(e, path.string() + ": movie skipped: " + error);
    DeleteExtractedMovie(e);
    return false;
  }
  e.effects.movie = ScriptMovie{true, false};
  e.game.effectBusy = 1;
  e.game.moviePlaying = 1;
  return true;
}

void PlayAnimation(Engine& e, std::string_view name) {
  FadeOutVoice(e);
  StopEffectNow(e);
  switch (e.vars.settings[kSettingMovieType]) {
    case 0:
      if (StartFullScreenSequence(e, name) && e.sound.soundEnabled) {
        PlayEffect(e, name.substr(0, name.find('.')));
      }
      break;
    case 2:
      StartScriptMovie(e, name);
      break;
    default:  // 1 (and the settings screen's fourth choice): no animation at all
      break;
  }
}

bool DrawFullScreenAnimation(Engine& e) {
  ScriptMovie& m = e.effects.movie;
  if (m.open && !m.finished) {
    if (MovieIsPlaying(e.platform)) {
      DrawOverScreen(e, MovieImage(e.platform));
      return true;
    }
    MoviePause(e.platform);
    m.finished = true;
    e.game.effectBusy = 0;
  }
  return DrawFullScreenSequence(e);
}

void FinishMovie(Engine& e) {
  if (e.effects.movie.finished) FreeMovie(e);
}

void EndScriptPicture(Engine& e) {
  if (!e.effects.movie.open) return;
  FreeMovie(e);
  e.game.effectBusy = 0;
}

void CloseScriptMovie(Engine& e) {
  if (e.effects.movie.open) FreeMovie(e);
  DeleteExtractedMovie(e);
}

}  // namespace vesk
