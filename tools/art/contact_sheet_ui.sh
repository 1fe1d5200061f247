#!/bin/sh
# Contact sheets of the screen art (ui, characters, backgrounds, effects) at play size on the
# board's dark blue, once in colour and once in grey, written to build/contact/.
# Run after building the assets: cmake --build --preset release --target pebblo_assets
# Needs ImageMagick (apt-get install -y imagemagick).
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

# Every sliced sprite of the kit stretched to a wide and a tall size, cut by its border as the game
# cuts it, so that corners that smear or middles that band show up. The kit is drawn at 100
# pixels a unit, so its borders in SVG pixels are picture pixels too.
slice9() {  # slice9 PNG L B R T WIDTH HEIGHT OUT (border in pixels)
  src=$1 l=$2 b=$3 r=$4 t=$5 W=$6 H=$7 dst=$8
  w=$(identify -format %w "$src"); h=$(identify -format %h "$src")
  mw=$((w - l - r)); mh=$((h - t - b)); tw=$((W - l - r)); th=$((H - t - b))
  [ "$tw" -gt 0 ] && [ "$th" -gt 0 ] && [ "$mw" -gt 0 ] && [ "$mh" -gt 0 ] || return 0
  d=$(mktemp -d)
  row() {  # row Y HEIGHT TARGET_HEIGHT NAME
    convert "$src" -crop "${l}x$2+0+$1" +repage -resize "${l}x$3!" "$d/a.png"
    convert "$src" -crop "${mw}x$2+$l+$1" +repage -resize "${tw}x$3!" "$d/b.png"
    convert "$src" -crop "${r}x$2+$((w - r))+$1" +repage -resize "${r}x$3!" "$d/c.png"
    convert "$d/a.png" "$d/b.png" "$d/c.png" +append "$d/$4.png"
  }
  row 0 "$t" "$t" top; row "$t" "$mh" "$th" mid; row $((h - b)) "$b" "$b" bottom
  convert "$d/top.png" "$d/mid.png" "$d/bottom.png" -append "$dst"
  rm -rf "$d"
}
tmp=$(mktemp -d)
sed -n 's/^  \([a-z0-9_]*\): { border: \[\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)\] }.*/\1 \2 \3 \4 \5/p' \
  "$root/assets/art/ui/atlas.yaml" | while read -r name l b r t; do
  for png in "$cache/ui/$name.png" "$cache/ui/${name}"_*.png; do
    [ -f "$png" ] || continue
    n=$(basename "$png" .png)
    case "$n" in button_pressed_*) [ "$name" = button ] && continue ;; esac
    w=$(identify -format %w "$png"); h=$(identify -format %h "$png")
    slice9 "$png" "$l" "$b" "$r" "$t" $((w * 5 / 2)) "$h" "$tmp/${n}_wide.png"
    slice9 "$png" "$l" "$b" "$r" "$t" $((w * 3 / 2)) $((h * 2)) "$tmp/${n}_tall.png"
  done
done
montage -label '%t' "$tmp"/*.png -background "$board" -fill white -font "$font" -pointsize 12 \
  -geometry '460x260>+8+6' -tile 6x "$out/ui_sliced.png"
rm -rf "$tmp"
echo "$out/ui_sliced.png"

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
pip_idle pip_shadow pip_body pip_flipper_left pip_flipper_right pip_eyes_open pip_mouth_smile
pip_happy pip_shadow pip_body pip_flipper_left pip_flipper_right pip_eyes_happy pip_mouth_grin
pip_sad pip_shadow pip_body pip_flipper_left pip_flipper_right pip_eyes_sad pip_mouth_sad
nippet_idle nippet_shadow nippet_claw_left nippet_claw_right nippet_body nippet_eyes_open nippet_mouth_smile
nippet_happy nippet_shadow nippet_claw_left nippet_claw_right nippet_body nippet_eyes_happy nippet_mouth_grin
nippet_sad nippet_shadow nippet_claw_left nippet_claw_right nippet_body nippet_eyes_sad nippet_mouth_sad
nippet_blink nippet_shadow nippet_claw_left nippet_claw_right nippet_body nippet_eyes_closed nippet_mouth_closed
nippet_oh nippet_shadow nippet_claw_left nippet_claw_right nippet_body nippet_eyes_open nippet_mouth_o
POSES
montage -label '%t' "$tmp"/*.png -background "$board" -fill white -font "$font" -pointsize 12 \
  -geometry '+8+6' -tile 5x "$out/ui_poses.png"
convert "$out/ui_poses.png" -colorspace Gray "$out/ui_poses_grey.png"
rm -rf "$tmp"
echo "$out/ui_poses.png"
