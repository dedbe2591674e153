#!/usr/bin/env bash
# Replays the keyboard sessions the levels were played by hand with
# (tests/data/hand_sessions/NAME.txt, one per level), headless on the fixed clock, and
# exits non-zero if one of them no longer wins its level: a tuning change that still lets
# the bot win can still break what a person does.
#   scripts/hand-sessions.sh [GAME_BINARY]   (default: build/release/app/lanternfall)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/app/lanternfall}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

failed=0
for session in "$root"/tests/data/hand_sessions/*.txt; do
  level=$(basename "$session" .txt)
  out=$("$game" --headless --fixed-dt --level "$level" --input "$session" --seconds 16 \
          --assets "$root/assets" --data-dir "$data/$level" 2>&1 || true)
  line=$(grep -o 'Level won in .*' <<<"$out" | head -1 || true)
  if [ -n "$line" ]; then
    echo "hand session: $level: $line"
  else
    echo "hand session: $level: not won"
    grep -E '\[(error|warning)\]' <<<"$out" | head -20 || true
    failed=1
  fi
done
exit $failed
