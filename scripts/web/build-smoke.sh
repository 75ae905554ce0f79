#!/usr/bin/env bash
# Builds the browser smoke program (web/smoke/) against the cached web prefix into build/web-smoke/:
# index.html (web/shell.html with the script tag filled in), index.js, index.wasm and index.data (the preloaded assets).
#
# Usage: scripts/web/build-smoke.sh [output dir]
#   Runs scripts/web/build-deps.sh first, which returns at once when the prefix is up to date.
set -euo pipefail

repo="$(cd "$(dirname "$0")/../.." && pwd)"
out="${1:-$repo/build/web-smoke}"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

prefix="$(bash "$repo/scripts/web/build-deps.sh")"
mkdir -p "$out/obj"

cxxflags=(
  -std=c++20 -O2 -Wall -Wextra -Wpedantic
  # The game catches JSON and file errors, so exceptions must work (emscripten turns catching off
  # by default); the same flag is needed again at link time.
  -fexceptions
  -I"$prefix/include" -I"$prefix/include/SDL2"
)

objects=()
for src in main toolchain_checks; do
  obj="$out/obj/$src.o"
  em++ "${cxxflags[@]}" -c "$repo/web/smoke/$src.cpp" -o "$obj"
  objects+=("$obj")
done

# Only the files the smoke program opens: the whole assets/ folder belongs to the game's build.
assets=(fonts/DejaVuSans.ttf sprites/tower/tower.svg sounds/hit.ogg)
preload=()
for a in "${assets[@]}"; do preload+=(--preload-file "$repo/assets/$a@/assets/$a"); done

# Libraries by full path: emcc reads -lSDL2_mixer as a request for its own downloading port.
libs=()
for l in SDL2_ttf freetype SDL2_image SDL2_mixer SDL2 box2d; do libs+=("$prefix/lib/lib$l.a"); done

# Linked to .js, and the page made from web/shell.html here: emcc 3.1.6's own HTML output breaks in
# its HTML minifier at -O1 and above.
em++ -O2 -fexceptions "${objects[@]}" "${libs[@]}" -o "$out/index.js" \
  -lidbfs.js \
  -sENVIRONMENT=web \
  -sALLOW_MEMORY_GROWTH=1 \
  -sFORCE_FILESYSTEM=1 \
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@"$repo/scripts/web/sdl-library-funcs.json" \
  --pre-js "$repo/web/kestrow-pre.js" \
  "${preload[@]}"

sed 's|{{{ SCRIPT }}}|<script async src="index.js"></script>|' "$repo/web/shell.html" >"$out/index.html"
grep -q 'src="index.js"' "$out/index.html" || { echo "build-smoke: web/shell.html has no {{{ SCRIPT }}} line" >&2; exit 1; }

rm -rf "$out/obj"
echo "build-smoke: $out" >&2
ls -l "$out"/index.* >&2
