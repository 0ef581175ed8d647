#!/usr/bin/env bash
# Builds the game's sound clips in assets/sfx/ from sox synth tones, encoded as Ogg Vorbis (oggenc).
# The clips are committed, so the build never needs sox; rerun this only to change them.
#   tools/make_sounds.sh            writes into assets/sfx/
#   tools/make_sounds.sh DIR        writes into DIR
set -euo pipefail
cd "$(dirname "$0")/.."

command -v sox >/dev/null || { echo "make_sounds: sox is missing (apt-get install -y sox)" >&2; exit 1; }
command -v oggenc >/dev/null || { echo "make_sounds: oggenc is missing (apt-get install -y vorbis-tools)" >&2; exit 1; }

OUT=${1:-assets/sfx}
mkdir -p "$OUT"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# Each clip is made as 16-bit PCM here, then encoded into $OUT.
CLIPS=$WORK/clips
mkdir -p "$CLIPS"

# -R: same noise every run, so regenerated clips do not churn in git. -D: no dither noise either.
# -b 16: the game ships 16-bit PCM clips (sox would otherwise write 32-bit).
SOX=(sox -R -D -V1)
FX_RATE=44100

fx() {  # fx NAME SOX-EFFECTS...: one mono effect clip
  local name=$1
  shift
  "${SOX[@]}" -n -r "$FX_RATE" -b 16 -c 1 "$CLIPS/$name.wav" "$@"
}

# note FILE RATE SECONDS WAVE FREQ GAIN: one tone with a short attack and a decaying tail, so
# notes can be joined without clicks.
note() {
  "${SOX[@]}" -n -r "$2" -b 16 -c 1 "$1" synth "$3" "$4" "$5" fade q 0.005 "$3" "$(awk "BEGIN { print $3 * 0.7 }")" gain "$6"
}

fx jump synth 0.15 sine 320/980 fade q 0.005 0.15 0.06 gain -4
fx button synth 0.035 sine 1800 fade q 0.001 0.035 0.03 gain -6

fx hit synth 0.22 whitenoise lowpass 1800 fade q 0.002 0.22 0.2 gain -3

# warn: two quick high beeps, short enough not to hide the jump under them.
note "$WORK/warn1.wav" "$FX_RATE" 0.07 square 1568 -16
"${SOX[@]}" -n -r "$FX_RATE" -b 16 -c 1 "$WORK/warn_gap.wav" trim 0 0.04
"${SOX[@]}" "$WORK/warn1.wav" "$WORK/warn_gap.wav" "$WORK/warn1.wav" -b 16 "$CLIPS/warn.wav"

fx death synth 0.7 square 700/110 lowpass 2400 fade q 0.01 0.7 0.35 gain -9

# coin: the classic two-tone ding, a short low note then a ringing high one.
note "$WORK/coin1.wav" "$FX_RATE" 0.07 square 988 -12
note "$WORK/coin2.wav" "$FX_RATE" 0.32 square 1319 -12
"${SOX[@]}" "$WORK/coin1.wav" "$WORK/coin2.wav" -b 16 "$CLIPS/coin.wav"

# crystal: a fast glassy arpeggio with a little room on it.
parts=()
for f in 2093 2637 3136 4186; do
  note "$WORK/cr$f.wav" "$FX_RATE" 0.06 sine "$f" -6
  parts+=("$WORK/cr$f.wav")
done
note "$WORK/cr_tail.wav" "$FX_RATE" 0.25 sine 5274 -9
"${SOX[@]}" "${parts[@]}" "$WORK/cr_tail.wav" -b 16 "$CLIPS/crystal.wav" reverb 30 50 40 gain -n -3

# revive: a rising shimmer.
"${SOX[@]}" -n -r "$FX_RATE" -b 16 -c 1 "$WORK/rev_sweep.wav" synth 0.5 triangle 262/1047 tremolo 18 40 \
  fade q 0.02 0.5 0.15 gain -8
note "$WORK/rev_top.wav" "$FX_RATE" 0.25 sine 1047 -8
"${SOX[@]}" "$WORK/rev_sweep.wav" "$WORK/rev_top.wav" -b 16 "$CLIPS/revive.wav"

# complete: a short fanfare, C E G then a held high C.
parts=()
i=0
for f in 523 659 784; do
  note "$WORK/fan$i.wav" "$FX_RATE" 0.12 triangle "$f" -6
  parts+=("$WORK/fan$i.wav")
  i=$((i + 1))
done
note "$WORK/fan_end.wav" "$FX_RATE" 0.55 triangle 1047 -6
"${SOX[@]}" "${parts[@]}" "$WORK/fan_end.wav" -b 16 "$CLIPS/complete.wav" reverb 20 50 30 gain -n -2

# countdown tick: a short wooden knock, a little higher for the last figure.
fx tick synth 0.09 sine 880 sine 1760 remix 1 fade q 0.001 0.09 0.08 gain -8
fx tick_last synth 0.16 sine 1320 fade q 0.002 0.16 0.13 gain -7

# panel open and close: a soft rising and falling two-note blip.
note "$WORK/op1.wav" "$FX_RATE" 0.05 sine 660 -9
note "$WORK/op2.wav" "$FX_RATE" 0.09 sine 990 -9
"${SOX[@]}" "$WORK/op1.wav" "$WORK/op2.wav" -b 16 "$CLIPS/open.wav"
note "$WORK/cl1.wav" "$FX_RATE" 0.05 sine 880 -9
note "$WORK/cl2.wav" "$FX_RATE" 0.09 sine 587 -9
"${SOX[@]}" "$WORK/cl1.wav" "$WORK/cl2.wav" -b 16 "$CLIPS/close.wav"

# The music is written by tools/make_music.py.

# Vorbis quality 4 (about 128 kbit/s at 44.1 kHz): the clips are short, their headers weigh as much.
# A fixed stream serial keeps the output the same from run to run.
for f in "$CLIPS"/*.wav; do
  name=$(basename "$f" .wav)
  oggenc -Q --serial 1 -q 4 -o "$OUT/$name.ogg" "$f"
  printf '%-14s %6.2f s  %7d bytes\n' "$name.ogg" "$(soxi -D "$f")" "$(stat -c %s "$OUT/$name.ogg")"
done
