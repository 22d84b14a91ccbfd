#!/usr/bin/env bash
# Starts the game RUNS times (default 5) in a real window drawn in software (no GPU: pixman) on a
# private X server (Xvfb), from a new player, and prints what `--startup-stats` tells each time:
# the time from the process start to the first drawn frame of the ready title, grace waits
# excluded, and the processor time used by then. Each run is the game's own paced loop, closed
# after 4 seconds. Usage: scripts/measure-startup.sh [RUNS] [velm options...]
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
velm="${VELM:-$here/build/app/velm}"
runs="${1:-5}"; shift || true
. "$here/scripts/measure/private-x.sh"
for run in $(seq "$runs"); do
  rm -rf "$work/data"
  env "${window_env[@]}" \
    timeout -s TERM 4 "$velm" --data-dir "$work/data" --startup-stats "$@" >"$work/stdout" 2>/dev/null || true
  [ "$run" -eq 1 ] && { grep '^boot ' "$work/stdout" | grep -v 'boot total' || true; }
  grep -o 'process start to the .*' "$work/stdout" | sed "s/^/run $run: /" || echo "run $run: no figure"
done
