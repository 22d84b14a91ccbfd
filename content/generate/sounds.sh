#!/usr/bin/env bash
# Makes the bundled music and sound effects with sox: short synthesised loops and effects, written as
# mono OGG files into content/assets/Sounds/. Notes are semitones from A4 (0 = 440 Hz, -12 = A3).
# Run from anywhere: content/generate/sounds.sh [output folder]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/../assets/Sounds}"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

RATE=44100
# -R: repeatable noise, so every run makes the same sound.
SOX=(sox -R -V1)

# pad FILE SECONDS SEMITONE... : a soft chord of sine voices with slow attack and release.
pad() {
  local file=$1 dur=$2; shift 2
  local voices=()
  for n in "$@"; do voices+=(sine "%$n"); done
  "${SOX[@]}" -r $RATE -c $# -n "$file" synth "$dur" "${voices[@]}" remix - \
    tremolo 0.3 20 fade q 0.4 "$dur" 0.6 gain -14
}

# pluck FILE SECONDS SEMITONE [GAIN]: a plucked string note that dies away within its length.
pluck() {
  "${SOX[@]}" -r $RATE -c 1 -n "$1" synth "$2" pluck "%$3" lowpass 3500 fade 0 "$2" "$(echo "$2 * 0.8" | bc -l)" gain "${4:--10}"
}

# bassnote FILE SECONDS SEMITONE WAVE: a round bass note.
bassnote() {
  "${SOX[@]}" -r $RATE -c 1 -n "$1" synth "$2" "$4" "%$3" lowpass 600 fade 0.01 "$2" "$(echo "$2 * 0.5" | bc -l)" gain -12
}

# hat FILE SECONDS: a short filtered noise tick.
hat() {
  "${SOX[@]}" -r $RATE -c 1 -n "$1" synth 0.05 whitenoise highpass 6000 fade 0 0.05 0.045 pad 0 "$(echo "$2 - 0.05" | bc -l)" gain -24
}

# track NAME BPM BEATS_PER_CHORD BASSWAVE ARP(yes/no) HATS(yes/no) REVERB CHORD...
# A chord is a comma-separated list of semitones; its first note is the root.
track() {
  local name=$1 bpm=$2 beats=$3 basswave=$4 arp=$5 hats=$6 reverb=$7; shift 7
  local beat; beat=$(echo "60 / $bpm" | bc -l | cut -c1-6)
  local chord_len; chord_len=$(echo "$beat * $beats" | bc -l | cut -c1-6)
  local half; half=$(echo "$beat / 2" | bc -l | cut -c1-6)
  local d="$work/$name"; mkdir -p "$d"
  local pads=() basses=() arps=() hatss=() i=0
  for chord in "$@"; do
    IFS=, read -r -a notes <<<"$chord"
    pad "$d/pad$i.wav" "$chord_len" "${notes[@]}"; pads+=("$d/pad$i.wav")
    for ((b = 0; b < beats; b++)); do
      bassnote "$d/bass$i-$b.wav" "$beat" "$((notes[0] - 24))" "$basswave"; basses+=("$d/bass$i-$b.wav")
      if [ "$hats" = yes ]; then hat "$d/hat$i-$b.wav" "$beat"; hatss+=("$d/hat$i-$b.wav"); fi
    done
    if [ "$arp" = yes ]; then
      local pattern=(0 1 2 1 0 2 1 2) k=0
      for ((e = 0; e < beats * 2; e++)); do
        local idx=${pattern[$((e % 8))]}
        [ "$idx" -ge "${#notes[@]}" ] && idx=0
        pluck "$d/arp$i-$e.wav" "$half" "$((notes[idx] + 12))" -13; arps+=("$d/arp$i-$e.wav")
        k=$((k + 1))
      done
    fi
    i=$((i + 1))
  done
  "${SOX[@]}" "${pads[@]}" "$d/pads.wav"
  "${SOX[@]}" "${basses[@]}" "$d/bass.wav"
  local layers=("$d/pads.wav" "$d/bass.wav")
  if [ ${#arps[@]} -gt 0 ]; then "${SOX[@]}" "${arps[@]}" "$d/arps.wav"; layers+=("$d/arps.wav"); fi
  if [ ${#hatss[@]} -gt 0 ]; then "${SOX[@]}" "${hatss[@]}" "$d/hats.wav"; layers+=("$d/hats.wav"); fi
  "${SOX[@]}" -m "${layers[@]}" "$d/mix.wav" reverb "$reverb" 50 80 norm -3
  # The reverb tail would make the loop point audible: cut back to the exact loop length.
  local total; total=$(echo "$chord_len * $#" | bc -l)
  "${SOX[@]}" "$d/mix.wav" -C 1 "$out/$name.ogg" trim 0 "$total"
}

# Music loops (10 to 30 seconds each).
track bgm_intro   96 4 sine     yes no  40 -12,-9,-5  -16,-12,-9  -21,-17,-14  -14,-10,-7  -12,-9,-5  -16,-12,-9  -19,-15,-12  -14,-10,-7
track bgm_daily  112 4 triangle yes yes 20 -21,-17,-14  -14,-10,-7  -12,-9,-5  -16,-12,-9  -21,-17,-14  -14,-10,-7  -16,-12,-9  -14,-10,-7
track bgm_tension 88 4 square   no  yes 30 -19,-16,-12  -19,-16,-13  -23,-19,-16  -12,-8,-5  -19,-16,-12  -13,-10,-7  -23,-19,-16  -12,-8,-5
track bgm_night   70 4 sine     yes no  70 -16,-12,-9,-5  -17,-14,-10,-7  -19,-16,-12,-9  -21,-17,-14,-10
track bgm_sad     64 4 sine     yes no  60 -12,-9,-5  -16,-12,-9  -19,-16,-12  -17,-13,-10
track bgm_dream   80 4 triangle yes no  95 -21,-17,-14,-10  -16,-12,-9,-5  -19,-15,-12,-8  -14,-10,-7,-3
track bgm_hope    92 4 triangle yes no  45 -9,-5,-2  -14,-10,-7  -12,-9,-5  -16,-12,-9  -9,-5,-2  -14,-10,-7  -16,-12,-9  -14,-10,-7

# Effects (each under two seconds).
e() { local name=$1; shift; "${SOX[@]}" -r $RATE -c 1 -n -C 3 "$out/$name.ogg" "$@"; }
e efm_comm_click  synth 0.06 sine 1800 fade 0 0.06 0.05 gain -6
two() { # two notes one after the other, joined into one effect
  local name=$1 a=$2 b=$3 len=$4 wave=${5:-sine}
  "${SOX[@]}" -r $RATE -c 1 -n "$work/$name-a.wav" synth "$len" "$wave" "%$a" fade 0.005 "$len" "$len" gain -6
  "${SOX[@]}" -r $RATE -c 1 -n "$work/$name-b.wav" synth "$len" "$wave" "%$b" fade 0.005 "$len" "$len" gain -6
  "${SOX[@]}" "$work/$name-a.wav" "$work/$name-b.wav" -C 3 "$out/$name.ogg" reverb 20 norm -3
}
two efm_msg_in 15 22 0.12
two efm_msg_out 19 12 0.09
e efm_choice      synth 0.35 pluck %10 fade 0 0.35 0.3 reverb 30 norm -3
e efm_door        synth 0.7 brownnoise lowpass 300 synth 0.7 sine mix 70 fade 0.005 0.7 0.6 overdrive 5 norm -3
"${SOX[@]}" -r $RATE -c 1 -n "$work/ring1.wav" synth 0.4 sine 1320 synth 0.4 sine amod 20 fade 0.01 0.4 0.03 gain -6
"${SOX[@]}" -r $RATE -c 1 -n "$work/gap.wav" trim 0 0.2
"${SOX[@]}" "$work/ring1.wav" "$work/gap.wav" "$work/ring1.wav" "$work/gap.wav" -C 3 "$out/efm_phone_ring.ogg" norm -3
e efm_thunder     synth 1.9 brownnoise lowpass 500 fade 0.05 1.9 1.6 tremolo 3 60 reverb 60 norm -3
"${SOX[@]}" -r $RATE -c 1 -n "$work/beat.wav" synth 0.12 sine 55 fade 0.005 0.12 0.1 gain -3
"${SOX[@]}" -r $RATE -c 1 -n "$work/rest1.wav" trim 0 0.16
"${SOX[@]}" -r $RATE -c 1 -n "$work/rest2.wav" trim 0 0.5
"${SOX[@]}" "$work/beat.wav" "$work/rest1.wav" "$work/beat.wav" "$work/rest2.wav" \
  "$work/beat.wav" "$work/rest1.wav" "$work/beat.wav" -C 3 "$out/efm_heartbeat.ogg" lowpass 200 norm -3
e efm_glass       synth 1.2 sine 2637 synth 1.2 sine mix 3520 synth 1.2 whitenoise mix highpass 3000 \
                  fade 0 1.2 1.15 reverb 40 norm -3
"${SOX[@]}" -r $RATE -c 1 -n "$work/u1.wav" synth 0.1 pluck %3 gain -6
"${SOX[@]}" -r $RATE -c 1 -n "$work/u2.wav" synth 0.1 pluck %7 gain -6
"${SOX[@]}" -r $RATE -c 1 -n "$work/u3.wav" synth 0.5 pluck %15 fade 0 0.5 0.45 gain -6
"${SOX[@]}" "$work/u1.wav" "$work/u2.wav" "$work/u3.wav" -C 3 "$out/efm_unlock.ogg" reverb 30 norm -3

echo "sounds: wrote $(ls "$out"/*.ogg | wc -l) files to $out"
