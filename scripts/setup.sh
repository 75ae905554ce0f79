#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, test and run; only those that are missing.
# Usage: scripts/setup.sh [--web]   (--web: also the browser build and its test, scripts/web/)
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libbox2d-dev nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
  vorbis-tools
  clang-14 libclang-rt-14-dev
)
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten chromium dpkg-dev ninja-build python3-fonttools)
  # playwright-core wants node 20, newer than bookworm's own: a node already there is kept.
  command -v node >/dev/null || packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "setup: installing ${missing[*]}"
sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then
  sudo_cmd=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
