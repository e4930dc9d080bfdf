// What the build lint asks of a built game folder: does it hold the picture, sound, voice,
// movie or picture sequence a script names? The answers come from the engine's own lookup
// (containers and plain folders opened as a run opens them), so the lint and a run agree.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace vesk {

struct Engine;

class LintAssets {
 public:
  explicit LintAssets(const std::filesystem::path& game);
  ~LintAssets();

  // Each gives the warning text for a literal name the game does not hold, else empty. Names
  // that are not file names are never warned about: "#" set names, "S" + colour, "OFF", "-",
  // "0", empty names, and names a variant selection of the sprite sets may still change.
  std::string CheckPicture(const std::string& name);
  std::string CheckEffect(const std::string& name);
  std::string CheckVoice(const std::string& name);
  std::string CheckSequence(const std::string& name);
  // ANIM: a picture sequence or a movie, and the effect of the same name a sequence plays.
  std::string CheckAnimation(const std::string& name);

 private:
  bool Skipped(const std::string& upper) const;
  bool HasEffect(const std::string& upper);
  bool HasSequence(const std::string& upper);

  std::unique_ptr<Engine> e_;
};

}  // namespace vesk
