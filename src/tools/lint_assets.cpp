/*
 * Answers, for each asset a script names, whether the built game holds it, by opening the game
 * folder with the engine's own archive and set loading. The constructor builds an Engine, opens
 * its containers and loads the sprite and background set definitions. Each Check method
 * upper-cases the name, drops names that are not file names, and looks where that kind of asset
 * lives: images through ImageExists, effects and picture sequences as plain files in fixed
 * folders, voices in append containers or voice folders, and movies in the movie index. An empty
 * result means no warning.
 */
#include "tools/lint_assets.h"

#include <vector>

#include "archive/archives.h"
#include "archive/assets.h"
#include "core/engine.h"
#include "platform/sjis.h"
#include "platform/sjis_chars.h"
#include "startup/set_definitions.h"

namespace vesk {
namespace {

// Existence is tested by reading the whole file; the bytes are then thrown away.
bool PlatformFileExists(Engine& e, const std::string& path) {
  std::vector<uint8_t> bytes;
  return ReadPlatformFile(e, path, bytes);
}

std::string Missing(const char* what, const std::string& name) {
  return std::string(what) + " " + SjisToUtf8(name) + " is in no container or folder of the game";
}

// The name without a final extension: movies are kept under their bare names.
std::string Stem(const std::string& upper) {
  // find takes the first dot, so "OPENING.V2.MPG" becomes "OPENING". With no dot, npos keeps the
  // whole name.
  const size_t dot = upper.find('.');
  return upper.substr(0, dot);
}

}  // namespace

LintAssets::LintAssets(const std::filesystem::path& game) : e_(std::make_unique<Engine>()) {
  e_->gameDir = game;
  // Broken containers were reported when they were packed; the lint only looks names up.
  e_->reports.quiet = true;
  OpenArchives(*e_);
  LoadSetDefinitions(*e_, kSpriteSets);
  LoadSetDefinitions(*e_, kBackgroundSets);
}

LintAssets::~LintAssets() = default;

bool LintAssets::Skipped(const std::string& upper) const {
  // "-" keeps a character's previous picture, "0" stops a loop effect.
  if (upper.empty() || upper[0] == '#' || upper == "OFF" || upper == "0" || upper == "-") {
    return true;
  }
  // "S" + three colour digits, and an alpha digit for overlays: the layers draw these as colours.
  if ((upper.size() == 4 || upper.size() == 5) && upper[0] == 'S') return true;
  // A name is skipped when it contains a set prefix's name and also one of that prefix's bodies:
  // with prefix "CH" and body "SMILE", "CH01SMILE" is skipped. Empty prefix names and empty bodies
  // are passed over, since find("") would match every name.
  for (const SetPrefix& key : e_->startup.sets.prefixes) {
    if (key.name.empty() || upper.find(key.name) == std::string::npos) continue;
    for (const std::string& alternative : key.bodies) {
      if (!alternative.empty() && upper.find(alternative) != std::string::npos) return true;
    }
  }
  return false;
}

std::string LintAssets::CheckPicture(const std::string& name) {
  const std::string upper = UpperShiftJis(name);
  if (Skipped(upper) || ImageExists(*e_, upper)) return {};
  return Missing("picture", name);
}

bool LintAssets::HasEffect(const std::string& upper) {
  // A name that already holds ".MP3" is looked up as it stands, and any other name gets ".ogg"
  // added. So "DOOR" is looked for as "DOOR.ogg", while "DOOR.MP3" is looked for as itself.
  const bool mp3 = upper.find(".MP3") != std::string::npos;
  const std::string file = upper + (mp3 ? "" : ".ogg");
  // The folders are tried in this order, and the first one holding the file ends the search.
  for (const char* folder : {"vq_se3\\", "vq_se2\\", "vq_se\\"}) {
    if (PlatformFileExists(*e_, folder + file)) return true;
  }
  return false;
}

std::string LintAssets::CheckEffect(const std::string& name) {
  const std::string upper = UpperShiftJis(name);
  if (Skipped(upper) || HasEffect(upper)) return {};
  return Missing("sound effect", name);
}

std::string LintAssets::CheckVoice(const std::string& name) {
  // Only the text before the first comma names the voice, so "V001,2" is looked up as "V001".
  const std::string upper = UpperShiftJis(name.substr(0, name.find(',')));
  if (Skipped(upper)) return {};
  // The append containers are searched first for a sound entry, then each existing voice folder
  // for NAME.ogg.
  for (const ArchiveIndex& index : e_->archives.appends) {
    if (FindInIndex(index, upper, kEntrySound) >= 0) return {};
  }
  for (const PlatformContainer& c : e_->archives.voices) {
    if (c.exists && PlatformFileExists(*e_, c.folderPrefix + upper + ".ogg")) return {};
  }
  return Missing("voice", name);
}

// The engine finds the number width by trying NAME1, NAME10 ... NAME10000.
bool LintAssets::HasSequence(const std::string& upper) {
  std::string number = "1";
  // number goes 1, 10, 100, 1000, 10000 as digits goes from 1 to 5, so "OP" is tried as OP1.JPG
  // through OP10000.JPG.
  for (int digits = 1; digits <= 5; ++digits, number += "0") {
    if (PlatformFileExists(*e_, "vq_jpg\\" + upper + number + ".JPG")) return true;
  }
  return false;
}

std::string LintAssets::CheckSequence(const std::string& name) {
  std::string upper = UpperShiftJis(name);
  // A leading "!" is dropped before the lookup, and a name of only "!" becomes empty and is not
  // warned about. This check does not call Skipped.
  if (!upper.empty() && upper[0] == '!') upper.erase(0, 1);
  if (upper.empty() || HasSequence(upper)) return {};
  return Missing("picture sequence", name);
}

std::string LintAssets::CheckAnimation(const std::string& name) {
  const std::string upper = Stem(UpperShiftJis(name));
  if (upper.empty()) return {};
  // When a sequence exists, the animation is pictures and also needs the effect with the same
  // stem. Otherwise the movie index is searched for the bare stem and for the stem with .MPG and
  // .OGV.
  if (HasSequence(upper)) {
    if (HasEffect(upper)) return {};
    return "ANIM " + SjisToUtf8(upper) + " plays the sound effect " + SjisToUtf8(upper) +
           " with its pictures, and the game holds no such effect";
  }
  const ArchiveIndex& movies = e_->archives.movies;
  for (const std::string& entry : {upper, upper + ".MPG", upper + ".OGV"}) {
    if (FindInIndex(movies, entry) >= 0) return {};
  }
  return Missing("movie or picture sequence", name);
}

}  // namespace vesk
