// ANIM: the script's full-screen animation, a picture sequence or a movie by the player's movie
// setting (G52), and the movie's life from its lookup to the deletion of its temporary copy.
#pragma once

#include <filesystem>
#include <string_view>

namespace vesk {

struct Engine;

constexpr int kSettingMovieType = 52;  // G52: 0 frame sequence, 1 none, 2 movie
constexpr int kSettingMasterLevel = 90;
constexpr int kSettingEffectLevel = 93;

struct ScriptMovie {
  bool open = false;      // started by ANIM and not yet freed
  bool finished = false;  // ended by itself; the composer frees it at the end of the frame
};

// The ANIM command: stops the voice and the one-shot effect, then plays `name` the way G52 says.
void PlayAnimation(Engine& e, std::string_view name);

// Movie form: `name` (".ogv" added when it has no extension) from the game folder, the folder
// "vq_anim" or the container "vq_anim.vsk". False when it is missing (reported as a script
// error) or cannot be played (reported); the script then goes on at once.
bool StartScriptMovie(Engine& e, std::string_view name);

// The movie's level on the media kit's 0-10000 scale from the master and effect levels.
int ScriptMovieVolume(const Engine& e);

// Composer step 2: the movie or the sequence over the whole game screen; true when drawn (the
// composer then draws nothing else). A movie that has ended releases the script here.
bool DrawFullScreenAnimation(Engine& e);
// Composer step 8: frees a movie that ended by itself and deletes its temporary copy.
void FinishMovie(Engine& e);
// A click (unless S28 forbids it): stops a running movie and frees it.
void EndScriptPicture(Engine& e);
// The engine stops: the movie is closed and its temporary copy deleted.
void CloseScriptMovie(Engine& e);

}  // namespace vesk
