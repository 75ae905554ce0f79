#!/usr/bin/env bash
# Builds the browser build's libraries (SDL2, SDL2_image, SDL2_ttf, SDL2_mixer, freetype, Box2D) for
# emscripten from Debian's own source packages, as static libraries in a cached prefix outside the
# repository, and copies nlohmann/json's headers beside them.
#
# Emscripten's ports (-sUSE_SDL=2 and friends) download their sources, so they are never used: every
# library comes from `apt-get source`. The prefix is keyed by the source versions, the emscripten
# version and the flags below, so a new Debian version or a changed flag builds a fresh prefix while
# an unchanged one is reused in a second or two.
#
# Usage: scripts/web/build-deps.sh
#   Progress goes to stderr; the prefix path is the only line on stdout, so callers can do
#   prefix="$(scripts/web/build-deps.sh)".
# Environment:
#   KESTROW_WEB_CACHE  cache folder (default ${XDG_CACHE_HOME:-~/.cache}/kestrow-web)
#   JOBS               parallel compile jobs (default: nproc)
set -euo pipefail

log() { printf 'build-deps: %s\n' "$*" >&2; }
die() { log "error: $*"; exit 1; }

here="$(cd "$(dirname "$0")" && pwd)"
cache_root="${KESTROW_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kestrow-web}"
jobs="${JOBS:-$(nproc)}"

# Debian's emscripten runs its JS tools with node and finds their modules (acorn) only here.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

for tool in emcc emcmake cmake apt-get dpkg-source flock sha256sum; do
  command -v "$tool" >/dev/null || die "'$tool' is missing (install emscripten, cmake, dpkg-dev; see scripts/web/README.md)"
done
[ -d /usr/include/nlohmann ] || die "/usr/include/nlohmann is missing (install nlohmann-json3-dev)"

# apt's configuration folder; the script's test points it at a scratch copy.
apt_dir="${KESTROW_APT_DIR:-/etc/apt}"

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

# ---- the libraries and how each is configured ---------------------------------------------------
# Order matters: freetype before SDL2_ttf, SDL2 before its satellites.
packages=(libsdl2 freetype libsdl2-image libsdl2-ttf libsdl2-mixer box2d)

declare -A pkg_args
pkg_args[libsdl2]="-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_TESTS=OFF"
# No software renderer: the page draws through WebGL (SDL's GLES2 renderer), and the software one
# with its blending and rotating code was a tenth of the page's program.
pkg_args[libsdl2]+=" -DCMAKE_C_FLAGS=-DSDL_VIDEO_RENDER_SW=0"
# No zlib, png, bzip2, brotli or harfbuzz: the bundled TTF font needs none of them.
pkg_args[freetype]="-DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON"
# The game's fonts are TrueType, drawn anti-aliased: only the modules for that are registered
# (prepare_freetype), so the drivers of the other font formats (CFF, Type 1, PCF, BDF, ...) and the
# other rasterisers are never referenced and the link leaves them out of the page's program.
# The list is a CMake variable freetype ignores, so that it is part of the cache key.
freetype_modules="autofit truetype sfnt smooth psnames"
pkg_args[freetype]+=" -DKESTROW_FREETYPE_MODULES=${freetype_modules// /,}"
# SVG through the built-in nanosvg, PNG through the built-in stb_image: no libpng or zlib to build.
img_args="-DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF"
img_args+=" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG_SAVE=OFF -DSDL2IMAGE_JPG_SAVE=OFF"
for fmt in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do img_args+=" -DSDL2IMAGE_${fmt}=OFF"; done
pkg_args[libsdl2-image]="$img_args"
pkg_args[libsdl2-ttf]="-DSDL2TTF_SAMPLES=OFF -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF"
# Our sounds and music are Ogg Vorbis, decoded by the stb_vorbis SDL_mixer carries (no libvorbis to build); WAV stays on.
pkg_args[libsdl2-mixer]="-DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON"
pkg_args[box2d]="-DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF"

# Fixes to the installed CMake package files, applied on every run (they are idempotent and take
# milliseconds), so changing one needs no rebuild:
#  - SDL2_image 2.6 asks for libpng whenever PNG is on, even when stb_image decodes it (as here);
#  - the satellites of a static-only install define only SDL2_xxx::SDL2_xxx-static, while the game's
#    CMakeLists (like SDL2's own package) use the plain SDL2_xxx::SDL2_xxx name.
add_plain_target() { # config-file library
  local config="$1" lib="$2"
  grep -q '# kestrow: plain target name' "$config" && return 0
  cat >>"$config" <<CMAKE

# kestrow: plain target name for a static-only install
if(TARGET ${lib}::${lib}-static AND NOT TARGET ${lib}::${lib})
    add_library(${lib}::${lib} INTERFACE IMPORTED)
    set_target_properties(${lib}::${lib} PROPERTIES INTERFACE_LINK_LIBRARIES ${lib}::${lib}-static)
endif()
CMAKE
}

fixup_libsdl2-image() {
  local config="$1/lib/cmake/SDL2_image/SDL2_imageConfig.cmake"
  sed -i 's/^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_BACKEND_STB AND NOT SDL2IMAGE_VENDORED AND NOT TARGET PNG::PNG)/' "$config"
  if grep -q '^if(SDL2IMAGE_PNG AND NOT SDL2IMAGE_VENDORED' "$config"; then die "could not patch $config"; fi
  add_plain_target "$config" SDL2_image
}
# Before configuring: each package may adjust its source tree (idempotent, the tree is reused).
prepare_freetype() { # source folder
  local list="$1/include/freetype/config/ftmodule.h" keep="" m
  [ -f "$list.orig" ] || cp "$list" "$list.orig"
  for m in $freetype_modules; do
    case "$m" in
      autofit) keep+="autofit_module_class|" ;;
      truetype) keep+="tt_driver_class|" ;;
      sfnt) keep+="sfnt_module_class|" ;;
      smooth) keep+="ft_smooth_renderer_class|" ;;
      psnames) keep+="psnames_module_class|" ;;
      *) die "no FT_USE_MODULE line known for freetype module '$m'" ;;
    esac
  done
  { echo "/* kestrow: the modules the game's TrueType fonts need */"
    grep -E "FT_USE_MODULE\( *[A-Za-z_]+, *(${keep%|}) *\)" "$list.orig"; } >"$list"
  [ "$(grep -c FT_USE_MODULE "$list")" -eq "$(wc -w <<<"$freetype_modules")" ] \
    || die "freetype's module list lacks one of: $freetype_modules"
}

fixup_libsdl2-ttf() { add_plain_target "$1/lib/cmake/SDL2_ttf/SDL2_ttfConfig.cmake" SDL2_ttf; }
fixup_libsdl2-mixer() { add_plain_target "$1/lib/cmake/SDL2_mixer/SDL2_mixerConfig.cmake" SDL2_mixer; }

apply_fixups() {
  local p
  for p in "${packages[@]}"; do
    if [ -f "$prefix/.stamps/$p" ] && declare -F "fixup_$p" >/dev/null; then "fixup_$p" "$prefix"; fi
  done
}

# ---- Debian source entries ----------------------------------------------------------------------
# apt-get source needs deb-src lines. Without them, mirror the machine's own Debian entries for its release
# (codename, -updates, -security) as deb-src; third-party repositories are left alone.
# Without any deb-src entry apt-get exits with 100: the very case add_deb_src mends, so that failure
# must not end the script (set -e, pipefail) before the entries are added.
source_dscs() { { apt-get source --print-uris "${packages[@]}" 2>/dev/null || true; } | awk '$2 ~ /\.dsc$/ { print $2 }'; }

add_deb_src() {
  local codename
  codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
  [ -n "$codename" ] || die "cannot tell the Debian release from /etc/os-release"
  local stanzas="" lines=""
  local f
  for f in "$apt_dir"/sources.list.d/*.sources; do
    [ -e "$f" ] || continue
    stanzas+="$(awk -v code="$codename" '
      function flush() {
        if (types ~ /(^| )deb( |$)/ && keep) { print "Types: deb-src"; printf "%s", body; print "" }
        types = ""; body = ""; keep = 0
      }
      /^[[:space:]]*$/ { flush(); next }
      /^[[:space:]]*#/ { next }
      /^Types:/ { sub(/^Types:[[:space:]]*/, ""); types = $0; next }
      /^Suites:/ { n = split($0, s, /[[:space:]]+/); for (i = 2; i <= n; i++) if (s[i] == code || index(s[i], code "-") == 1) keep = 1 }
      { body = body $0 "\n" }
      END { flush() }' "$f")"$'\n\n'
  done
  for f in "$apt_dir"/sources.list "$apt_dir"/sources.list.d/*.list; do
    [ -e "$f" ] || continue
    lines+="$(awk -v code="$codename" '$1 == "deb" {
        i = 2
        if ($i ~ /^\[/) { while (i <= NF && $i !~ /\]$/) i++; i++ }
        suite = $(i + 1)
        if (suite == code || index(suite, code "-") == 1) { $1 = "deb-src"; print }
      }' "$f")"$'\n'
  done
  case "$stanzas$lines" in *deb-src*) ;; *) die "no Debian '$codename' entry in the apt sources to mirror as deb-src" ;; esac
  log "adding deb-src entries for Debian $codename"
  if [[ "$stanzas" == *deb-src* ]]; then
    printf '%s\n' "$stanzas" | "${sudo_cmd[@]}" tee "$apt_dir"/sources.list.d/kestrow-deb-src.sources >/dev/null
  fi
  if [[ "$lines" == *deb-src* ]]; then
    printf '%s\n' "$lines" | "${sudo_cmd[@]}" tee "$apt_dir"/sources.list.d/kestrow-deb-src.list >/dev/null
  fi
  "${sudo_cmd[@]}" apt-get update -qq
}

# ---- versions and the cache key -----------------------------------------------------------------
dscs="$(source_dscs)"
if [ -z "$dscs" ]; then
  add_deb_src
  dscs="$(source_dscs)"
fi
declare -A pkg_version
key_text="emcc $(emcc -dumpversion)"$'\n'
for p in "${packages[@]}"; do
  dsc="$(grep -m1 "^${p}_" <<<"$dscs" || true)"
  [ -n "$dsc" ] || die "apt-get source finds no source package '$p' (are the deb-src entries there?)"
  v="${dsc#"${p}_"}"; v="${v%.dsc}"
  pkg_version[$p]="$v"
  key_text+="$p $v ${pkg_args[$p]}"$'\n'
done
key="$(printf '%s' "$key_text" | sha256sum | cut -c1-12)"
prefix="$cache_root/prefix-$key"

mkdir -p "$cache_root"
exec 9>"$cache_root/.lock"
flock 9

# Header-only pieces are copied on every run (milliseconds), so they follow the machine's package
# and the repository without a rebuild:
#  - nlohmann/json: just its folder, because adding /usr/include as an include directory would put
#    the host's C library headers in front of emscripten's; its CMake package files go beside the
#    other libraries' and point at the prefix, since they locate headers relative to themselves;
#  - compat/: the C++20 <coroutine> that emscripten's libc++ lacks, and a <charconv> that adds the
#    floating-point std::to_chars it lacks.
refresh_headers() {
  rm -rf "$prefix/include/nlohmann.tmp"
  mkdir -p "$prefix/include"
  cp -r /usr/include/nlohmann "$prefix/include/nlohmann.tmp"
  rm -rf "$prefix/include/nlohmann"
  mv "$prefix/include/nlohmann.tmp" "$prefix/include/nlohmann"
  if [ -d /usr/share/cmake/nlohmann_json ]; then
    mkdir -p "$prefix/share/cmake"
    rm -rf "$prefix/share/cmake/nlohmann_json"
    cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"
  fi
  cp "$here/compat/coroutine" "$here/compat/charconv" "$prefix/include/"
}

if [ -f "$prefix/.complete" ]; then
  refresh_headers
  apply_fixups
  ln -sfn "prefix-$key" "$cache_root/prefix"
  log "up to date: $prefix"
  echo "$prefix"
  exit 0
fi

# ---- fetch, configure, build, install -----------------------------------------------------------
generator=("-G" "Unix Makefiles")
if command -v ninja >/dev/null; then generator=("-G" "Ninja"); fi

fetch_source() { # pkg version -> prints the unpacked source folder
  local p="$1" v="$2" dir="$cache_root/src/${1}_${2}"
  if [ ! -f "$dir/.fetched" ]; then
    log "fetching $p $v"
    rm -rf "$dir"
    mkdir -p "$dir"
    # Unpinned on purpose: --print-uris above named the same candidate, and a version without its
    # epoch would not match.
    (cd "$dir" && apt-get source -q "$p") >"$dir.log" 2>&1 \
      || { tail -n 20 "$dir.log" >&2; die "apt-get source $p failed (log: $dir.log)"; }
    touch "$dir/.fetched"
  fi
  local src
  src="$(find "$dir" -mindepth 1 -maxdepth 1 -type d | head -n 1)"
  [ -f "$src/CMakeLists.txt" ] || die "no CMakeLists.txt in the source of $p ($src)"
  echo "$src"
}

mkdir -p "$prefix/.stamps"
started=$SECONDS
for p in "${packages[@]}"; do
  v="${pkg_version[$p]}"
  if [ -f "$prefix/.stamps/$p" ]; then continue; fi
  src="$(fetch_source "$p" "$v")"
  build="$cache_root/build/$key/$p"
  log "building $p $v"
  mkdir -p "$(dirname "$build")"
  step_started=$SECONDS
  if declare -F "prepare_$p" >/dev/null; then "prepare_$p" "$src"; fi
  # shellcheck disable=SC2086  # the per-package flags are meant to split into words
  emcmake cmake -S "$src" -B "$build" "${generator[@]}" \
    -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_PREFIX_PATH="$prefix" \
    -DBUILD_SHARED_LIBS=OFF \
    ${pkg_args[$p]} >"$build.configure.log" 2>&1 \
    || { tail -n 30 "$build.configure.log" >&2; die "configuring $p failed (log: $build.configure.log)"; }
  cmake --build "$build" -j "$jobs" >"$build.build.log" 2>&1 \
    || { tail -n 30 "$build.build.log" >&2; die "building $p failed (log: $build.build.log)"; }
  cmake --install "$build" >>"$build.build.log" 2>&1 \
    || { tail -n 30 "$build.build.log" >&2; die "installing $p failed (log: $build.build.log)"; }
  echo "$v" >"$prefix/.stamps/$p"
  apply_fixups
  log "built $p in $((SECONDS - step_started)) s"
done

refresh_headers
apply_fixups
printf '%s' "$key_text" >"$prefix/versions.txt"
touch "$prefix/.complete"
ln -sfn "prefix-$key" "$cache_root/prefix"
# Sources and build trees are only needed until the libraries are installed.
rm -rf "$cache_root/build/$key"
for p in "${packages[@]}"; do rm -rf "$cache_root/src/${p}_${pkg_version[$p]}" "$cache_root/src/${p}_${pkg_version[$p]}.log"; done
rmdir "$cache_root/build" "$cache_root/src" 2>/dev/null || true
log "done in $((SECONDS - started)) s: $prefix"
echo "$prefix"
