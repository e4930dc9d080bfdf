#!/usr/bin/env bash
# Installs the Debian packages the build and the tests use; skips what is already present.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev            # window, input, audio device, timing
  libpng-dev zlib1g-dev  # PNG pictures
  libjpeg62-turbo-dev    # JPEG picture sequences
  libvorbis-dev libmpg123-dev  # Ogg Vorbis and MP3 sounds (vorbisenc: test audio)
  libmp3lame-dev         # MP3 encoding: the demo's MP3 effect and the MP3 decoding tests
  libsoundtouch-dev      # voice time compression with the pitch kept
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev libavutil-dev  # movies
  libfreetype-dev libfontconfig-dev
  fonts-ipafont-gothic   # Japanese faces: menu strip, message boxes and the glyph atlas
  fonts-ipafont-mincho
  libgtest-dev libgmock-dev libbenchmark-dev
  libpixman-1-dev        # the composition benchmark's peer
  xvfb xauth             # the real-window smoke test
  xdotool x11-apps x11-utils  # real-window test: injected input, window pictures, properties
  clang-format
  clang                  # the sanitizer build and its libFuzzer targets (fuzz/)
  ccache                 # compiler cache: rebuilds after branch switches and in fresh clones
  adwaita-icon-theme desktop-base  # real PNG art for picture round trips and benchmarks
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: everything present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq || true
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
