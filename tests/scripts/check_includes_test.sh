#!/usr/bin/env bash
# Runs scripts/check-includes.sh on small trees, each with one include, and checks that
# the arrows the rules forbid fail and the allowed ones pass.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
# expect  file  include  [what the message must contain]
check() {
  local expect=$1 file=$2 inc=$3 says=${4:-}
  local root="$work/tree"
  rm -rf "$root"
  mkdir -p "$root/docs" "$root/$(dirname "$file")" "$root/engine/ui"
  cp "$repo/docs/engine.md" "$root/docs/"
  touch "$root/engine/ui/Canvas.h"
  printf '#include "%s"\n' "$inc" >"$root/$file"
  local out rc=0
  out=$("$repo/scripts/check-includes.sh" "$root" 2>&1) || rc=$?
  if { [ "$expect" = pass ] && [ $rc -ne 0 ]; } || { [ "$expect" = fail ] && [ $rc -eq 0 ]; } ||
     { [ -n "$says" ] && ! grep -qF -- "$says" <<<"$out"; }; then
    echo "FAILED: $file including $inc should $expect${says:+ saying '$says'} (exit $rc):"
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

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "include rules: all cases hold"
