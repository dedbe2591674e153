#!/usr/bin/env bash
# Checks that every C++ source in the tree is formatted as .clang-format says; lists the
# files that are not and exits non-zero. Fix them with: clang-format-14 -i FILE...
# The formatter is pinned to the major version Debian ships (clang-format-14, installed by
# scripts/deps.sh): versions format the same file differently, and two machines must agree.
# CLANG_FORMAT=PATH names another binary of that version; any other version is refused.
set -euo pipefail
cd "$(dirname "$0")/.."

pinned_major=14
formatter=${CLANG_FORMAT:-clang-format-$pinned_major}
if ! command -v "$formatter" >/dev/null; then
  echo "check-format: $formatter is not installed (scripts/deps.sh installs it)" >&2
  exit 2
fi
version=$("$formatter" --version 2>&1 || true)
major=$(sed -nE 's/.*clang-format version ([0-9]+)[.].*/\1/p' <<<"$version" | head -n 1)
if [ "$major" != "$pinned_major" ]; then
  echo "check-format: formatting is pinned to clang-format $pinned_major, but $formatter is: ${version:-(no version)}" >&2
  echo "check-format: install clang-format-$pinned_major (scripts/deps.sh does)" >&2
  exit 2
fi

# Tracked and new (not ignored) files, so a file not yet added is checked too.
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- \
  '*.h' '*.hpp' '*.ipp' '*.inl' '*.cpp' '*.cc' | sort -zu)
[ ${#files[@]} -eq 0 ] && exit 0

unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P "$(nproc)" sh -c '
    formatter=$1
    shift
    for f in "$@"; do
      [ -f "$f" ] || continue
      "$formatter" --style=file "$f" | cmp -s - "$f" || echo "$f"
    done' sh "$formatter" | sort)

if [ -n "$unformatted" ]; then
  echo "check-format: these files differ from .clang-format:" >&2
  echo "$unformatted" | sed 's/^/  /' >&2
  echo "check-format: fix with: $formatter -i <file>..." >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
