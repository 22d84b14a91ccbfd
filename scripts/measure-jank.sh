#!/usr/bin/env bash
# The game's own work per frame (--frame-stats) in a real window drawn in software (no GPU: pixman)
# on a private X server (Xvfb), in two runs:
#   scroll: a saved chat of 5,000 cells, paused, flung back through its history and forward
#           (scripts/measure/scroll_chat.velm);
#   play:   a new player's chat playing chapter 1 to its first ending at speed SPEED (default 1)
#           (the first part of scripts/measure/three_chapters.velm).
# Prints p50, p99 and the maximum of the work per frame after the title (scripts/frame-stats.sh).
# Usage: scripts/measure-jank.sh [SPEED]
# With KEEP_STATS=DIR the two frame statistics files are kept there (scroll.tsv, play.tsv).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
velm="${VELM:-$here/build/app/velm}"
speed="${1:-1}"
. "$here/scripts/measure/private-x.sh"
window() {  # data folder, script, stats file, options...
  local data="$1" script="$2" stats="$3"; shift 3
  env "${window_env[@]}" \
    "$velm" --window --script "$script" --data-dir "$data" --frame-stats "$stats" \
    --now 2026-12-25T10:00 "$@" >"$work/stdout" 2>"$work/stderr" ||
    { echo "the run of $(basename "$script") stopped with status $?:" >&2; grep -v '^\[' "$work/stderr" | tail -n 5 >&2; }
  if [ -n "${KEEP_STATS:-}" ]; then mkdir -p "$KEEP_STATS" && cp "$stats" "$KEEP_STATS/"; fi
}

# A saved chat of 5,000 cells: the first records of chapter 1 (autoplay, headless), their saved
# cells repeated; the checksum goes, since the file no longer matches it.
"$velm" --headless --autoplay --data-dir "$work/long" --max-records 10 >/dev/null 2>&1 || true
save="$work/long/AutoSavedGameData.bytes"
jq '.values.ChatDataList.value as $cells
    | .values.ChatDataList.value = [range(5000) as $i | $cells[$i % ($cells | length)]]
    | del(.checksum)' "$save" >"$save.new"
mv "$save.new" "$save"
rm -f "$work/long/AutoSavedGameData.bak"*
echo "scroll: $(jq '.values.ChatDataList.value | length' "$save") cells"
window "$work/long" "$here/scripts/measure/scroll_chat.velm" "$work/scroll.tsv"
# The title and the boot left out: from the pause on.
"$here/scripts/frame-stats.sh" "$work/scroll.tsv" 4

# Chapter 1 plays to its dream ending.
sed -n '1,/panel EndUIComponent:Dream/p' "$here/scripts/measure/three_chapters.velm" >"$work/play.velm"
echo "play: chapter 1 at speed $speed"
window "$work/play" "$work/play.velm" "$work/play.tsv" --speed "$speed"
"$here/scripts/frame-stats.sh" "$work/play.tsv" 3
