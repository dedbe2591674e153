#!/usr/bin/env bash
# Builds the save-file reader with clang's libFuzzer, ASan and UBSan, and fuzzes it for a
# while (FUZZ_SECONDS, default 30). Exits non-zero when the fuzzer finds a crash.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-30}
out=build/fuzz
mkdir -p "$out/corpus"
cp -n fuzz/corpus/save_record_reader/* "$out/corpus/" 2>/dev/null || true

sources=(
  fuzz/SaveRecordReaderFuzzer.cpp
  packages/savesystem/Runtime/Base/SaveJson.cpp
  packages/savesystem/Runtime/Base/SaveableBase.cpp
  packages/userprofile/ExtendedSaveable.cpp
  packages/userprofile/PlayerData.cpp
  packages/userprofile/UserInventory.cpp
  packages/ads/Runtime/Data/AdsDataContainer.cpp
)
echo "== fuzz: building the save record reader"
clang++ -std=c++20 -O1 -g -I. -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined \
  "${sources[@]}" -lfmt -o "$out/save_record_reader"

echo "== fuzz: running for ${seconds}s"
"$out/save_record_reader" -max_total_time="$seconds" -max_len=4096 -print_final_stats=1 \
  -artifact_prefix="$out/" "$out/corpus" 2>&1 | tail -n 25
