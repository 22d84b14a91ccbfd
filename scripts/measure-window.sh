#!/usr/bin/env bash
# Measures the game in a real window drawn in software (no GPU: pixman), on a private X
# server (Xvfb): the share of a core the process uses over a window of time, and its frame
# statistics (--frame-stats). Usage:
#   scripts/measure-window.sh DATA_DIR SECONDS [SKIP_SECONDS] [velm options...]
# DATA_DIR is the player's data folder to start from (its saved position); SKIP_SECONDS of
# start-up are left out of the figure. Prints the CPU share, the peak resident memory and the
# summary of the frame statistics. TAPS="270,480@2 270,700@4" clicks those window points
# that many seconds after the start (xdotool), to get past the title, say.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
velm="${VELM:-$here/build/app/velm}"
data="$1"; seconds="$2"; skip="${3:-3}"; shift 3 || shift $#
. "$here/scripts/measure/private-x.sh"
env "${window_env[@]}" \
  "$velm" --data-dir "$data" --frame-stats "$work/frames.tsv" "$@" 2>"$work/stderr" &
pid=$!
for tap in ${TAPS:-}; do
  (sleep "${tap#*@}"; point="${tap%@*}"
   window=$(DISPLAY="$display" xdotool search --sync --pid "$pid" | head -n 1)
   DISPLAY="$display" xdotool mousemove --window "$window" "${point%,*}" "${point#*,}" click 1 >/dev/null 2>&1) &
done
ticks() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
hz=$(getconf CLK_TCK)
sleep "$skip"
before=$(ticks); start=$(date +%s.%N)
sleep "$seconds"
after=$(ticks); end=$(date +%s.%N)
peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
kill -TERM "$pid"; wait "$pid" || true
awk -v b="$before" -v a="$after" -v s="$start" -v e="$end" -v hz="$hz" \
  'BEGIN { printf "cpu %.2f%% of a core over %.1f s\n", 100 * (a - b) / hz / (e - s), e - s }'
echo "peak resident memory $((peak / 1024)) MB"
# The frames of the measured window only.
awk -v from="$skip" -v len="$seconds" -F'\t' '
  /^#/ || $1 == "frame" { next }
  $2 / 1e9 >= from && $2 / 1e9 < from + len {
    n++; if ($5 > 0 || $4 > 0) { d++; work += $3; present += $4; calls += $5 }
  }
  END {
    printf "frames %d (%.1f a second), drawn %d (%.1f a second)\n", n, n / len, d, d / len
    if (d) printf "per drawn frame: work %.3f ms, present %.3f ms, %.1f draw calls\n", work / d / 1e6, present / d / 1e6, calls / d
  }' "$work/frames.tsv"
awk -v from="$skip" -v len="$seconds" -F'\t' '
  !/^#/ && $1 != "frame" && $2 / 1e9 >= from && $2 / 1e9 < from + len { print $3 }' "$work/frames.tsv" |
  sort -n | awk '{ w[NR] = $1 } END { if (NR) printf "work per frame p50 %.3f ms, p99 %.3f ms\n", w[int(NR * 0.5) + 1] / 1e6, w[int(NR * 0.99) + 1] / 1e6 }'
