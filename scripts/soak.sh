#!/bin/sh
# A soak run: the game in GAME_DIR played by the random player for FRAMES frames, on a copy of the
# game and a registry folder of its own, so saves and settings of other runs play no part.
# Fails on a non-zero exit (an engine error, a leak the engine's watch saw, a crash) and on any
# sanitizer report in the output. The engine's figures are printed at the end.
# usage: soak.sh VESK GAME_DIR FRAMES SEED
set -u
vesk=$1 game=$2 frames=$3 seed=$4
work=$(mktemp -d "${TMPDIR:-/tmp}/vesk-soak-XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
cp -r "$game" "$work/game" && rm -rf "$work/game/save"
mkdir -p "$work/config"
start=$(date +%s)
XDG_CONFIG_HOME="$work/config" "$vesk" play --headless --frames "$frames" --random-input "$seed" \
  --dump-state "$work/state.json" "$work/game" >"$work/out.txt" 2>&1
status=$?
seconds=$(( $(date +%s) - start ))
grep -v '^vesk: script: ' "$work/out.txt" | tail -n 20
echo "soak: exit status $status after $seconds s; $(grep -c '^vesk: script: ' "$work/out.txt") script reports"
if grep -q -E '^(==[0-9]+==ERROR|SUMMARY: [A-Za-z]+Sanitizer)|runtime error:' "$work/out.txt"; then
  echo "soak: a sanitizer reported a fault (above)"
  exit 1
fi
[ "$status" -eq 0 ] || { echo "soak: failed"; exit 1; }
grep -q "\"frameCount\": $frames," "$work/state.json" || { echo "soak: the run ended early"; exit 1; }
echo "soak: passed"
