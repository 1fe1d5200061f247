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

# The cast put together from its parts, in each pose, so that the rig can be checked: every part
# is drawn in its character's frame and its viewBox says where it sits in that frame.
chars="$root/assets/art/characters"
[ -d "$cache/characters" ] || exit 0
ppu=$(sed -n 's/^pixelsPerUnit: *\([0-9]*\).*/\1/p' "$chars/atlas.yaml")
tmp=$(mktemp -d)
while read -r pose parts; do
  [ -n "$pose" ] || continue
  layers=""
  for p in $parts; do
    # the frame's origin is 130 left of and 250 above the ground point
    offset=$(sed -n 's/.*viewBox="\([^"]*\)".*/\1/p' "$chars/$p.svg" | head -1 |
      awk -v ppu="$ppu" '{ printf "+%d+%d", ($1 + 130) * ppu / 100 + 0.5, ($2 + 250) * ppu / 100 + 0.5 }')
    layers="$layers -page $offset $cache/characters/$p.png"
  done
  w=$((260 * ppu / 100)); h=$((270 * ppu / 100))
  # shellcheck disable=SC2086
  convert -size "${w}x${h}" "xc:$board" $layers -flatten -resize "$((100 * play_ppu / ppu))%" "$tmp/$pose.png"
done <<'POSES'
pebblo_idle pebblo_shadow pebblo_arm_left pebblo_arm_right pebblo_body pebblo_sprout pebblo_eyes_open pebblo_mouth_smile
pebblo_blink pebblo_shadow pebblo_arm_left pebblo_arm_right pebblo_body pebblo_sprout pebblo_eyes_closed pebblo_mouth_closed
pebblo_happy pebblo_shadow pebblo_arm_left pebblo_arm_right pebblo_body pebblo_sprout pebblo_eyes_happy pebblo_mouth_grin
pebblo_sad pebblo_shadow pebblo_arm_left pebblo_arm_right pebblo_body pebblo_sprout pebblo_eyes_sad pebblo_mouth_sad pebblo_tear
pebblo_oh pebblo_shadow pebblo_arm_left pebblo_arm_right pebblo_body pebblo_sprout pebblo_eyes_open pebblo_mouth_o
lirra_idle lirra_shadow lirra_flipper_left lirra_flipper_right lirra_body lirra_eyes_open lirra_beak_closed
lirra_happy lirra_shadow lirra_flipper_left lirra_flipper_right lirra_body lirra_eyes_happy lirra_beak_open
lirra_sad lirra_shadow lirra_flipper_left lirra_flipper_right lirra_body lirra_eyes_sad lirra_beak_closed
tovik_idle tovik_shadow tovik_wing_left tovik_wing_right tovik_body tovik_eyes_open tovik_mouth_smile
tovik_happy tovik_shadow tovik_wing_left tovik_wing_right tovik_body tovik_eyes_happy tovik_mouth_grin
tovik_sad tovik_shadow tovik_wing_left tovik_wing_right tovik_body tovik_eyes_sad tovik_mouth_sad
flurry_idle flurry_shadow flurry_arm_left flurry_arm_right flurry_body flurry_eyes_open flurry_mouth_smile
flurry_happy flurry_shadow flurry_arm_left flurry_arm_right flurry_body flurry_eyes_happy flurry_mouth_grin
flurry_sad flurry_shadow flurry_arm_left flurry_arm_right flurry_body flurry_eyes_sad flurry_mouth_sad
POSES
montage -label '%t' "$tmp"/*.png -background "$board" -fill white -font "$font" -pointsize 12 \
  -geometry '+8+6' -tile 5x "$out/ui_poses.png"
convert "$out/ui_poses.png" -colorspace Gray "$out/ui_poses_grey.png"
rm -rf "$tmp"
echo "$out/ui_poses.png"
