#!/usr/bin/env bash
# Checks the direction of every project #include "..." in the tree:
#   - the layers: app -> game -> packages -> sdk -> engine (each may include the layers to
#     its right and itself; a package never includes game/, engine only engine/);
#   - the engine modules: each includes only itself and the modules docs/engine.md
#     allows it ("Module dependencies" table);
#   - engine/testing is for tests, benchmarks and tools: nothing the game binary is
#     built from includes it.
# Lists every include that breaks a rule and exits non-zero.
#   scripts/check-includes.sh [ROOT]   (default: this checkout)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

doc=docs/engine.md
if [ ! -f "$doc" ]; then
  echo "check-includes: $doc not found" >&2
  exit 2
fi
# "| `render` | `core`, `assets` |" rows of the section "## Module dependencies".
rules=$(awk '
  /^## / { inside = ($0 ~ /^## Module dependencies/) ; next }
  inside && /^\| *`[a-z]+` *\|/ {
    split($0, cell, "|")
    module = cell[2]; gsub(/[` ]/, "", module)
    deps = cell[3]; gsub(/[`,]/, " ", deps); gsub(/—|-/, " ", deps)
    print module ":" deps
  }' "$doc")
if [ -z "$rules" ]; then
  echo "check-includes: no module table under '## Module dependencies' in $doc" >&2
  exit 2
fi

dirs=()
for d in engine sdk packages game app tools bench tests fuzz; do [ -d "$d" ] && dirs+=("$d"); done

# file:line:include for every quoted include.
check() {
grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.cc' --include='*.inl' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${dirs[@]}" |
  sed -E 's/^([^:]+):([0-9]+):.*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1 \2 \3/' |
  while read -r file line inc; do
    # Includes relative to the file's folder resolve to their path in the tree.
    case "$inc" in
      engine/* | sdk/* | packages/* | game/* | app/* | tools/* | bench/* | tests/* | fuzz/*) ;;
      *)
        rel=$(realpath -m --relative-to="$root" "$(dirname "$file")/$inc")
        if [ -e "$rel" ]; then inc=$rel; else continue; fi
        ;;
    esac
    echo "$file $line $inc"
  done |
  awk -v rules="$rules" '
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; ++i) {
        split(lines[i], kv, ":")
        known[kv[1]] = 1
        m = split(kv[2], deps, " ")
        allowed[kv[1]] = ""
        for (j = 1; j <= m; ++j) { may[kv[1], deps[j]] = 1; allowed[kv[1]] = allowed[kv[1]] " " deps[j] }
      }
      # Layers each layer may include, besides itself.
      layer["app"] = "game packages sdk engine"
      layer["game"] = "packages sdk engine"
      layer["packages"] = "sdk engine"
      layer["sdk"] = "engine"
      layer["engine"] = ""
      # Never part of the game binary: only these include engine/testing.
      testingUser["tests"] = testingUser["bench"] = testingUser["tools"] = testingUser["fuzz"] = 1
      bad = 0
    }
    function fail(msg) { printf "%s:%s: %s\n", $1, $2, msg; bad = 1 }
    {
      file = $1; inc = $3
      split(file, f, "/"); split(inc, t, "/")
      from = f[1]; to = t[1]
      if (to == "engine" && t[2] == "testing" && !(from in testingUser) && !(from == "engine" && f[2] == "testing"))
        fail("includes " inc ": engine/testing is for tests and benchmarks only")
      if (from in layer) {
        if (to != from && index(" " layer[from] " ", " " to " ") == 0)
          fail(from "/ may not include " inc " (" from " may include: " (layer[from] == "" ? "only " from "/" : layer[from]) ")")
      }
      if (from == "engine" && to == "engine" && f[2] != t[2] && f[2] != "testing") {
        if (!(f[2] in known))
          fail("engine/" f[2] " has no row in the module table of docs/engine.md")
        else if (!((f[2], t[2]) in may))
          fail("engine/" f[2] " may not include " inc " (allowed:" (allowed[f[2]] == "" ? " nothing" : allowed[f[2]]) "; see docs/engine.md)")
      }
    }
    END { exit bad }'
}
if ! check; then
  echo "check-includes: include rules broken (see docs/engine.md, Module dependencies)" >&2
  exit 1
fi
echo "check-includes: include directions hold"
