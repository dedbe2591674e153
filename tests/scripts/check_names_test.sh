#!/usr/bin/env bash
# Runs scripts/check-names.sh on a copy of the tree, as it is and with one file planted or
# changed at a time, and checks that each mismatch fails naming file and class while the
# shapes the rule allows pass.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

root="$work/tree"
mkdir -p "$root/scripts"
for dir in engine sdk packages game app devtools; do cp -r "$repo/$dir" "$root/$dir"; done
cp "$repo/scripts/check-names.sh" "$root/scripts/"

failures=0
# check EXPECT [WHAT THE MESSAGE MUST CONTAIN]: runs the check on the tree as it now is.
check() {
  local expect=$1 says=${2:-} out rc=0
  out=$("$root/scripts/check-names.sh" "$root" 2>&1) || rc=$?
  if { [ "$expect" = pass ] && [ $rc -ne 0 ]; } || { [ "$expect" = fail ] && [ $rc -eq 0 ]; } ||
     { [ -n "$says" ] && ! grep -qF -- "$says" <<<"$out"; }; then
    echo "FAILED: $case should $expect${says:+ saying '$says'} (exit $rc):"
    echo "$out" | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}
# plant FILE CONTENT...: writes FILE (lines), to be removed by unplant.
planted=()
plant() {
  local file=$1
  shift
  mkdir -p "$root/$(dirname "$file")"
  printf '%s\n' "$@" >"$root/$file"
  planted+=("$file")
}
unplant() {
  for f in "${planted[@]}"; do rm -f "$root/$f"; done
  planted=()
}
# append FILE LINES...: adds lines to a file of the tree, undone by restore.
append() {
  local file=$1
  shift
  cp "$root/$file" "$work/saved"
  saved_file=$file
  printf '%s\n' "$@" >>"$root/$file"
}
restore() { cp "$work/saved" "$root/$saved_file"; }

case="the tree as it is"
check pass

case="a header named apart from its class"
plant game/UI/Windows/Extra.h '#pragma once' 'namespace UI::Windows {' \
  'class ExtraWindow {' 'public:' '    void Open();' '};' '}  // namespace UI::Windows'
check fail "game/UI/Windows/Extra.h: holds class ExtraWindow, not Extra"
unplant

case="a header of plain records only, named apart"
plant engine/core/Extra.h '#pragma once' 'namespace engine {' 'struct ExtraRecord {' '    int count = 0;' '};' \
  '}  // namespace engine'
check fail "engine/core/Extra.h: holds class ExtraRecord, not Extra"
unplant

case="a header of functions with the records they give"
plant engine/core/Extra.h '#pragma once' 'namespace engine {' 'struct ExtraResult {' '    int count = 0;' '};' \
  'ExtraResult CountExtras(int limit);' '}  // namespace engine'
check pass
unplant

case="a header holding its class and a helper"
plant engine/core/Extra.h '#pragma once' 'namespace engine {' 'struct ExtraPart {' '    int count = 0;' '};' \
  'class Extra {' 'public:' '    void Add(ExtraPart part);' '};' '}  // namespace engine'
check pass
unplant

case="members defined in another class's file"
append game/Game/Characters/HeroRoot.cpp 'namespace Game::Characters {' 'void LevelHeroes::Planted() {}' '}'
check fail "game/Game/Characters/HeroRoot.cpp:"
check fail "defines members of LevelHeroes, declared in LevelHeroes.h"
restore

case="a static member defined in another class's file"
append game/Game/Characters/HeroRoot.cpp 'namespace Game::Characters {' 'int LevelHeroes::planted = 0;' '}'
check fail "defines members of LevelHeroes"
restore

case="members qualified by namespace, outside it"
append engine/core/GameObject.cpp 'void engine::Component::Planted() {}'
check fail "engine/core/GameObject.cpp:"
check fail "defines members of Component, declared in Component.h"
restore

case="a nested class's members go with its outer class"
plant engine/core/Extra.h '#pragma once' 'namespace engine {' 'class Extra {' 'public:' '    struct Part {' \
  '        void Add();' '    };' '};' '}  // namespace engine'
plant engine/core/Extra.cpp '#include "engine/core/Extra.h"' 'namespace engine {' 'void Extra::Part::Add() {}' '}'
check pass
plant engine/core/Other.cpp '#include "engine/core/Extra.h"' 'namespace engine {' 'void Extra::Part::Add() {}' '}'
check fail "engine/core/Other.cpp:3: defines members of Extra, declared in Extra.h"
unplant

case="a template's members in another file"
plant engine/core/Extra.h '#pragma once' 'namespace engine {' 'template <class T>' 'class Extra {' 'public:' \
  '    void Add();' '};' '}  // namespace engine'
plant engine/core/Other.cpp '#include "engine/core/Extra.h"' '' '/* Defined apart,' '   on purpose. */' \
  'namespace engine {' 'template <class T>' 'void Extra<T>::Add() {}' 'template class Extra<int>;' '}'
check fail "engine/core/Other.cpp:7: defines members of Extra"
unplant

case="a class a .cpp declares itself, a call, a comment and a string"
plant engine/core/Extra.h '#pragma once' 'namespace engine {' 'void Run();' '}  // namespace engine'
plant engine/core/Extra.cpp '#include "engine/core/Extra.h"' 'namespace engine {' 'namespace {' 'class LevelHeroes {' 'public:' '    void Add();' '};' \
  'void LevelHeroes::Add() {}' '}  // namespace' '// void Component::Planted() {}' \
  'const char* kText = "void Component::Planted() {}";' 'void Run() { Component::Current(); }' '}'
check pass
unplant

case="a .cpp with no header of its name"
plant game/UI/Windows/Windows.cpp 'namespace UI::Windows {' 'void OpenAll() {}' '}'
check fail "game/UI/Windows/Windows.cpp: no Windows.h beside it"
unplant

case="a registration file, the exceptions' first row"
plant game/Game/Characters/ExtraRegistration.cpp 'namespace Game::Characters {' 'void LevelHeroes::Planted() {}' '}'
check pass
unplant

case="an exception taken out of the table"
sed -i '/Signals\\.h"/d' "$root/scripts/check-names.sh"
check fail "game/Infrastructure/Signals/Signals.h: holds class StartGameSignal"
cp "$repo/scripts/check-names.sh" "$root/scripts/"

if [ $failures -ne 0 ]; then
  echo "$failures case(s) failed"
  exit 1
fi
echo "file names: all cases hold"
