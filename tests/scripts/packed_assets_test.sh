#!/usr/bin/env bash
# The assets as the game ships them: the packed real assets pass the game's validator
# (GAME, the first argument: the game with its tools), their sounds are IMA ADPCM and load,
# and the fonts, cut down to the characters of the shipped texts, keep every one of them; a text added later brings its characters along, and a
# character no font has stops the packing with its name.
#   packed_assets_test.sh GAME
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
pack=$root/scripts/web-site.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "packed_assets_test: $*" >&2; exit 1; }

game=${1:?the game binary}
/usr/bin/python3 "$pack" assets "$root/assets" "$work/real" >/dev/null
"$game" --headless --validate --assets "$work/real" --data-dir "$work/data" >/dev/null ||
  fail "the packed assets do not pass the validator"
/usr/bin/python3 "$pack" check-fonts "$root/assets" "$work/real" || fail "the real assets lost characters"
for font in "$root"/assets/fonts/*.ttf; do
  [ "$(stat -c %s "$work/real/fonts/$(basename "$font")")" -lt "$(stat -c %s "$font")" ] ||
    fail "$(basename "$font") was not cut down"
done

# The sounds ship as IMA ADPCM (format 17, in the 'fmt ' chunk the packing writes first), in
# under 30 % of the source's bytes, and the game loads every one of them.
count=0
for wav in "$root"/assets/audio/*.wav; do
  packed=$work/real/audio/$(basename "$wav")
  tag=$(od -An -tu2 -j20 -N2 "$packed" | tr -d ' ')
  [ "$tag" = 17 ] || fail "$(basename "$wav") is packed as format $tag, not IMA ADPCM"
  count=$((count + 1))
done
[ "$count" -gt 0 ] || fail "no sounds in $root/assets/audio"
source_bytes=$(cat "$root"/assets/audio/*.wav | wc -c)
packed_bytes=$(cat "$work"/real/audio/*.wav | wc -c)
[ $((packed_bytes * 100)) -lt $((source_bytes * 30)) ] ||
  fail "the packed sounds are $packed_bytes bytes, not under 30 % of the source's $source_bytes"
log=$("$game" --headless --frames 3 --assets "$work/real" --data-dir "$work/data" 2>&1) ||
  fail "the game does not run on the packed assets: $log"
case "$log" in *"stays silent"*) fail "a packed sound does not load: $log" ;; esac

# A new text with a character outside ASCII (a-ring, in JSON's escape) keeps it.
mkdir -p "$work/src/fonts" "$work/src/resources"
cp "$root"/assets/fonts/*.ttf "$work/src/fonts/"
printf '// a window\n{ "text": "Sk\\u00e5l // not a comment" }\n' > "$work/src/resources/window.json"
/usr/bin/python3 "$pack" assets "$work/src" "$work/new" >/dev/null
/usr/bin/python3 "$pack" check-fonts "$work/src" "$work/new" || fail "a new text lost its characters"

# The real fonts checked against a text they cannot draw: named, and the check fails.
printf '{ "text": "\\u4e2d" }\n' > "$work/src/resources/window.json"
if out=$(/usr/bin/python3 "$pack" check-fonts "$work/src" "$work/new" 2>&1); then
  fail "a character no font has passed the check"
fi
case "$out" in *"DejaVuSans.ttf"*"中"*) ;; *) fail "the check did not name the font and character: $out" ;; esac
echo "packed_assets_test: ok"
