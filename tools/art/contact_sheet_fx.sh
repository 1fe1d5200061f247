#!/usr/bin/env bash
# Contact sheets of the board effects: every effect the effect manager shows, drawn by the game
# over a patch of board at play size (82 pixels a unit), at four moments after it started (80, 200,
# 400 and 800 ms), one effect a row. Uses the `fx-*` shots of pebblo-tool.
#
#   tools/art/contact_sheet_fx.sh [preset [rows-per-sheet]]
#
# The sheets are written to build/<preset>/contact/fx_*.png (colour and grey).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
preset=${1:-release}
per=${2:-8}
build=$root/build/$preset
tool=$build/tools/pebblo-tool
[ -x "$tool" ] || { echo "no pebblo-tool in $build: build it first" >&2; exit 1; }
out=$build/contact
frames=$out/fx_frames
mkdir -p "$frames"
# 7.2 units across at 82 pixels a unit.
size=590x590
names=()
while read -r shot _; do
  case $shot in fx-*-80) names+=("${shot%-80}");; esac
done < <(cd "$root/assets" && "$tool" shot --list)
# Three shots at a time: the machine is shared.
for name in "${names[@]}"; do for ms in 80 200 400 800; do echo "$name-$ms"; done; done |
  (cd "$root/assets" && xargs -P 3 -I{} "$tool" shot {} --out "$frames/{}.png" --size $size >/dev/null 2>&1)
rows=()
for name in "${names[@]}"; do
  tiles=()
  for ms in 80 200 400 800; do tiles+=("$frames/$name-$ms.png"); done
  row=$frames/row_$name.png
  montage -background '#10244a' -fill white -pointsize 16 -label '%t' "${tiles[@]}" -tile 4x1 -geometry +4+4 "$row"
  rows+=("$row")
done
i=0
for ((start = 0; start < ${#rows[@]}; start += per)); do
  sheet=$out/fx_$i.png
  convert "${rows[@]:start:per}" -append "$sheet"
  convert "$sheet" -colorspace Gray "$out/fx_${i}_grey.png"
  echo "$sheet"
  i=$((i + 1))
done
