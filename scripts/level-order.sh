#!/usr/bin/env bash
# Prints the levels of the level order, one a line: the quoted names inside "levelsOrder": [ ... ]
# of assets/configs/LevelsOrderConfig.json. Exits 2 when it names none.
#   scripts/level-order.sh [ORDER_FILE]
set -euo pipefail
order=${1:-$(cd "$(dirname "$0")/.." && pwd)/assets/configs/LevelsOrderConfig.json}
levels=$(sed -n '/"levelsOrder"/,/]/p' "$order" | grep -o '"[A-Za-z0-9_]*"' | tr -d '"' | grep -v '^levelsOrder$' || true)
if [ -z "$levels" ]; then
  echo "level-order: no levels in $order" >&2
  exit 2
fi
echo "$levels"
