#!/usr/bin/env bash
# Plays every level of the level order headless with the autoplay bot and its solution
# plan (assets/resources/levels/NAME.solution); prints each level's winning time and stars
# and the wall time it took, and exits non-zero if any level is not won.
#   scripts/autoplay.sh [--fixed-dt RATE | --frame-jitter SEED] [--table] [GAME_BINARY]
# The clock is a steady 60 frames a second unless --fixed-dt RATE (frames a second) or
# --frame-jitter SEED (seeded random frames of 1/144 s to 1/20 s) says otherwise; --table
# prints the results as the rows of a Markdown table (clock, level, time, stars) instead.
#   (default binary: build/release/app/lanternfall-dev, the game with its tools)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
clock=(--fixed-dt 60)
clockName="60 fps"
table=0
while [ $# -gt 0 ]; do
  case "$1" in
    --fixed-dt)
      [ $# -ge 2 ] || { echo "autoplay: --fixed-dt needs a rate" >&2; exit 2; }
      clock=(--fixed-dt "$2"); clockName="$2 fps"; shift 2 ;;
    --frame-jitter)
      [ $# -ge 2 ] || { echo "autoplay: --frame-jitter needs a seed" >&2; exit 2; }
      clock=(--frame-jitter "$2"); clockName="jitter $2"; shift 2 ;;
    --table) table=1; shift ;;
    -*) echo "autoplay: unknown option '$1'" >&2; exit 2 ;;
    *) break ;;
  esac
done
game=${1:-$root/build/release/app/lanternfall-dev}
order=$root/assets/configs/LevelsOrderConfig.json
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

levels=$("$root/scripts/level-order.sh" "$order")

failed=0
start=$(date +%s.%N)
for level in $levels; do
  t0=$(date +%s.%N)
  if out=$("$game" --headless "${clock[@]}" --autoplay --level "$level" --assets "$root/assets" \
             --data-dir "$data/$level" 2>&1); then status=0; else status=$?; fi
  t1=$(date +%s.%N)
  line=$(grep '^autoplay: ' <<<"$out" | tail -1 || true)
  if [ "$table" -eq 1 ]; then
    # "autoplay: Level_2 won in 7.92 s with 3 stars" -> | 60 fps | Level_2 | 7.92 s | 3 |
    if [[ "$line" =~ won\ in\ ([0-9.]+)\ s\ with\ ([0-9]+)\ star ]]; then
      printf '| %s | %s | %s s | %s |\n' "$clockName" "$level" "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"
    else
      printf '| %s | %s | not won | - |\n' "$clockName" "$level"
    fi
  else
    printf '%-60s (%.1f s of wall time)\n' "${line:-autoplay: $level: no result (exit $status)}" "$(awk -v a="$t0" -v b="$t1" 'BEGIN { print b - a }')"
  fi
  if [ "$status" -ne 0 ]; then
    failed=1
    [ "$table" -eq 1 ] && echo "autoplay ($clockName): ${line:-$level: no result (exit $status)}" >&2
    grep -E '\[(error|warning)\]' <<<"$out" | head -20 >&2 || true
  fi
done
summary=$(printf 'autoplay: %d level(s) on %s in %.1f s of wall time' "$(wc -w <<<"$levels")" "$clockName" "$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { print b - a }')")
if [ "$table" -eq 1 ]; then echo "$summary" >&2; else echo "$summary"; fi
exit $failed
