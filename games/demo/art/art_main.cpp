// demo_art OUT_DIR: draws every picture of the demo game into OUT_DIR as PNG files.
#include <cstdio>
#include <exception>

#include "art.h"

int main(int argc, char** argv) {
  // Exit codes: 2 for bad usage, 1 when drawing or writing throws, 0 on success.
  if (argc != 2) {
    std::fprintf(stderr, "usage: demo_art OUT_DIR\n");
    return 2;
  }
  demo_art::ArtSink sink{argv[1]};
  try {
    // Parents are created too, and an existing directory is fine.
    std::filesystem::create_directories(sink.dir);
    // Each call writes its own files in turn; a throw skips the remaining calls but keeps files
    // already written.
    demo_art::DrawBackgroundArt(sink);
    demo_art::DrawMovieArt(sink);
    demo_art::DrawChoiceArt(sink);
    demo_art::DrawWindowArt(sink);
    demo_art::DrawSceneArt(sink);
    demo_art::DrawMenuArt(sink);
    demo_art::DrawBacklogArt(sink);
    demo_art::DrawSaveArt(sink);
    demo_art::DrawSettingsArt(sink);
    demo_art::DrawChartArt(sink);
    demo_art::DrawSymbolArt(sink);
    demo_art::DrawExtrasArt(sink);
    demo_art::DrawBattleArt(sink);
    demo_art::DrawCharacterViewerArt(sink);
  } catch (const std::exception& ex) {
    std::fprintf(stderr, "demo_art: %s\n", ex.what());
    return 1;
  }
  return 0;
}
