#!/usr/bin/env bash
# Runs the test suite of one configured build tree: builds the test binary (and the game
# binary its command-line tests start), runs it under ctest, then once more in one process
# in a shuffled order, so that each test passes whatever ran before it. Development trees
# (the dev preset) and the others (the default configuration, the release preset) both
# pass it: a test of a development-only feature is skipped where the feature is compiled
# out, and says so.
#   scripts/run-suite.sh BUILD_DIR
# LANTERNFALL_TEST_SEED=N repeats a shuffled order (each run prints its seed);
# LANTERNFALL_JOBS=N limits the build and test parallelism (default: every core).
set -euo pipefail
tree=${1:?usage: scripts/run-suite.sh BUILD_DIR}
jobs=${LANTERNFALL_JOBS:-$(nproc)}
if [ ! -f "$tree/CMakeCache.txt" ]; then
  echo "run-suite: $tree is not a configured build tree" >&2
  exit 2
fi
development=$(sed -n 's/^LANTERNFALL_DEVELOPMENT_BUILD:BOOL=//p' "$tree/CMakeCache.txt")

echo "== $tree (development build: ${development:-OFF}): building the tests"
cmake --build "$tree" -j "$jobs" --target lanternfall_tests
echo "== $tree: tests"
ctest --test-dir "$tree" -j "$jobs" --output-on-failure
seed=${LANTERNFALL_TEST_SEED:-$((RANDOM % 99999 + 1))}
echo "== $tree: the suite in one process, shuffled (LANTERNFALL_TEST_SEED=$seed repeats this order)"
SDL_VIDEODRIVER=offscreen "$tree/tests/lanternfall_tests" --gtest_shuffle --gtest_random_seed="$seed" \
  --gtest_brief=1
echo "shuffled run: every test passed"
