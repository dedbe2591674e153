#!/usr/bin/env bash
# Builds the fuzz targets (in the asan tree: clang with ASan and UBSan, every library built
# with the coverage libFuzzer steers by; the build preset fuzz builds just them) and runs
# each for a short while, starting from its seed corpus under fuzz/corpus/<target>/.
# Exits non-zero when a target finds a crash; the input is left as build/fuzz-findings/.
#   scripts/fuzz.sh                 every target, FUZZ_SECONDS each (default 12)
#   scripts/fuzz.sh TARGET [ARGS]   one target with libFuzzer's own arguments, e.g.
#                                   scripts/fuzz.sh GameSaveFuzzer -runs=1000000 -jobs=4
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
lanternfall_install_deps

echo "== fuzz: configure and build"
cmake --preset asan >/dev/null
# Only the fuzz targets and the libraries they link (./test has built the whole tree already).
cmake --build --preset fuzz --target lanternfall_fuzzers -j "${FUZZ_BUILD_JOBS:-$(nproc)}"

# libFuzzer adds what it finds to the working corpus (under build/, seeded from the tree, whose
# seeds stay as they are). A long run keeps its corpus in build/fuzz-corpus/ for the next one;
# the short runs start from the seeds every time, since replaying a grown corpus alone can take
# longer than their whole budget.
run_target() {
  local corpus=$1 target=$2
  shift 2
  local findings=build/fuzz-findings/$target
  mkdir -p "$corpus" "$findings"
  cp -n "fuzz/corpus/$target"/* "$corpus/" 2>/dev/null || true
  echo "== fuzz: $target $*"
  (cd "$findings" && "$OLDPWD/build/asan/fuzz/$target" -print_final_stats=1 -timeout=60 \
    -artifact_prefix="$PWD/" "$@" "$OLDPWD/$corpus")
}

if [ $# -gt 0 ]; then
  run_target "build/fuzz-corpus/$1" "$@"
  exit 0
fi

seconds=${FUZZ_SECONDS:-12}
status=0
for source in fuzz/*Fuzzer.cpp; do
  target=$(basename "$source" .cpp)
  log=build/fuzz-findings/$target.log
  mkdir -p build/fuzz-findings
  rm -rf "build/fuzz-brief/$target"
  if ! run_target "build/fuzz-brief/$target" "$target" -max_total_time="$seconds" >"$log" 2>&1; then
    status=1
    echo "fuzz: $target found a problem:"
    tail -n 40 "$log"
  else
    grep -E "stat::number_of_executed_units|Done [0-9]+ runs" "$log" | tail -n 2
  fi
done
exit $status
