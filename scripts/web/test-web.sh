#!/usr/bin/env bash
# Runs the browser test (tests/web/) against a web build folder in the system's headless Chromium.
#
# Usage: scripts/web/test-web.sh [build dir]     (default: build/web-smoke)
# Environment: KESTROW_CHROMIUM overrides the browser found on PATH.
# playwright-core comes from the npm registry (npm ci, pinned by package-lock.json); it never
# downloads a browser of its own.
set -euo pipefail

repo="$(cd "$(dirname "$0")/../.." && pwd)"
dir="$(cd "${1:-$repo/build/web-smoke}" && pwd)"
[ -f "$dir/index.html" ] || { echo "test-web: no index.html in $dir (build it first)" >&2; exit 1; }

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

KESTROW_WEB_DIR="$dir" KESTROW_CHROMIUM="$browser" node --test --test-reporter=spec smoke.test.mjs
