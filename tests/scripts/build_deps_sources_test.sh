#!/usr/bin/env bash
# scripts/web/build-deps.sh on a machine whose apt has no deb-src entry: the first source lookup
# fails (apt-get exits with 100), the script must then add the entries, refresh apt and go on,
# instead of stopping silently. The tools it calls are stand-ins on PATH and apt's folder is a
# scratch copy, so the test touches neither the machine's apt nor the network.
set -euo pipefail

script="$(cd "$(dirname "$0")/../.." && pwd)/scripts/web/build-deps.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() { echo "FAIL: $*" >&2; echo "--- stderr of build-deps.sh:" >&2; cat "$work/stderr" >&2 || true; exit 1; }

codename="$(. /etc/os-release && echo "${VERSION_CODENAME:-}")"
[ -n "$codename" ] || { echo "SKIP: no VERSION_CODENAME in /etc/os-release"; exit 0; }

mkdir -p "$work/bin" "$work/apt/sources.list.d"
cat >"$work/apt/sources.list.d/debian.sources" <<EOF
Types: deb
URIs: http://deb.debian.org/debian
Suites: $codename $codename-updates
Components: main
EOF

# apt-get: "source --print-uris" fails as apt does until "update" ran after a deb-src list was
# added; fetching a source then fails on purpose, which ends the run once the lookup has passed.
cat >"$work/bin/apt-get" <<'EOF'
#!/usr/bin/env bash
echo "apt-get $*" >>"$FAKE_APT_LOG"
case "$1" in
  update) [ -n "$(ls "$KESTROW_APT_DIR"/sources.list.d/kestrow-deb-src.* 2>/dev/null)" ] && touch "$FAKE_APT_UPDATED"; exit 0 ;;
  source)
    if [ "${2:-}" = "--print-uris" ]; then
      [ -f "$FAKE_APT_UPDATED" ] || { echo "E: You must put some 'deb-src' URIs in your sources.list" >&2; exit 100; }
      for p in "${@:3}"; do echo "'http://deb.debian.org/x/${p}_1.0-1.dsc' ${p}_1.0-1.dsc 1000 SHA256:00"; done
      exit 0
    fi
    echo "E: no network in this test" >&2; exit 1 ;;
esac
EOF
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$work/bin/sudo"
printf '#!/usr/bin/env bash\necho 3.1.6\n' >"$work/bin/emcc"
for tool in emcmake dpkg-source; do printf '#!/usr/bin/env bash\nexit 0\n' >"$work/bin/$tool"; done
chmod +x "$work/bin/"*

export FAKE_APT_LOG="$work/apt.log" FAKE_APT_UPDATED="$work/updated"
export KESTROW_APT_DIR="$work/apt" KESTROW_WEB_CACHE="$work/cache"
code=0
PATH="$work/bin:$PATH" bash "$script" >"$work/stdout" 2>"$work/stderr" || code=$?

[ "$code" -ne 100 ] || fail "the script still stops with apt's exit code 100"
grep -q "adding deb-src entries for Debian $codename" "$work/stderr" || fail "no line saying the entries are added"
list="$work/apt/sources.list.d/kestrow-deb-src.sources"
[ -f "$list" ] || fail "no $list written"
grep -q '^Types: deb-src$' "$list" || fail "the written list has no deb-src stanza"
grep -q "^Suites: $codename $codename-updates$" "$list" || fail "the written list lost the suites"
grep -q '^apt-get update' "$FAKE_APT_LOG" || fail "apt was not refreshed after adding the entries"
# Past the lookup: the versions were found and the first source fetch was tried.
grep -q 'apt-get source -q libsdl2' "$FAKE_APT_LOG" || fail "the script never got past the source lookup"
grep -q 'apt-get source libsdl2 failed' "$work/stderr" || fail "a failed fetch was not reported by name"
echo "PASS"
