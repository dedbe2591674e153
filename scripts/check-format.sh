#!/usr/bin/env bash
# Checks that every C++ source in the tree is formatted as .clang-format says; lists the
# files that are not and exits non-zero. Fix them with: clang-format -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang-format >/dev/null; then
  echo "check-format: clang-format is not installed (scripts/deps.sh installs it)" >&2
  exit 2
fi

# Tracked and new (not ignored) files, so a file not yet added is checked too.
mapfile -d '' files < <(git ls-files -z --cached --others --exclude-standard -- \
  '*.h' '*.hpp' '*.cpp' '*.cc' '*.inl' | sort -zu)
[ ${#files[@]} -eq 0 ] && exit 0

unformatted=$(printf '%s\0' "${files[@]}" |
  xargs -0 -n 16 -P "$(nproc)" sh -c '
    for f in "$@"; do
      [ -f "$f" ] || continue
      clang-format --style=file "$f" | cmp -s - "$f" || echo "$f"
    done' sh | sort)

if [ -n "$unformatted" ]; then
  echo "check-format: these files differ from .clang-format:" >&2
  echo "$unformatted" | sed 's/^/  /' >&2
  echo "check-format: fix with: clang-format -i <file>..." >&2
  exit 1
fi
echo "check-format: ${#files[@]} files formatted"
