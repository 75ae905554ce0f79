#!/usr/bin/env bash
# Sets up, builds and starts the game. Extra arguments go to the game (see README).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
exec ./build/release/app/kestrow --assets "$PWD/assets" "$@"
