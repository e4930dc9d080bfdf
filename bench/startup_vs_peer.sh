#!/usr/bin/env bash
# Start-up against a peer engine, as whole processes in a real window under Xvfb: vesk starting
# the `vesk new` template game to its first shown frame and exiting, beside ONScripter (a
# different engine for a different script language, from Debian) showing a background of the
# same size and one line of text and ending. Both games are generated here. Prints hyperfine's
# table (with vesk's headless start beside them), the medians and each program's peak resident
# memory.
#
# Usage: bench/startup_vs_peer.sh [BUILD_DIR]   (make bench runs it)
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
vesk="$build/vesk"
peer=/usr/games/onscripter

install_peer() {
  [ -x "$peer" ] && command -v hyperfine >/dev/null && command -v Xvfb >/dev/null && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo -n"
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
    onscripter hyperfine xvfb xauth >/dev/null 2>&1 || true
  [ -x "$peer" ] && command -v hyperfine >/dev/null && command -v Xvfb >/dev/null
}
if ! install_peer; then
  echo "startup_vs_peer: skipped: onscripter, hyperfine or Xvfb is missing and could not be installed"
  exit 0
fi

work=$(mktemp -d)
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# vesk: the template game, built, its font set made by one warm-up run.
"$vesk" new "$work/tmpl" >/dev/null
"$vesk" build "$work/tmpl" -o "$work/game" >/dev/null
"$vesk" play --headless --frames 1 "$work/game" >/dev/null 2>&1

# The peer: a background of the template's screen size and one Japanese line, shown at once.
read -r width height < <(python3 - "$work/game" <<'PY'
import struct, sys
with open(sys.argv[1] + "/_CONFIG.VSK", "rb") as f:
    data = f.read()
w, h = struct.unpack_from("<hh", data, 512)
print(w, h)
PY
)
mkdir -p "$work/peer"
python3 - "$work/peer" "$width" "$height" <<'PY'
import struct, sys
out, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
row = bytearray()
for x in range(w):
    row += bytes(((x * 255) // w, 120, 200))
row += b"\0" * ((4 - len(row) % 4) % 4)
pixels = bytes(row) * h
header = b"BM" + struct.pack("<IHHI", 54 + len(pixels), 0, 0, 54)
header += struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
open(out + "/bg.bmp", "wb").write(header + pixels)
script = ";$V2000G200S%d,%dL10000\n*define\ngame\n*start\n!s0\nbg \"bg.bmp\",1\n" % (w, h)
script += "こんにちは。これは起動の速さを比べるための一行です。\nend\n"
open(out + "/0.txt", "wb").write(script.encode("cp932"))
PY
cp "$(fc-match -f '%{file}' 'IPAGothic')" "$work/peer/default.ttf"

# Xvfb picks a free display and names it once it accepts clients.
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
display=:$(cat "$work/display")
export DISPLAY=$display

# Both run in the same small environment: ONScripter fails to open its display when the
# environment holds hyperfine's padding variable.
clean_env="env -i DISPLAY=$DISPLAY HOME=$HOME PATH=/usr/bin:/bin"
[ -n "${XDG_RUNTIME_DIR:-}" ] && clean_env="$clean_env XDG_RUNTIME_DIR=$XDG_RUNTIME_DIR"
run_vesk="$clean_env $vesk play --frames 1 $work/game"
run_headless="$clean_env $vesk play --headless --frames 1 $work/game"
run_peer="cd $work/peer && $clean_env $peer -r ."
# ONScripter now and then fails to open the virtual display at start (exit 255): hyperfine goes
# on (-i) and the number of failed runs is printed beside each median.
hyperfine -i --warmup 3 --runs "${STARTUP_RUNS:-30}" --export-json "$work/times.json" \
  -n vesk "$run_vesk" -n onscripter "$run_peer" -n "vesk --headless" "$run_headless"
python3 - "$work/times.json" <<'PY'
import json, sys
for r in json.load(open(sys.argv[1]))["results"]:
    failed = sum(1 for code in r["exit_codes"] if code != 0)
    times = sorted(r["times"])
    print("%-16s median %.3f s, %d of %d runs failed" % (r["command"], times[len(times) // 2], failed, len(times)))
PY

peak() {
  python3 -c 'import resource, subprocess, sys
subprocess.run(sys.argv[1], shell=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss // 1024)' "$1"
}
echo "peak resident memory: vesk $(peak "$run_vesk") MiB, onscripter $(peak "$run_peer") MiB," \
  "vesk --headless $(peak "$run_headless") MiB"
