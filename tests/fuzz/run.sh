#!/usr/bin/env bash
# Builds the save loaders' fuzz targets with clang and runs each for a bounded time.
#   tests/fuzz/run.sh [seconds]        (default 60, per target)
# The committed corpus (tests/fuzz/corpus) is read, never written: what the run finds goes to a
# scratch folder, and a crash leaves its input as crash-* in the build folder, named on the console.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
seconds="${1:-60}"
build="${KESTROW_FUZZ_BUILD:-$root/build/fuzz}"

cmake -S "$root/tests/fuzz" -B "$build" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 >/dev/null
cmake --build "$build" -j"$(nproc)" --target save_loader_fuzzer binary_save_fuzzer

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/json" "$scratch/sav"
cd "$build"
./save_loader_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -dict="$root/tests/fuzz/save.dict" -print_final_stats=1 "$scratch/json" "$root/tests/fuzz/corpus"
# Then large inputs, for a quarter of the time: files with many members at the top level of the
# save and of the settings, where a reader that is not linear would time out.
./save_loader_fuzzer -max_total_time="$(( (seconds + 3) / 4 ))" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
  -len_control=0 -dict="$root/tests/fuzz/save.dict" -print_final_stats=1 "$scratch/json" "$root/tests/fuzz/corpus"
./binary_save_fuzzer -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=4096 \
  -print_final_stats=1 "$scratch/sav" "$root/tests/fuzz/corpus-sav"
