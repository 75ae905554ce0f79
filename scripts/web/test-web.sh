#!/usr/bin/env bash
# Runs the browser tests (tests/web/) against web build folders in the system's headless Chromium:
# the game's test for a folder holding the game (kestrow.wasm, from build-game.sh), the smoke test
# for one holding the smoke program (index.wasm, from build-smoke.sh).
#
# Usage: scripts/web/test-web.sh [build dir...]     (default: build/web-smoke)
# Environment: KESTROW_CHROMIUM overrides the browser found on PATH.
# playwright-core comes from the npm registry (npm ci, pinned by package-lock.json); it never
# downloads a browser of its own.
set -euo pipefail

repo="$(cd "$(dirname "$0")/../.." && pwd)"
[ $# -gt 0 ] || set -- "$repo/build/web-smoke"
dirs=()
suites=()
for arg in "$@"; do
  dir="$(cd "$arg" && pwd)" || { echo "test-web: no folder $arg (build it first)" >&2; exit 1; }
  [ -f "$dir/index.html" ] || { echo "test-web: no index.html in $dir (build it first)" >&2; exit 1; }
  if [ -f "$dir/kestrow.wasm" ]; then
    suites+=(game.test.mjs)
  elif [ -f "$dir/index.wasm" ]; then
    suites+=(smoke.test.mjs)
  else
    echo "test-web: $dir holds neither the game (kestrow.wasm) nor the smoke program (index.wasm)" >&2
    exit 1
  fi
  dirs+=("$dir")
done

browser="${KESTROW_CHROMIUM:-}"
if [ -z "$browser" ]; then
  for name in chromium chromium-browser; do
    if browser="$(command -v "$name")"; then break; fi
    browser=""
  done
fi
[ -n "$browser" ] || { echo "test-web: no chromium on PATH (install Debian's chromium or set KESTROW_CHROMIUM)" >&2; exit 1; }

command -v node >/dev/null && command -v npm >/dev/null || { echo "test-web: node and npm are needed" >&2; exit 1; }
node -e 'process.exit(+process.versions.node.split(".")[0] >= 20 ? 0 : 1)' \
  || { echo "test-web: playwright-core needs node 20 or newer (found $(node --version))" >&2; exit 1; }

cd "$repo/tests/web"
# Reinstall only when the lock file changed since the last install.
if ! cmp -s package-lock.json node_modules/.kestrow-lock 2>/dev/null; then
  npm ci --no-audit --no-fund --prefer-offline
  cp package-lock.json node_modules/.kestrow-lock
fi

for i in "${!dirs[@]}"; do
  echo "test-web: ${suites[$i]} on ${dirs[$i]}" >&2
  KESTROW_WEB_DIR="${dirs[$i]}" KESTROW_CHROMIUM="$browser" node --test "${suites[$i]}"
done
