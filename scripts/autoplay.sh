#!/usr/bin/env bash
# Plays every level of the level order headless with the autoplay bot and its solution
# plan (assets/resources/levels/NAME.solution); prints each level's winning time and stars
# and the wall time it took, and exits non-zero if any level is not won.
#   scripts/autoplay.sh [GAME_BINARY]   (default: build/release/app/lanternfall)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/app/lanternfall}
order=$root/assets/configs/LevelsOrderConfig.json
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The quoted names inside "levelsOrder": [ ... ].
levels=$(sed -n '/"levelsOrder"/,/]/p' "$order" | grep -o '"[A-Za-z0-9_]*"' | tr -d '"' | grep -v '^levelsOrder$')
if [ -z "$levels" ]; then
  echo "autoplay: no levels in $order" >&2
  exit 2
fi

failed=0
start=$(date +%s.%N)
for level in $levels; do
  t0=$(date +%s.%N)
  if out=$("$game" --headless --fixed-dt --autoplay --level "$level" --assets "$root/assets" \
             --data-dir "$data/$level" 2>&1); then status=0; else status=$?; fi
  t1=$(date +%s.%N)
  line=$(grep '^autoplay: ' <<<"$out" | tail -1 || true)
  printf '%-60s (%.1f s of wall time)\n' "${line:-autoplay: $level: no result (exit $status)}" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')"
  if [ "$status" -ne 0 ]; then
    failed=1
    grep -E '\[(error|warning)\]' <<<"$out" | head -20 || true
  fi
done
printf 'autoplay: %d level(s) in %.1f s of wall time\n' "$(wc -w <<<"$levels")" "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')"
exit $failed
