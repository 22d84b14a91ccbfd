#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need.
# Idempotent: installed packages are skipped; apt-get update runs once, only when something is missing.
set -euo pipefail

PACKAGES=(
  build-essential cmake ninja-build pkg-config git
  # window, input, renderer; text; images; audio
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  # the window's software drawing (compositing, scaling)
  libpixman-1-dev
  # video clips, and the encoder for the bundled clips
  libavformat-dev libavcodec-dev libswscale-dev libswresample-dev ffmpeg
  # fonts and their lookup
  libfontconfig-dev fonts-noto-cjk fonts-noto-cjk-extra fonts-noto-core fonts-roboto fonts-open-sans
  # line breaking, JSON, crypto, HTTP client and server
  libicu-dev nlohmann-json3-dev libssl-dev libcurl4-openssl-dev libcpp-httplib-dev
  # save server storage
  libsqlite3-dev libpqxx-dev postgresql
  # save server HTTP layer (Boost.Beast)
  libboost-dev
  # tests and benchmarks
  googletest libgtest-dev libbenchmark-dev
  # headless window tests and measurements (xdotool taps the window)
  xvfb xauth libgl1-mesa-dri libegl-mesa0 xdotool
  # sound generation for the bundled content
  sox
  # read-aloud: speech synthesis and its voices
  libespeak-ng-dev espeak-ng-data
  # fuzzing (clang with libFuzzer)
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: all ${#PACKAGES[@]} packages are installed"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "setup: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
