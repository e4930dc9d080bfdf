#!/bin/sh
# The real window and the headless run show the same picture for the same frames and input:
# runs the demo game for a few frames both ways, with a scripted click and key, and compares the
# screenshots byte for byte. Exits 77 (skipped) without a virtual X display.
set -eu
vesk=$1
game=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "skipped: xvfb-run is not installed"
  exit 77
fi
export XDG_CONFIG_HOME="$work/config"
cat > "$work/input.txt" <<'INPUT'
2 move 300 200
3 click left
5 key SPACE
INPUT
"$vesk" play --headless --frames 10 --input "$work/input.txt" \
  --screenshot "8:$work/headless.png" --dump-state "$work/headless.json" "$game"
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" \
  "$vesk" play --frames 10 --input "$work/input.txt" \
  --screenshot "8:$work/window.png" --dump-state "$work/window.json" "$game"
cmp "$work/headless.png" "$work/window.png"
grep -q '"frameCount": 10' "$work/window.json"
grep -v frameCounter "$work/headless.json" > "$work/h.json"
grep -v frameCounter "$work/window.json" > "$work/w.json"
cmp "$work/h.json" "$work/w.json"
echo "window and headless pictures match"
