#!/usr/bin/env bash
# Plays the bundled story through its first three chapters in a real window under SDL's software
# renderer (no GPU) on a private X server (Xvfb), from a new player, and prints the peak resident
# memory of the game and the most its renderer held in textures. Usage:
#   scripts/measure-memory.sh [SPEED] [velm options...]
# SPEED divides the chat's delays (default 20); the endings keep their own times, so a run
# takes about a minute and a half. The steps are scripts/measure/three_chapters.velm.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
velm="${VELM:-$here/build/app/velm}"
speed="${1:-20}"; shift || true
. "$here/scripts/measure/private-x.sh"
start=$(date +%s.%N)
env "${window_env[@]}" \
  "$velm" --window --script "$here/scripts/measure/three_chapters.velm" --data-dir "$work/data" \
  --speed "$speed" --now 2026-12-25T10:00 --frame-stats "$work/frames.tsv" "$@" >"$work/stdout" 2>"$work/stderr" &
pid=$!
# The peak (VmHWM) is read while the process lives; the last reading is the run's peak.
peak=0
while kill -0 "$pid" 2>/dev/null; do
  now=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$now" ] && peak=$now
  sleep 0.2
done
status=0; wait "$pid" || status=$?
end=$(date +%s.%N)
if [ "$status" -ne 0 ]; then
  echo "the run stopped with status $status:" >&2
  grep -v '^\[' "$work/stderr" | tail -n 5 >&2 || true
fi
awk -v s="$start" -v e="$end" 'BEGIN { printf "played the three chapters in %.0f s\n", e - s }'
echo "peak resident memory $((peak / 1024)) MB"
[ -f "$work/frames.tsv" ] && awk '/^# texture_bytes max/ { printf "textures held at most %.1f MB\n", $4 / 1048576 }' "$work/frames.tsv"
exit "$status"
