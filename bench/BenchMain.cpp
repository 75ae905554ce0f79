// The one main() of kestrow_bench; every suite in bench/ registers itself with BENCHMARK().
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
