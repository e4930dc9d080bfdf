// The sound operations the rest of the engine calls: voices, background voices, music, effects,
// system sounds, looping effects with fades and cross-fades, multi slots, the per-frame update
// and the reactions to settings changes. Script commands reach them through the command table.
#pragma once

#include <string_view>

namespace vesk {

struct Engine;

// Start-up: empties every channel, points the platform's sound reader at the game's folders and
// containers, and makes the music stream. Returns SoundReady: false means no music will play
// (voices and effects still do).
bool InitSound(Engine& e);
// The first run without saved settings: each group of levels (classic, character voices, knobs)
// that is all zero takes its defaults. Called once "_system" is read, because the knob defaults
// ("VOL_SET") and the voice filters' levels come from there.
void FillFirstRunLevels(Engine& e);

// File lookup. LoadVoice sets voiceSuppressed when a voice is skipped by SkipSecondVoiceArchive.
int LoadVoice(Engine& e, std::string_view name);
int LoadEffect(Engine& e, std::string_view name);

// 0 played, 1 skipped or cut off, -1 missing.
int PlayVoice(Engine& e, std::string_view name);
void FadeOutVoice(Engine& e);
bool IsVoicePlaying(Engine& e);
bool IsEffectPlaying(Engine& e);
void StopEffectNow(Engine& e);
void FadeOutEffect(Engine& e);
void PlayBackgroundVoices(Engine& e, std::string_view text);
void PlayMusic(Engine& e, int number);
void FadeOutMusic(Engine& e, int step);
void PlayEffect(Engine& e, std::string_view name);
void PlaySystemEffect(Engine& e, int number);
void PlayLoopEffect(Engine& e, std::string_view name, int channel);
void FadeInLoopEffect(Engine& e, std::string_view name, int channel, int time);
void FadeOutLoopEffect(Engine& e, int channel, int time);
void CrossFadeLoopEffect(Engine& e, std::string_view name, int time);
void StopLoopEffect(Engine& e, int channel);
void PlayMulti(Engine& e, std::string_view name);
void ApplyVolumes(Engine& e);
void ApplyMuteChanges(Engine& e);
void PauseForMusicRoom(Engine& e);
void ResumeAfterMusicRoom(Engine& e);
void UpdateSound(Engine& e);

// Stops a sound with a short fade from `level` (before master scaling), then frees it.
void FadeAndFree(Engine& e, int handle, int level);
// Stops voice, effects, loop channels and music, and sets the music level back to full (the
// title return and the end of a recollection).
void StopPlaySounds(Engine& e);
// Frees the extracted sound file the music channel played from.
void FreeAuxiliarySound(Engine& e);
// Restarts what a loaded game or closed screen expects: music, loop channel 0, background voices.
void ResumeSound(Engine& e);

}  // namespace vesk
