# shellcheck shell=bash disable=SC2034 # the settings are read by the scripts that source this
# Shared settings and functions of the sound scripts (sourced by render.sh and check.sh).
#
# Levels are measured with sox `stats`: an effect's level is its loudest 50 ms window
# ("RMS Pk dB"), since a short sound is heard by its loudest moment; a music track's level is
# the RMS of the whole loop ("RMS lev dB"), since it is heard as a steady bed. Music sits a few
# dB under the effects so that the effects carry over it.

audio_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
audio_src="$audio_root/assets/audio_src"
sounds_dir="$audio_root/assets/sounds"

# One rate for every render: at 48 kHz a bar of the chosen tempos is a whole number of the
# synthesiser's 64-sample blocks and of milliseconds, so two passes of a tune render alike.
readonly audio_rate=48000
readonly synth_block=64

# The General MIDI bank the music and the instrument effects are played on.
soundfont="${PEBBLO_SOUNDFONT:-/usr/share/sounds/sf3/FluidR3Mono_GM.sf3}"

readonly effect_level_db=-18   # loudest 50 ms window of every effect
readonly music_level_db=-24    # RMS of every music loop: 6 dB under the effects
readonly peak_ceiling_db=-1.5  # no rendered file peaks above this
readonly ogg_quality_music=5
readonly ogg_quality_effect=4

# Fails with the Debian package to install for each program that is missing.
require_programs() {
  local missing=() pair prog pkg
  for pair in "$@"; do
    prog="${pair%%:*}"
    pkg="${pair#*:}"
    command -v "$prog" >/dev/null 2>&1 || missing+=("$prog (package $pkg)")
  done
  if ((${#missing[@]} > 0)); then
    printf 'missing program: %s\n' "${missing[@]}" >&2
    echo "install them with: apt-get install -y \$(grep -v '^#' scripts/content-packages.txt)" >&2
    exit 2
  fi
}

# Fails unless sox can read and write Ogg Vorbis (the formats come in a separate package).
require_sox_ogg() {
  local formats
  formats="$(sox --help-format ogg 2>&1 || true)"
  if [[ "$formats" != *"Format: vorbis"* ]]; then
    echo "sox cannot read Ogg Vorbis (package libsox-fmt-all)" >&2
    exit 2
  fi
}

# Prints one value of `sox stats` for a file: the field name as sox writes it ("Pk lev dB",
# "RMS lev dB", "RMS Pk dB"), taken from the Overall column. -inf is printed as -200.
stat_of() {
  local file="$1" field="$2"
  sox "$file" -n stats 2>&1 | awk -v f="$field" '
    index($0, f) == 1 { v = substr($0, length(f) + 1); split(v, a, " "); x = a[1]
                        if (x == "-inf") x = -200; print x; found = 1; exit }
    END { if (!found) print "nan" }'
}

# Length of a file in seconds, and in samples (frames).
seconds_of() { soxi -D "$1" 2>/dev/null; }
samples_of() { soxi -s "$1" 2>/dev/null; }

# Adds dB to a level (awk does the arithmetic; bash has none for fractions).
db_sub() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a - b }'; }
db_min() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (a < b) ? a : b }'; }

# A stable Ogg stream serial number from a name, so that encoding is repeatable.
serial_of() { printf '%s' "$1" | cksum | awk '{ print $1 % 2147483647 }'; }

# The names of the music tracks: one ABC file each.
music_names() {
  local f
  for f in "$audio_src"/music/*.abc; do basename "$f" .abc; done
}
