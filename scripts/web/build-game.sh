#!/usr/bin/env bash
# Builds the game for the browser against the cached web prefix (scripts/web/build-deps.sh) and
# puts the page into build/web/: index.html (web/shell.html with the script tag filled in),
# kestrow.js, kestrow.wasm and kestrow.data (assets/, preloaded at /assets).
#
# Usage: scripts/web/build-game.sh [output dir]
# Environment:
#   KESTROW_WEB_BUILD  the CMake build folder (default build/web-cmake); kept between runs, so an
#                      unchanged tree rebuilds in seconds
#   JOBS               parallel compile jobs (default: nproc)
set -euo pipefail

log() { printf 'build-game: %s\n' "$*" >&2; }

repo="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$repo/build/web}"
work="${KESTROW_WEB_BUILD:-$repo/build/web-cmake}"
jobs="${JOBS:-$(nproc)}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

prefix="$(bash "$repo/scripts/web/build-deps.sh")"

# A new prefix (new Debian sources or flags) means other libraries: CMake's cached package
# locations would still name the old ones, so start the build folder afresh.
if [ -f "$work/CMakeCache.txt" ] && [ "$(cat "$work/.kestrow-prefix" 2>/dev/null)" != "$prefix" ]; then
  log "the web prefix changed: configuring $work afresh"
  rm -rf "$work"
fi
generator=()
if [ ! -f "$work/CMakeCache.txt" ] && command -v ninja >/dev/null; then generator=(-G Ninja); fi

# The page's copy of the content: assets/ as it is, but the fonts cut down to the glyphs the game
# can show (subset-fonts.py), the sprites no content names left out and the rest without their
# layout (slim-sprites.py) and the JSON without its layout whitespace (minify-json.py). Copies
# keep their times, so an unchanged tree does not relink.
stage="$work/web-assets"
mkdir -p "$work" "$stage/fonts"
find "$stage" -mindepth 1 -maxdepth 1 ! -name fonts -exec rm -rf {} +
for entry in "$repo"/assets/*; do
  [ "$(basename "$entry")" = fonts ] || cp -a "$entry" "$stage/"
done
for font in "$stage"/fonts/*; do
  [ -e "$font" ] && [ ! -e "$repo/assets/fonts/$(basename "$font")" ] && rm -rf "$font"
done
find "$repo/assets/fonts" -maxdepth 1 -type f ! -name '*.ttf' -exec cp -a {} "$stage/fonts/" \;
/usr/bin/python3 "$repo/scripts/web/subset-fonts.py" "$repo/assets" "$stage/fonts" \
  || { log "error: cannot cut the fonts down (python3-fonttools: bash scripts/setup.sh --web)"; exit 1; }
/usr/bin/python3 "$repo/scripts/web/slim-sprites.py" "$stage" "$repo/engine" "$repo/game" "$repo/app"
/usr/bin/python3 "$repo/scripts/web/minify-json.py" "$stage"

emcmake cmake -S "$repo" -B "$work" "${generator[@]}" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix" \
  -DKESTROW_BUILD_TESTS=OFF \
  -DKESTROW_BUILD_BENCH=OFF \
  -DKESTROW_WEB_ASSETS="$stage" >"$work/configure.log" 2>&1 \
  || { tail -n 30 "$work/configure.log" >&2; log "error: configuring failed (log: $work/configure.log)"; exit 1; }
echo "$prefix" >"$work/.kestrow-prefix"

started=$SECONDS
cmake --build "$work" -j "$jobs" --target kestrow
log "built in $((SECONDS - started)) s"

mkdir -p "$out"
for f in index.html kestrow.js kestrow.wasm kestrow.data; do
  [ -f "$work/app/$f" ] || { log "error: the build made no $f"; exit 1; }
  cp "$work/app/$f" "$out/$f"
done
log "$out"
ls -l "$out"/index.html "$out"/kestrow.* >&2
# What a phone fetches: the program and the content, as they are and as a server gzips them.
raw=$(( $(stat -c %s "$out/kestrow.wasm") + $(stat -c %s "$out/kestrow.data") ))
zipped=$(( $(gzip -9 -c "$out/kestrow.wasm" | wc -c) + $(gzip -9 -c "$out/kestrow.data" | wc -c) ))
log "download: wasm + data $raw bytes, $zipped gzipped"
