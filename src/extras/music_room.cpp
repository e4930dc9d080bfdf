// The music room and the track buttons of ":VIEW_0": tracks played by slot, by NEXT and PREV or
// by TR_PREV and TR_NEXT (which pass over tracks whose E flag is not set yet), the stream's
// pause, play and stop, and the game's own music put back when the room is left.
#include <utility>

#include "core/engine.h"
#include "extras/viewer_internal.h"
#include "sound/sound.h"
#include "sound/sound_state.h"

namespace vesk {
namespace {

void PlayTrack(Engine& e, int track) {
  PlayMusic(e, track);
  e.viewer.track = track;
}

// The next unlocked track from the current one in `direction`, wrapping over 1 ... count; 0
// when every track is locked.
int StepTrack(const Engine& e, int direction, int count) {
  int track = e.viewer.track;
  for (int i = 0; i < count; ++i) {
    track += direction;
    if (track > count) track = 1;
    if (track < 1) track = count;
    if (!TrackLocked(e, track)) return track;
  }
  return 0;
}

void StepAndPlay(Engine& e, int direction, int count) {
  if (const int track = StepTrack(e, direction, count)) PlayTrack(e, track);
}

}  // namespace

bool TrackLocked(const Engine& e, int track) {
  if (track < 1 || track >= int(e.viewer.layout.trackLock.size())) return false;
  const int lock = e.viewer.layout.trackLock[size_t(track)];
  return lock > 0 && !TestBit(e.vars.e, lock - 1);
}

void ClickMusicRoom(Engine& e, int element) {
  const int count = e.viewer.layout.trackCount;
  if (element == kElementNext) return StepAndPlay(e, 1, count);
  if (element == kElementPrev) return StepAndPlay(e, -1, count);
  PlayTrack(e, element);
}

void ClickMusicButton(Engine& e, int element) {
  ViewerState& v = e.viewer;
  const int state = e.music.state;
  switch (element) {
    case kElementPause:
      if (state == 1) PauseForMusicRoom(e);
      if (state == 2) ResumeAfterMusicRoom(e);
      return;
    case kElementPlay:
      if (state == 0) PlayTrack(e, v.track != 0 ? v.track : 1);
      if (state == 1) PlayMusic(e, 0);
      if (state == 2) ResumeAfterMusicRoom(e);
      return;
    case kElementStop:
      return PlayMusic(e, 0);
    case kElementTrackPrev:
    case kElementTrackNext:
      if (v.layout.type == kPageMusicRoom) return;
      return StepAndPlay(e, element == kElementTrackNext ? 1 : -1,
                         int(v.layout.trackPictures.size()));
    default:
      return;
  }
}

void RememberGameMusic(Engine& e) {
  e.viewer.gameMusic = e.vars.scene[kCellRequestedMusic];
}

void RestoreGameMusic(Engine& e) {
  const int music = std::exchange(e.viewer.gameMusic, 0);
  if (music == 0) return;
  PlayMusic(e, 0);
  e.vars.scene[kCellRequestedMusic] = music;
  ResumeAfterMusicRoom(e);
}

}  // namespace vesk
