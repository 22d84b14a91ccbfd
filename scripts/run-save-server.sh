#!/usr/bin/env bash
# Builds and starts the cloud save server on 127.0.0.1:8787 with the bundled settings
# (server/settings/local.json), the key material the game's bundled settings use, so a game
# built from this tree saves to it. Saves go to a SQLite file in the current folder unless
# --database says otherwise. Arguments go to velm-save-server (try --help); Ctrl-C stops it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j 4 --target velm-save-server
exec "$root/build/server/velm-save-server" --settings "$root/server/settings/local.json" "$@"
