#!/usr/bin/env bash
# Renders the game's sounds from their sources into assets/sounds/<name>.ogg.
#
#   tools/audio/render.sh            every music track and every effect
#   tools/audio/render.sh music      only the music
#   tools/audio/render.sh effects    only the effects
#   tools/audio/render.sh NAME...    only the named sounds
#
# Music: assets/audio_src/music/<name>.abc (abc2midi -> fluidsynth -> sox -> oggenc).
# Effects: assets/audio_src/effects/effects.txt, built from the instrument parts in notes.abc
# and the sox recipes in synth.txt. The same sources give the same files, byte for byte.
# Only re-rendering needs these programs; building the game uses the committed Ogg files.
set -euo pipefail
# shellcheck source=tools/audio/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

require_programs abc2midi:abcmidi fluidsynth:fluidsynth sox:sox soxi:sox oggenc:vorbis-tools
require_sox_ogg
if [[ ! -f "$soundfont" ]]; then
  echo "missing sound bank $soundfont (package fluidr3mono-gm-soundfont)" >&2
  exit 2
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$sounds_dir"

# sox with repeatable dither and noise, quiet unless something is wrong.
soxr() { sox -R -V1 "$@"; }

# Plays a MIDI file on the General MIDI bank into a 32-bit float stereo WAV. The synthesiser's
# own reverb and chorus stay off: their modulation would make two passes of a loop differ.
synth_midi() {
  # Loading only the samples a file plays changes nothing in the sound, but saves decoding the
  # whole compressed bank for every part.
  fluidsynth -n -i -q -F "$2" -r "$audio_rate" -O float -T wav -R 0 -C 0 -g 0.6 \
    -o synth.dynamic-sample-loading=1 "$soundfont" "$1" >/dev/null 2>&1
}

# Encodes a float WAV as Ogg Vorbis at a quality, via 16-bit PCM with repeatable dither. The
# codec can push bright peaks up by a dB or two, so the decoded peak is measured and the file
# made again a little softer until it stays under the ceiling.
encode_ogg() {
  local wav="$1" name="$2" quality="$3" out peak tries=0 gain=0
  out="$sounds_dir/$name.ogg"
  while :; do
    soxr "$wav" -b 16 -e signed-integer "$work/enc.wav" gain "$gain"
    oggenc -Q -q "$quality" --serial "$(serial_of "$name")" -o "$out" "$work/enc.wav"
    peak="$(stat_of "$out" "Pk lev dB")"
    awk -v p="$peak" -v c="$peak_ceiling_db" 'BEGIN { exit !(p > c) }' || break
    tries=$((tries + 1))
    if ((tries > 4)); then
      echo "$name: the encoded file still peaks at $peak dB" >&2
      exit 1
    fi
    gain="$(awk -v g="$gain" -v p="$peak" -v c="$peak_ceiling_db" 'BEGIN { printf "%.2f", g - (p - c) - 0.2 }')"
  done
}

# Reads a header line "% loop-bars: N" and the M: and Q: fields of a tune, and prints the
# loop length in samples. Fails when a bar is not a whole number of synthesiser blocks.
loop_samples() {
  awk -v rate="$audio_rate" -v block="$synth_block" -v file="$1" '
    /^% *loop-bars:/ { sub(/^% *loop-bars: */, ""); bars = $1 + 0 }
    /^M:/ { m = substr($0, 3); split(m, a, "/"); meter = a[1] / a[2] }
    /^Q:/ { q = substr($0, 3); split(q, b, "="); split(b[1], c, "/"); beat = c[1] / c[2]; bpm = b[2] + 0 }
    END {
      if (!bars || !meter || !bpm) { print "missing loop-bars, M: or Q: in " file > "/dev/stderr"; exit 1 }
      bar = meter / beat * 60 / bpm * rate
      if (bar != int(bar) || bar % block != 0 || (bar * 1000 / rate) != int(bar * 1000 / rate)) {
        print file ": a bar is " bar " samples, not a whole number of " block "-sample blocks and milliseconds" > "/dev/stderr"; exit 1 }
      print bars * bar
    }' "$1"
}

# Music: the tune's body is written inside one repeat, so the MIDI plays it twice. The second
# pass already hears the tail of the first ringing into its start, so cutting exactly one loop
# length out of it gives a file whose end runs on into its own start without a step. The cut
# starts 20 ms before the second pass, inside the tail of the last bar, so that the seam falls
# on sustained sound rather than on the attack of the first note.
readonly loop_lead=960
render_music() {
  local name="$1" abc="$audio_src/music/$1.abc" length have start rms gain peak
  length="$(loop_samples "$abc")"
  abc2midi "$abc" 1 -o "$work/$name.mid" >/dev/null
  synth_midi "$work/$name.mid" "$work/$name.dry.wav"
  soxr "$work/$name.dry.wav" "$work/$name.wet.wav" reverb 22 60 55 80 0 -5 pad 0 4
  have="$(samples_of "$work/$name.wet.wav")"
  if ((have < 2 * length)); then
    echo "$name: the render is shorter than two passes ($have < $((2 * length)) samples)" >&2
    exit 1
  fi
  start=$((length - loop_lead))
  soxr "$work/$name.wet.wav" "$work/$name.loop.wav" trim "${start}s" "${length}s"
  # What the render plays right after the cut must be the loop's own first sample again: the
  # proof that the end runs on into the start. (Encoding then adds only its own tiny error.)
  if ! awk -v tol=0.0001 'FNR == 1 { part++ } /^;/ { next }
        part == 1 { for (c = 2; c <= NF; c++) a[c] = $c }
        part == 2 { for (c = 2; c <= NF; c++) { d = a[c] - $c; if (d < 0) d = -d; if (d > tol) bad = 1 } }
        END { exit bad }' \
      <(sox "$work/$name.loop.wav" -t dat - trim 0 1s) \
      <(sox "$work/$name.wet.wav" -t dat - trim "$((start + length))s" 1s); then
    echo "$name: the loop does not run on into its start; do all voices have the same length?" >&2
    exit 1
  fi
  rms="$(stat_of "$work/$name.loop.wav" "RMS lev dB")"
  peak="$(stat_of "$work/$name.loop.wav" "Pk lev dB")"
  gain="$(db_min "$(db_sub "$music_level_db" "$rms")" "$(db_sub "$peak_ceiling_db" "$peak")")"
  soxr "$work/$name.loop.wav" "$work/$name.final.wav" gain "$gain"
  encode_ogg "$work/$name.final.wav" "$name" "$ogg_quality_music"
  printf '%-22s music  %6.2f s  loop %d samples\n' "$name" "$(seconds_of "$work/$name.final.wav")" "$length"
}

# The instrument parts of the effects: every tune of notes.abc, rendered once, by title.
declare -A part_wav=()
render_parts() {
  local abc="$audio_src/effects/notes.abc" x title
  mkdir -p "$work/parts"
  while read -r x title; do
    abc2midi "$abc" "$x" -o "$work/parts/$title.mid" >/dev/null
    synth_midi "$work/parts/$title.mid" "$work/parts/$title.raw.wav"
    # Mono, without the synthesiser's start-up silence.
    soxr "$work/parts/$title.raw.wav" -c 1 "$work/parts/$title.wav" remix - silence 1 1s -90d
    part_wav[$title]="$work/parts/$title.wav"
  done < <(awk '/^X:/ { x = $0; sub(/^X: */, "", x) } /^T:/ { t = $0; sub(/^T: */, "", t); print x, t }' "$abc")
}

# The sox recipes of the effects, by name: the effect chain after "sox -n out.wav".
declare -A synth_recipe=()
read_recipes() {
  local name rest
  while read -r name rest; do
    [[ -z "$name" || "$name" == \#* ]] && continue
    synth_recipe[$name]="$rest"
  done <"$audio_src/effects/synth.txt"
}

# One layer of an effect, "abc:PART" or "sox:RECIPE", optionally followed by "@SECONDS" (a
# delay) and "~DB" (a gain), into a mono float WAV.
render_layer() {
  local layer_def="$1" out="$2" src delay=0 gain=0 kind part
  src="${layer_def%%[@~]*}"
  [[ "$layer_def" =~ @([0-9.]+) ]] && delay="${BASH_REMATCH[1]}"
  [[ "$layer_def" =~ ~(-?[0-9.]+) ]] && gain="${BASH_REMATCH[1]}"
  kind="${src%%:*}"
  part="${src#*:}"
  case "$kind" in
    abc)
      [[ -n "${part_wav[$part]:-}" ]] || { echo "unknown instrument part '$part' in '$layer_def'" >&2; exit 1; }
      soxr "${part_wav[$part]}" "$out" gain "$gain" pad "$delay"
      ;;
    sox)
      [[ -n "${synth_recipe[$part]:-}" ]] || { echo "unknown sox recipe '$part' in '$layer_def'" >&2; exit 1; }
      # shellcheck disable=SC2086 # the recipe is a list of sox arguments
      soxr -n -r "$audio_rate" -c 1 -b 32 -e floating-point "$work/synth.wav" ${synth_recipe[$part]}
      soxr "$work/synth.wav" "$out" gain "$gain" pad "$delay"
      ;;
    *) echo "unknown layer '$layer_def'" >&2; exit 1 ;;
  esac
}

# Effects: the layers mixed, a little room, a limiter, the tail cut 35 dB under the
# effect level (or at the effect's longest length), soft edges (a 3 ms fade in, a fade out over
# the last fifth, at most 250 ms), then the level.
render_effect() {
  local name="$1" max="$2"; shift 2
  local inputs=() i=0 layer_def win peak gain len fade
  for layer_def in "$@"; do
    render_layer "$layer_def" "$work/layer$i.wav"
    inputs+=(-v 1 "$work/layer$i.wav")
    i=$((i + 1))
  done
  if ((i > 1)); then
    soxr -m "${inputs[@]}" "$work/mix.wav"
  else
    cp "$work/layer0.wav" "$work/mix.wav"
  fi
  soxr "$work/mix.wav" "$work/room.wav" reverb 12 50 30 100 0 -8 pad 0 0.5
  win="$(stat_of "$work/room.wav" "RMS Pk dB")"
  # Set to the effect level, then a fast limiter with a little look-ahead takes the attack
  # peaks of struck notes down by a few dB (2:1 above -16 dBFS), so that bright and dull sounds
  # can share one level under the peak ceiling.
  soxr "$work/room.wav" "$work/level.wav" gain "$(db_sub "$effect_level_db" "$win")" \
    compand 0.0002,0.008 3:-60,-60,-16,-16,0,-8 0 -90 0.0015
  soxr "$work/level.wav" "$work/tail.wav" reverse silence 1 0.002 -53d reverse trim 0 "$max"
  len="$(seconds_of "$work/tail.wav")"
  fade="$(awk -v l="$len" 'BEGIN { f = l * 0.2; if (f > 0.25) f = 0.25; printf "%.4f", f }')"
  # A few milliseconds of silence ahead of the fade in keep the codec's start-up error off the
  # first sample.
  soxr "$work/tail.wav" "$work/shaped.wav" fade h 0.003 0 "$fade" pad 0.004
  win="$(stat_of "$work/shaped.wav" "RMS Pk dB")"
  peak="$(stat_of "$work/shaped.wav" "Pk lev dB")"
  gain="$(db_min "$(db_sub "$effect_level_db" "$win")" "$(db_sub "$peak_ceiling_db" "$peak")")"
  soxr "$work/shaped.wav" "$work/final.wav" gain "$gain"
  encode_ogg "$work/final.wav" "$name" "$ogg_quality_effect"
  printf '%-22s effect %6.2f s\n' "$name" "$(seconds_of "$work/final.wav")"
}

# Each line of effects.txt: NAME [max=SECONDS] LAYER... (at most 1.6 s unless max= says
# otherwise); "#" starts a comment.
render_effects() {
  local wanted=("$@") line name max layers
  render_parts
  read_recipes
  while IFS= read -r line; do
    line="${line%%#*}"
    read -r -a layers <<<"$line"
    ((${#layers[@]} == 0)) && continue
    name="${layers[0]}"
    layers=("${layers[@]:1}")
    max=1.6
    if [[ "${layers[0]:-}" == max=* ]]; then
      max="${layers[0]#max=}"
      layers=("${layers[@]:1}")
    fi
    if ((${#wanted[@]} > 0)) && [[ " ${wanted[*]} " != *" $name "* ]]; then continue; fi
    render_effect "$name" "$max" "${layers[@]}"
  done <"$audio_src/effects/effects.txt"
}

music=()
effects=()
all_music=" $(music_names | tr '\n' ' ') "
case "${1:-all}" in
  all) mapfile -t music < <(music_names); effects=(all) ;;
  music) mapfile -t music < <(music_names) ;;
  effects) effects=(all) ;;
  *)
    for n in "$@"; do
      if [[ "$all_music" == *" $n "* ]]; then music+=("$n"); else effects+=("$n"); fi
    done
    ;;
esac
for n in "${music[@]}"; do render_music "$n"; done
if ((${#effects[@]} > 0)); then
  if [[ "${effects[0]}" == all ]]; then render_effects; else render_effects "${effects[@]}"; fi
fi
