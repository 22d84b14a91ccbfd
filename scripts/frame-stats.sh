#!/usr/bin/env bash
# Prints the work per frame (every phase but the present) at the 50th and 99th percentile and
# at most, of a file written by `velm --frame-stats FILE`, for every frame and for the drawn
# ones, leaving out the frames before SKIP seconds (start-up, the title); then the drawn frames'
# draw phase and the rest of their work apart, and the slowest frames (SLOWEST, 5 by default).
# Usage:
#   scripts/frame-stats.sh FILE [SKIP_SECONDS]
set -euo pipefail
file="$1"; skip="${2:-0}"
summary() {  # label, then the work times in nanoseconds on stdin
  sort -n | awk -v label="$1" '{ w[NR] = $1 }
    END {
      if (!NR) { printf "%-14s no frames\n", label; exit }
      printf "%-14s %6d frames  work p50 %.3f ms  p99 %.3f ms  max %.3f ms\n", label, NR,
             w[int((NR - 1) * 0.50) + 1] / 1e6, w[int((NR - 1) * 0.99) + 1] / 1e6, w[NR] / 1e6
    }'
}
frames() { awk -v from="$skip" -F'\t' '!/^#/ && $1 != "frame" && $2 / 1e9 >= from' "$file"; }
frames | awk -F'\t' '{ print $3 }' | summary "all frames"
frames | awk -F'\t' '$4 > 0 || $5 > 0 { print $3 }' | summary "drawn frames"
frames | awk -F'\t' 'NF >= 7 && ($4 > 0 || $5 > 0) { print $7 }' | summary "draw phase"
frames | awk -F'\t' 'NF >= 7 && ($4 > 0 || $5 > 0) { print $3 - $7 }' | summary "other work"
frames | awk -F'\t' '$4 > 0 { print $4 }' | sort -n |
  awk '{ p[NR] = $1 } END { if (NR) printf "%-14s %6d frames  present p50 %.3f ms  p99 %.3f ms\n", "presents", NR, p[int((NR - 1) * 0.5) + 1] / 1e6, p[int((NR - 1) * 0.99) + 1] / 1e6 }'
frames | sort -t$'\t' -k3,3nr | head -n "${SLOWEST:-5}" |
  awk -F'\t' '{ printf "slow frame %6d at %7.3f s  work %.3f ms  draw %.3f ms  draw calls %d\n", $1, $2 / 1e9, $3 / 1e6, $7 / 1e6, $5 }'
