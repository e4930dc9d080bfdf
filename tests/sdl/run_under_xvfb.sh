#!/bin/sh
# Runs a program on a fresh virtual X display (24-bit colour, kept alive between the windows of
# the tests: no server reset when the last one closes) with SDL on X11. Exits 77, which the
# test runner counts as skipped, when the virtual display or the input tools are not installed.
for tool in xvfb-run xdotool xwd xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
SDL_VIDEODRIVER=x11 exec xvfb-run -a -s "-screen 0 1280x1024x24 -nolisten tcp -noreset" "$@"
