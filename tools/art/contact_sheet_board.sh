#!/usr/bin/env bash
# Contact sheets of the board sprites at play size (82 pixels a unit, as in a 1080 pixel wide
# window) on the board's blue, once in colour and once in grey, so that each thing can be checked
# against its neighbours both ways. Reads the pictures the release build drew into its cache.
#
#   tools/art/contact_sheet_board.sh [atlas [glob [columns]]]
#   e.g. tools/art/contact_sheet_board.sh pieces 'bomb_*'
#
# Without arguments it makes one sheet per board atlas (pieces, panels, goals). The sheets are
# written to build/release/contact/.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build/release
out=$build/contact
mkdir -p "$out"

sheet() {
  local atlas=$1 glob=$2 columns=$3
  local dir=$build/art-cache/$atlas
  if [ ! -d "$dir" ]; then
    echo "no pictures for $atlas: build the pebblo_assets target first" >&2
    return 1
  fi
  local files=()
  for f in "$dir"/$glob.png; do [ -e "$f" ] && files+=("$f"); done
  if [ ${#files[@]} -eq 0 ]; then
    echo "no pictures match $atlas/$glob" >&2
    return 1
  fi
  local tag=$atlas
  [ "$glob" != "*" ] && tag=${atlas}_$(echo "$glob" | sed 's/[^a-z0-9]\{1,\}/_/g; s/^_//; s/_$//')
  # Pictures up to a cell and a bit share one sheet; the few multi-cell ones get their own, so
  # that every tile keeps its play size.
  local small=() large=()
  for f in "${files[@]}"; do
    read -r w h < <(identify -format '%w %h\n' "$f")
    if [ "$w" -gt 160 ] || [ "$h" -gt 160 ]; then large+=("$f"); else small+=("$f"); fi
  done
  local part
  for part in small large; do
    local -n list=$part
    [ ${#list[@]} -eq 0 ] && continue
    local name=board_$tag box="124x124>"
    [ $part = large ] && name=${name}_large box="364x364>"
    montage -background '#1d4a97' -fill white -pointsize 11 -label '%t' \
      -resize 82% "${list[@]}" -tile "${columns}x" -geometry "$box+8+8" "$out/$name.png"
    convert "$out/$name.png" -colorspace Gray "$out/${name}_grey.png"
    echo "$out/$name.png"
    echo "$out/${name}_grey.png"
  done
}

if [ $# -ge 1 ]; then
  sheet "$1" "${2:-*}" "${3:-10}"
else
  for atlas in pieces panels goals; do sheet "$atlas" "*" 10 || true; done
fi
