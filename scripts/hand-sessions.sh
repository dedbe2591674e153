#!/usr/bin/env bash
# Replays the keyboard sessions the levels were played by hand with
# (tests/data/hand_sessions/NAME.txt, one per level), headless on the fixed clock, and
# exits non-zero if one of them no longer wins its level: a tuning change that still lets
# the bot win can still break what a person does.
#
# With --novice it replays the first-time player's sessions instead
# (tests/data/novice_sessions/NAME.txt: stops, turns, creeping, a missed take, on the touch
# joystick at 540x960) and each must win with three stars: the first levels' three-star
# thresholds are set at these sessions' times (docs/levels.md).
#   scripts/hand-sessions.sh [--novice] [GAME_BINARY]   (default: build/release/app/lanternfall-dev)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
folder=hand_sessions
kind="hand session"
need='Level won in '
size=()
if [ "${1:-}" = "--novice" ]; then
  folder=novice_sessions
  kind="novice session"
  need='Level won in .* with 3 of 3 stars'
  size=(--size 540x960)  # pointer positions are pixels
  shift
fi
game=${1:-$root/build/release/app/lanternfall-dev}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

failed=0
for session in "$root"/tests/data/$folder/*.txt; do
  level=$(basename "$session" .txt)
  out=$("$game" --headless --fixed-dt "${size[@]}" --level "$level" --input "$session" --seconds 30 \
          --assets "$root/assets" --data-dir "$data/$level" 2>&1 || true)
  line=$(grep -o 'Level won in .*' <<<"$out" | head -1 || true)
  if [ -n "$line" ] && grep -q "$need" <<<"$line"; then
    echo "$kind: $level: $line"
  else
    echo "$kind: $level: ${line:-not won}${line:+ (three stars needed)}"
    grep -E '\[(error|warning)\]' <<<"$out" | head -20 || true
    failed=1
  fi
done
exit $failed
