#!/usr/bin/env bash
# Runs one script of the scripted headless player on a fresh data folder and checks its exit
# status. Usage: run-script.sh VELM SCRIPT EXPECTED_STATUS [velm options...]
# Pictures and dumps are written in a scratch folder (kept in $VELM_E2E_OUT when it is set).
set -uo pipefail
velm="$1"; script="$2"; expected="$3"; shift 3
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${VELM_E2E_OUT:-$work/out}/$(basename "$script" .velm)"
mkdir -p "$out"
cd "$out"
# A script may start from a prepared player: the files of the folder NAME.data beside it start
# the data folder (a save position, preferences).
prepared="${script%.velm}.data"
if [ -d "$prepared" ]; then mkdir -p "$work/data" && cp "$prepared"/* "$work/data/"; fi
"$velm" --headless --script "$script" --data-dir "$work/data" --now 2026-12-25T10:00 "$@"
status=$?
if [ "$status" -ne "$expected" ]; then
  echo "e2e: $(basename "$script") exited $status, expected $expected" >&2
  exit 1
fi
echo "e2e: $(basename "$script") passed (exit $status)"
