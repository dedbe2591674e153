#!/usr/bin/env bash
# Checks the direction of every project #include in the tree:
#   - the layers: devtools -> app -> game -> packages -> sdk -> engine (each may include the
#     layers to its right and itself; a package never includes game/, engine only engine/;
#     examples/ only engine/);
#   - the game's floors: a file under game/ includes game headers of its own floor and the
#     floors below only, and every file there has a floor ("## Floors" in docs/game.md);
#   - the engine modules: each includes only itself and the modules docs/engine.md
#     allows it ("Module dependencies" table), and that table has no cycle;
#   - engine/testing is for tests, benchmarks and tools: nothing the game binary is
#     built from includes it;
#   - project headers are included with quotes: an angle-bracket include of one would
#     also be found through the include path, so it is checked like the others and fails.
# Every C and C++ source and header counts (.h, .hpp, .ipp, .inl, .cpp, ...). Lists every
# include that breaks a rule and exits non-zero.
#   scripts/check-includes.sh [ROOT]   (default: this checkout)
set -euo pipefail
root=$(cd "${1:-$(dirname "$0")/..}" && pwd)
cd "$root"

doc=docs/engine.md
if [ ! -f "$doc" ]; then
  echo "check-includes: $doc not found" >&2
  exit 2
fi
# "line:module:deps" for each "| `render` | `core`, `assets` |" row of the section
# "## Module dependencies".
rules=$(awk '
  /^## / { inside = ($0 ~ /^## Module dependencies/) ; next }
  inside && /^\| *`[a-z]+` *\|/ {
    split($0, cell, "|")
    module = cell[2]; gsub(/[` ]/, "", module)
    deps = cell[3]; gsub(/[`,]/, " ", deps); gsub(/—|-/, " ", deps)
    print NR ":" module ":" deps
  }' "$doc")
if [ -z "$rules" ]; then
  echo "check-includes: no module table under '## Module dependencies' in $doc" >&2
  exit 2
fi

floors_doc=docs/game.md
if [ ! -f "$floors_doc" ]; then
  echo "check-includes: $floors_doc not found" >&2
  exit 2
fi
# "line:floor:name:prefix" for each prefix of each "| 2 | features | `game/Game/`, ... |" row of
# the section "## Floors".
floors=$(awk '
  /^## / { inside = ($0 ~ /^## Floors/); next }
  inside && /^\| *[0-9]+ *\|/ {
    split($0, cell, "|")
    floor = cell[2]; gsub(/ /, "", floor)
    name = cell[3]; gsub(/ /, "", name)
    n = split(cell[4], prefix, ",")
    for (i = 1; i <= n; ++i) { p = prefix[i]; gsub(/[` ]/, "", p); if (p != "") print NR ":" floor ":" name ":" p }
  }' "$floors_doc")
if [ -z "$floors" ]; then
  echo "check-includes: no floor table under '## Floors' in $floors_doc" >&2
  exit 2
fi

layers=(engine sdk packages game app devtools examples tools bench tests fuzz)
dirs=()
for d in "${layers[@]}"; do [ -d "$d" ] && dirs+=("$d"); done
sources=()
names=()
for ext in h hh hpp hxx ipp tpp inl inc c cc cpp cxx; do
  sources+=(--include="*.$ext")
  names+=(${names[0]+-o} -name "*.$ext")
done
project_prefix=$(IFS='|'; echo "${layers[*]}")

# "file line include quoted|angle" for every include of a project header.
includes() {
  [ ${#dirs[@]} -eq 0 ] && return 0
  # grep exits 1 on a tree without includes; only its errors count.
  { grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include[[:space:]]*("[^"]+"|<[^>]+>)' "${dirs[@]}" ||
    [ $? -eq 1 ]; } |
    sed -E 's/^([^:]+):([0-9]+):[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">].*/\1 \2 \4 \3/' |
    while read -r file line inc mark; do
      if [ "$mark" = "<" ]; then
        # Through the include path only the tree's root names project headers.
        [[ "$inc" =~ ^($project_prefix)/ ]] || continue
        echo "$file $line $inc angle"
        continue
      fi
      # Includes relative to the file's folder resolve to their path in the tree.
      if ! [[ "$inc" =~ ^($project_prefix)/ ]]; then
        rel=$(realpath -m --relative-to="$root" "$(dirname "$file")/$inc")
        if [ -e "$rel" ]; then inc=$rel; else continue; fi
      fi
      echo "$file $line $inc quoted"
    done
}

check() {
  # Every game file, also one without includes, must have a floor: a line "file 0 - none".
  {
    includes
    if [ -d game ]; then find game -type f \( "${names[@]}" \) -printf '%p 0 - none\n'; fi
  } |
    awk -v rules="$rules" -v doc="$doc" -v floors="$floors" -v floorsDoc="$floors_doc" '
    function fail(msg) { printf "%s:%s: %s\n", $1, $2, msg; bad = 1 }
    # The floor row of a game file: the longest prefix of the table that starts its path.
    function floorOf(path,    i, best) {
      best = 0
      for (i = 1; i <= nprefix; ++i)
        if (index(path, prefix[i]) == 1 && (best == 0 || length(prefix[i]) > length(prefix[best]))) best = i
      return best
    }
    # Depth-first walk of the module table; an arrow back into the current path is a cycle.
    function visit(m,    i, n, d, list, k, cycle) {
      state[m] = 1; path[++depth] = m
      n = split(allowed[m], list, " ")
      for (i = 1; i <= n; ++i) {
        d = list[i]
        if (d == m || !(d in known)) continue
        if (state[d] == 1) {
          cycle = d
          for (k = depth; k >= 1 && path[k] != d; --k) cycle = path[k] " -> " cycle
          cycle = d " -> " cycle
          printf "%s:%s: the module table has a cycle: %s (an arrow closes it; remove one)\n", doc, row[m], cycle
          bad = 1
        } else if (state[d] == 0) {
          visit(d)
        }
      }
      --depth; state[m] = 2
    }
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; ++i) {
        split(lines[i], kv, ":")
        known[kv[2]] = 1
        row[kv[2]] = kv[1]
        allowed[kv[2]] = ""
        m = split(kv[3], deps, " ")
        for (j = 1; j <= m; ++j) { may[kv[2], deps[j]] = 1; allowed[kv[2]] = allowed[kv[2]] " " deps[j] }
      }
      bad = 0
      # engine/testing may include any module and none includes it: it takes no part in cycles.
      for (mod in known) {
        if (mod == "testing") continue
        m = split(allowed[mod], deps, " ")
        for (j = 1; j <= m; ++j)
          if (deps[j] == "testing") {
            printf "%s:%s: the row of %s names testing, which is for tests only\n", doc, row[mod], mod
            bad = 1
          } else if (!(deps[j] in known)) {
            printf "%s:%s: the row of %s names %s, which is no module of the table\n", doc, row[mod], mod, deps[j]
            bad = 1
          }
      }
      for (mod in known) state[mod] = 0
      state["testing"] = 2
      for (mod in known) if (state[mod] == 0) { depth = 0; visit(mod) }
      nprefix = split(floors, frows, "\n")
      for (i = 1; i <= nprefix; ++i) {
        split(frows[i], kv, ":")
        floorNumber[i] = kv[2]; floorName[i] = kv[3]; prefix[i] = kv[4]
      }
      # Layers each layer may include, besides itself.
      layer["devtools"] = "app game packages sdk engine"
      layer["examples"] = "engine"
      layer["app"] = "game packages sdk engine"
      layer["game"] = "packages sdk engine"
      layer["packages"] = "sdk engine"
      layer["sdk"] = "engine"
      layer["engine"] = ""
      # Never part of the game binary: only these include engine/testing.
      testingUser["tests"] = testingUser["bench"] = testingUser["tools"] = testingUser["fuzz"] = 1
    }
    {
      file = $1; inc = $3
      split(file, f, "/"); split(inc, t, "/")
      if ($4 == "none") {
        if (!floorOf(file)) fail("has no floor in " floorsDoc " (add its folder to a row of Floors)")
        next
      }
      if (f[1] == "game" && t[1] == "game") {
        a = floorOf(file); b = floorOf(inc)
        if (a && b && floorNumber[b] > floorNumber[a])
          fail("includes " inc ": runs up from floor " floorNumber[a] " (" floorName[a] ") to floor " floorNumber[b] " (" floorName[b] "); see " floorsDoc)
      }
      from = f[1]; to = t[1]
      if ($4 == "angle")
        fail("includes <" inc ">: project headers are included with quotes (\"" inc "\")")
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
  echo "check-includes: include rules broken (see docs/engine.md, Module dependencies, and docs/game.md, Floors)" >&2
  exit 1
fi
echo "check-includes: include directions hold"
