#!/usr/bin/env bash
# Runs scripts/check-includes.sh on small trees, each with one include, and checks that
# the arrows the rules forbid fail and the allowed ones pass.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# [table=SED] [floors=SED] check  expect  file  include  [what the message must contain]
# An include written <...> stays so, any other is quoted; table edits the module table.
check() {
  local expect=$1 file=$2 inc=$3 says=${4:-}
  local root="$work/tree"
  rm -rf "$root"
  mkdir -p "$root/docs" "$root/$(dirname "$file")" "$root/engine/ui"
  sed -e "${table:-}" "$repo/docs/engine.md" >"$root/docs/engine.md"
  sed -e "${floors:-}" "$repo/docs/game.md" >"$root/docs/game.md"
  touch "$root/engine/ui/Canvas.h"
  case "$inc" in
    "<"*) printf '#include %s\n' "$inc" >"$root/$file" ;;
    *) printf '#include "%s"\n' "$inc" >"$root/$file" ;;
  esac
  local out rc=0
  out=$("$repo/scripts/check-includes.sh" "$root" 2>&1) || rc=$?
  if { [ "$expect" = pass ] && [ $rc -ne 0 ]; } || { [ "$expect" = fail ] && [ $rc -eq 0 ]; } ||
     { [ -n "$says" ] && ! grep -qF -- "$says" <<<"$out"; }; then
    echo "FAILED: $file including $inc${table:+ (table: $table)} should $expect${says:+ saying '$says'} (exit $rc):"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}

check pass engine/core/A.h engine/core/B.h
check pass engine/ui/A.cpp engine/render/Camera.h
check fail engine/render/A.cpp engine/ui/Canvas.h "engine/render may not include engine/ui/Canvas.h"
check fail engine/render/A.cpp ../ui/Canvas.h "engine/render may not include engine/ui/Canvas.h"
check fail engine/physics/A.h engine/tween/Tween.h "engine/physics may not include"
check fail engine/newmodule/A.cpp engine/core/Log.h "engine/newmodule has no row"
check fail engine/core/A.h game/Game/X.h "engine/ may not include game/Game/X.h"
check fail sdk/mediation/A.h packages/ads/X.h "sdk/ may not include"
check fail packages/ads/A.cpp game/Game/X.h "packages/ may not include"
check pass packages/ads/A.cpp sdk/mediation/X.h
check pass game/Game/A.cpp packages/ads/X.h
check fail game/Game/A.cpp app/demos/X.h "game/ may not include"
check fail app/main.cpp engine/testing/HeadlessWorld.h "engine/testing is for tests"
check fail game/Game/A.cpp engine/testing/HeadlessWorld.h "engine/testing is for tests"
check fail engine/ui/A.cpp engine/testing/HeadlessWorld.h "engine/testing is for tests"
check pass tests/engine/A.cpp engine/testing/HeadlessWorld.h
check pass bench/a.cpp engine/testing/HeadlessWorld.h
check pass engine/testing/A.cpp engine/di/Context.h
# A project header in angle brackets is found through the include path all the same.
check fail game/Game/A.cpp "<engine/ui/Canvas.h>" "project headers are included with quotes"
check fail engine/render/A.cpp "<engine/ui/Canvas.h>" "engine/render may not include engine/ui/Canvas.h"
check pass engine/render/A.cpp "<vector>"
check pass game/Game/A.cpp "<nlohmann/json.hpp>"
# Every kind of source file counts.
check fail engine/render/A.ipp engine/ui/Canvas.h "engine/render may not include engine/ui/Canvas.h"
check fail engine/render/A.hxx ../ui/Canvas.h "engine/render may not include engine/ui/Canvas.h"
# The module table itself: an arrow that closes a cycle, or one to no module, is wrong
# even before any include uses it.
table='s/^| `core` | — |/| `core` | `ui` |/' \
  check fail engine/core/A.h engine/core/B.h "the module table has a cycle: core -> ui -> core"
table='s/^| `render` | `core`, `assets` |/| `render` | `core`, `assets`, `ui` |/' \
  check fail engine/core/A.h engine/core/B.h "the module table has a cycle"
table='s/^| `audio` | `core` |/| `audio` | `core`, `tween` |/' check pass engine/audio/A.cpp engine/tween/Tween.h
table='s/^| `audio` | `core` |/| `audio` | `core`, `sound` |/' \
  check fail engine/core/A.h engine/core/B.h "names sound, which is no module"
table='s/^| `audio` | `core` |/| `audio` | `core`, `testing` |/' \
  check fail engine/core/A.h engine/core/B.h "names testing, which is for tests only"

# The game's floors (docs/game.md): down or level passes, up fails, and so does a game file
# no row places; the tools stand above the game and the app, and examples on the engine only.
check pass game/Game/Levels/A.cpp game/Infrastructure/Signals/Signals.h
check pass game/UI/A.cpp game/Game/Levels/GameLevel.h
check pass game/Game/Levels/A.cpp game/UI/Windows/FailWindow.h
check pass game/Infrastructure/Installers/A.cpp game/Game/Levels/GameLevel.h
check fail game/Game/Levels/A.cpp game/Infrastructure/Installers/GameSceneInstaller.h \
  "runs up from floor 2 (features) to floor 3 (composition)"
check fail game/Infrastructure/Signals/A.h game/Game/Levels/GameLevel.h \
  "runs up from floor 1 (contracts) to floor 2 (features)"
check fail game/Infrastructure/Loaders/A.h game/Infrastructure/Loaders/LevelLoader.h "runs up from floor 1"
check fail game/A.h engine/core/Log.h "has no floor"
floors='s#`game/Cheats/`, ##' check fail game/Cheats/A.cpp engine/core/Log.h "has no floor"
floors='/^| 2 | features/d' check fail game/Game/Levels/A.cpp engine/core/Log.h "no floor"
check fail game/Game/Levels/A.cpp devtools/Autoplay/AutoplayBot.h "game/ may not include devtools/"
check fail app/main.cpp devtools/Plan/LevelPlan.h "app/ may not include devtools/"
check pass devtools/Plan/LevelPlan.cpp game/Infrastructure/Loaders/LevelLoader.h
check pass devtools/main.cpp app/GameRun.h
check fail examples/core/A.cpp game/Game/Levels/GameLevel.h "examples/ may not include"
check pass examples/core/A.cpp engine/core/Log.h

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "include rules: all cases hold"
