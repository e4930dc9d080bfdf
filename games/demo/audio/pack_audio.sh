#!/bin/sh
# pack_audio.sh VESK AUDIO_DIR GAME_DIR: codes the demo's music WAVs as WADY with their loop
# points and packs them into the game's music container. Voices and effects are packed by
# `vesk build` with the scripts (games/demo/CMakeLists.txt).
set -eu
vesk=$1
audio=$2
game=$3
for wav in "$audio"/bgm/*.wav; do
  track=${wav%.wav}
  # NAME.loop holds the encoder's loop options, written by demo_audio.
  "$vesk" wady encode "$wav" -o "$track" $(cat "$track.loop") >/dev/null
done
"$vesk" pack --family music -o "$game/vq_bgm.vsk" "$audio"/bgm/M[0-9][0-9]
