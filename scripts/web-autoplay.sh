#!/usr/bin/env bash
# Plays every level of the level order with the autoplay bot in the wasm build under Node,
# and with the native build, and compares the outcomes: each level must be won by both with
# the same stars. Times are printed side by side but not compared: floating point differs
# across platforms, so the two runs drift apart by a few frames.
#   scripts/web-autoplay.sh [SITE_DIR] [NATIVE_BINARY]
#   (default: build/web/site and build/release/app/lanternfall-dev)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
site=${1:-$root/build/web/site}
native=${2:-$root/build/release/app/lanternfall-dev}
order=$root/assets/configs/LevelsOrderConfig.json
for f in "$site/lanternfall-dev.js" "$native"; do
  if [ ! -e "$f" ]; then
    echo "web-autoplay: $f is missing; build the web and release presets first" >&2
    exit 2
  fi
done
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

levels=$("$root/scripts/level-order.sh" "$order")

# "autoplay: Level_3 won in 12.35 s with 2 stars" -> "won 2"; anything else as it is.
outcome() { sed -E 's/^autoplay: [A-Za-z0-9_]+ won in [0-9.]+ s with ([0-3]) stars?$/won \1/' <<<"$1"; }
seconds() { sed -nE 's/^autoplay: [A-Za-z0-9_]+ won in ([0-9.]+) s.*/\1/p' <<<"$1"; }

failed=0
start=$(date +%s)
for level in $levels; do
  wasm_out=$(cd "$site" && node --no-experimental-fetch lanternfall-dev.js --headless --fixed-dt --autoplay \
    --level "$level" --assets /assets --data-dir /data 2>&1) || true
  native_out=$("$native" --headless --fixed-dt --autoplay --level "$level" --assets "$root/assets" \
    --data-dir "$data/$level" 2>&1) || true
  wasm_line=$(grep '^autoplay: ' <<<"$wasm_out" | tail -1 || true)
  native_line=$(grep '^autoplay: ' <<<"$native_out" | tail -1 || true)
  w=$(outcome "${wasm_line:-no result}")
  n=$(outcome "${native_line:-no result}")
  if [ "$w" = "$n" ] && [[ "$w" == won* ]]; then verdict=same; else verdict=DIFFERENT; failed=1; fi
  printf '%-10s wasm: %-8s %7s s   native: %-8s %7s s   %s\n' "$level" "$w" "$(seconds "$wasm_line")" "$n" \
    "$(seconds "$native_line")" "$verdict"
  if [ "$verdict" != same ]; then
    grep -E '\[(error|warning|critical)\]|Aborted|RuntimeError' <<<"$wasm_out" | head -10 || true
  fi
done
echo "web-autoplay: $(wc -w <<<"$levels") level(s) in $(($(date +%s) - start)) s of wall time"
exit $failed
