#!/usr/bin/env bash
# The compiler cache's counters, for ./test's closing line.
#   scripts/ccache-stats.sh dir                  the cache folder the build uses by default
#   scripts/ccache-stats.sh counts DIR           "hits misses" so far
#   scripts/ccache-stats.sh report DIR BEFORE    this run's hit rate, BEFORE being "hits misses"
set -euo pipefail

counts() {
  if ! command -v ccache >/dev/null || [ ! -d "$1" ]; then
    echo "0 0"
    return
  fi
  CCACHE_DIR=$1 ccache --print-stats 2>/dev/null | awk -F'\t' '
    $1 == "direct_cache_hit" || $1 == "preprocessed_cache_hit" { hits += $2 }
    $1 == "cache_miss" { misses += $2 }
    END { printf "%d %d\n", hits, misses }'
}

case "${1:-}" in
  dir) echo "${XDG_CACHE_HOME:-$HOME/.cache}/lanternfall/ccache" ;;
  counts) counts "$2" ;;
  report)
    read -r hits0 misses0 <<<"$3"
    read -r hits1 misses1 <<<"$(counts "$2")"
    hits=$((hits1 - hits0))
    total=$((hits + misses1 - misses0))
    if [ "$total" -eq 0 ]; then
      echo "compiler cache: nothing compiled"
    else
      awk -v h="$hits" -v t="$total" -v d="$2" \
        'BEGIN { printf "compiler cache: %d of %d compilations were hits (%.1f %%), cache in %s\n", h, t, 100 * h / t, d }'
    fi
    ;;
  *)
    echo "usage: $0 dir | counts DIR | report DIR 'HITS MISSES'" >&2
    exit 2
    ;;
esac
