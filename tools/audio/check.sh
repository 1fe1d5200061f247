#!/usr/bin/env bash
# Measures the rendered sounds in assets/sounds and fails when one breaks a rule:
#   - every sound named in assets/audio_src/README.md exists, and no other file does;
#   - nothing clips (peak at most -1 dBFS) and nothing is silent;
#   - effects are short (at most 3 s), start and end softly, and their levels lie within 6 dB;
#   - music tracks last at least 40 s, sit 4 to 10 dB under the effects' middle level and loop
#     without a step: the jump from the last sample to the first is no larger than the largest
#     jump between neighbouring samples around the seam, give or take the codec's own error at
#     the ends of a file (0.004, -48 dBFS), and the 20 ms on either side of the seam are equally
#     loud within 6 dB;
#   - the ten combo sounds rise in pitch from combo1 to combo10, on notes of C major.
# Prints a table and exits non-zero on any failure. Needs sox with its Ogg formats.
set -euo pipefail
# shellcheck source=tools/audio/common.sh
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
require_programs sox:sox soxi:sox
require_sox_ogg

readonly max_peak_db=-1
readonly silent_db=-50
readonly max_effect_seconds=3
readonly max_edge=0.01
readonly effect_spread_db=6
readonly music_min_seconds=40
readonly music_under_min_db=4
readonly music_under_max_db=10
readonly seam_window=0.02
readonly codec_edge_error=0.004
readonly seam_rms_diff_db=6

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The names the game asks for, from the list in the sources' README.
# shellcheck disable=SC2016 # the backquotes are the README's, not a command
mapfile -t listed < <(sed -n 's/^| `\([^`]*\)` |.*/\1/p' "$audio_src/README.md")
((${#listed[@]} > 0)) || fail "no sound names found in assets/audio_src/README.md"
for n in "${listed[@]}"; do
  [[ -f "$sounds_dir/$n.ogg" ]] || fail "$n: listed but assets/sounds/$n.ogg is missing"
done
for f in "$sounds_dir"/*.ogg; do
  n="$(basename "$f" .ogg)"
  [[ " ${listed[*]} " == *" $n "* ]] || fail "$n: assets/sounds/$n.ogg is not in the README list"
done

music=" $(music_names | tr '\n' ' ') "

# The edges of a decoded file: the seam figures of a loop (step across the seam, largest
# neighbour step near it, RMS of the last and of the first window in dB), and the largest
# absolute sample of the first and of the last frame.
edges() {
  local wav="$1"
  sox "$wav" -t dat "$work/head.dat" trim 0 "$seam_window"
  sox "$wav" -t dat "$work/tail.dat" trim "-$seam_window"
  awk '
    function db(sum, n) { return (n > 0 && sum > 0) ? 10 * log(sum / n) / log(10) : -200 }
    FNR == 1 { part++ }
    /^;/ { next }
    {
      ch = NF - 1
      for (c = 1; c <= ch; c++) {
        x = $(c + 1)
        if (part == 1) { tailsum += x * x; tailn++; if (tp[c] != "") { d = x - tp[c]; if (d < 0) d = -d; if (d > typ) typ = d }; tp[c] = x; last[c] = x }
        else { headsum += x * x; headn++; if (hp[c] != "") { d = x - hp[c]; if (d < 0) d = -d; if (d > typ) typ = d } else { first[c] = x }; hp[c] = x }
      }
    }
    END {
      for (c = 1; c <= ch; c++) {
        d = first[c] - last[c]; if (d < 0) d = -d; if (d > seam) seam = d
        a = first[c]; if (a < 0) a = -a; if (a > fe) fe = a
        b = last[c]; if (b < 0) b = -b; if (b > le) le = b
      }
      printf "%.5f %.5f %.2f %.2f %.5f %.5f\n", seam, typ, db(tailsum, tailn), db(headsum, headn), fe, le
    }' "$work/tail.dat" "$work/head.dat"
}

declare -A length peak level
effect_names=()
for f in "$sounds_dir"/*.ogg; do
  n="$(basename "$f" .ogg)"
  sox "$f" -e floating-point -b 32 "$work/$n.wav"
  length[$n]="$(seconds_of "$work/$n.wav")"
  peak[$n]="$(stat_of "$work/$n.wav" "Pk lev dB")"
  if [[ "$music" == *" $n "* ]]; then
    level[$n]="$(stat_of "$work/$n.wav" "RMS lev dB")"
  else
    level[$n]="$(stat_of "$work/$n.wav" "RMS Pk dB")"
    effect_names+=("$n")
  fi
done

# The effects' middle level and spread.
read -r eff_min eff_max eff_mid < <(for n in "${effect_names[@]}"; do echo "${level[$n]}"; done | sort -g |
  awk '{ v[NR] = $1 } END { m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print v[1], v[NR], m }')

printf '%-22s %-6s %8s %8s %8s  %-34s %s\n' name kind seconds "peak dB" "level dB" "edges / seam" result
for f in "$sounds_dir"/*.ogg; do
  n="$(basename "$f" .ogg)"
  wav="$work/$n.wav"
  read -r seam typ tail_db head_db first_abs last_abs < <(edges "$wav")
  problems=()
  awk -v p="${peak[$n]}" -v m="$max_peak_db" 'BEGIN { exit !(p > m) }' && problems+=("clips")
  awk -v l="${level[$n]}" -v s="$silent_db" 'BEGIN { exit !(l < s) }' && problems+=("silent")
  if [[ "$music" == *" $n "* ]]; then
    kind=music
    detail="$(printf 'step %.4f (near %.4f) %.0f/%.0f dB' "$seam" "$typ" "$tail_db" "$head_db")"
    awk -v l="${length[$n]}" -v m="$music_min_seconds" 'BEGIN { exit !(l < m) }' && problems+=("shorter than ${music_min_seconds} s")
    awk -v s="$seam" -v t="$typ" -v e="$codec_edge_error" 'BEGIN { exit !(s > t + e) }' && problems+=("step at the loop seam")
    awk -v a="$tail_db" -v b="$head_db" -v d="$seam_rms_diff_db" 'BEGIN { x = a - b; if (x < 0) x = -x; exit !(x > d || a < -60 || b < -60) }' &&
      problems+=("level jumps or drops out at the seam")
    awk -v l="${level[$n]}" -v e="$eff_mid" -v lo="$music_under_min_db" -v hi="$music_under_max_db" \
      'BEGIN { u = e - l; exit !(u < lo || u > hi) }' && problems+=("not ${music_under_min_db}-${music_under_max_db} dB under the effects")
  else
    kind=effect
    detail="$(printf 'first %.4f last %.4f' "$first_abs" "$last_abs")"
    awk -v l="${length[$n]}" -v m="$max_effect_seconds" 'BEGIN { exit !(l > m) }' && problems+=("longer than ${max_effect_seconds} s")
    awk -v a="$first_abs" -v b="$last_abs" -v m="$max_edge" 'BEGIN { exit !(a > m || b > m) }' && problems+=("hard edge")
  fi
  if ((${#problems[@]} > 0)); then
    result="FAIL (${problems[*]})"
    failures=$((failures + 1))
  else
    result=ok
  fi
  printf '%-22s %-6s %8.2f %8.2f %8.2f  %-34s %s\n' "$n" "$kind" "${length[$n]}" "${peak[$n]}" "${level[$n]}" "$detail" "$result"
done

echo
printf 'effects: %d, levels %.2f to %.2f dB (middle %.2f dB, spread %.2f dB, allowed %d dB)\n' \
  "${#effect_names[@]}" "$eff_min" "$eff_max" "$eff_mid" "$(db_sub "$eff_max" "$eff_min")" "$effect_spread_db"
awk -v a="$eff_min" -v b="$eff_max" -v s="$effect_spread_db" 'BEGIN { exit !(b - a > s) }' &&
  fail "effect levels spread more than $effect_spread_db dB"

# The combo sounds climb: the strongest frequency of each one's first 0.4 s (its fundamental)
# is a note of C major and higher than the one before.
combo_pitches=()
for i in 1 2 3 4 5 6 7 8 9 10; do
  if [[ -f "$work/combo$i.wav" ]]; then
    combo_pitches+=("$(sox "$work/combo$i.wav" -n trim 0 0.4 stat -freq 2>&1 |
      awk 'NF == 2 && $1 ~ /^[0-9.]+$/ && $1 > 0 { if ($2 > best) { best = $2; f = $1 } } END { printf "%.0f", f }')")
  fi
done
echo "combo1..combo10 pitch (Hz): ${combo_pitches[*]}"
if ((${#combo_pitches[@]} != 10)); then
  fail "not all ten combo sounds are there"
else
  printf '%s\n' "${combo_pitches[@]}" | awk 'NR > 1 && $1 <= prev { bad = 1 } { prev = $1 } END { exit bad }' ||
    fail "the combo sounds do not climb"
  # Semitones above C: a C major note is 0, 2, 4, 5, 7, 9 or 11 (within the spectrum's
  # resolution of about a third of a semitone at these pitches).
  printf '%s\n' "${combo_pitches[@]}" | awk '
    { s = 12 * log($1 / 261.6256) / log(2); n = int(s + 0.5); d = s - n; if (d < 0) d = -d
      m = ((n % 12) + 12) % 12
      if (d > 0.35 || !(m == 0 || m == 2 || m == 4 || m == 5 || m == 7 || m == 9 || m == 11)) bad = 1 }
    END { exit bad }' || fail "a combo sound is off the C major scale"
fi

total="$(du -cb "$sounds_dir"/*.ogg | tail -1 | cut -f1)"
printf 'total size: %.1f MB in %d files\n' "$(awk -v b="$total" 'BEGIN { print b / 1e6 }')" "$(find "$sounds_dir" -name "*.ogg" | wc -l)"
if ((failures > 0)); then
  echo "$failures failure(s)"
  exit 1
fi
echo "all sounds pass"
