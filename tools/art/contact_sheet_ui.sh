#!/bin/sh
# Contact sheets of the screen art (ui, characters, backgrounds, effects) at play size on the
# board's dark blue, once in colour and once in grey, written to build/contact/.
# Run after building the assets: cmake --build --preset release --target pebblo_assets
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
preset=${1:-release}
cache="$root/build/$preset/art-cache"
out="$root/build/contact"
font=$(fc-match -f "%{file}" "DejaVu Sans")
board='#123a80'
play_ppu=82  # pixels a unit in a 1080 pixel wide window
mkdir -p "$out"
[ -d "$cache" ] || { echo "no picture cache at $cache: build the assets first" >&2; exit 1; }

for atlas in ui characters backgrounds effects; do
  dir="$cache/$atlas"
  [ -d "$dir" ] || continue
  ppu=$(sed -n 's/^pixelsPerUnit: *\([0-9]*\).*/\1/p' "$root/assets/art/$atlas/atlas.yaml")
  ppu=${ppu:-100}
  scale=$((100 * play_ppu / ppu))
  cell=190
  [ "$atlas" = backgrounds ] && cell=420
  tmp=$(mktemp -d)
  for png in "$dir"/*.png; do
    name=$(basename "$png" .png)
    # at play size; only pictures bigger than a tile (backgrounds, the logo) are shrunk to fit it
    convert "$png" -resize "${scale}%" "$tmp/$name.png"
  done
  montage -label '%t' "$tmp"/*.png -background "$board" -fill white -font "$font" -pointsize 12 \
    -geometry "${cell}x${cell}>+8+6" -tile 8x "$out/ui_$atlas.png"
  convert "$out/ui_$atlas.png" -colorspace Gray "$out/ui_${atlas}_grey.png"
  rm -rf "$tmp"
  echo "$out/ui_$atlas.png"
done

# The characters put together from their parts, in each pose, so the rig can be checked.
if [ -f "$root/tools/art/rig_preview.svg.in" ] && [ -d "$cache/characters" ]; then :; fi
