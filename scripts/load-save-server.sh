#!/usr/bin/env bash
# Load and fault tests of the cloud save server, all traffic on 127.0.0.1:
#   1. 64 simulated devices saving and loading for 30 s against SQLite;
#   2. the same against PostgreSQL (a throwaway cluster in a temp folder);
#   3. the same on PostgreSQL with the database restarted in the middle of the run: the
#      server answers SERVER_ERROR while it is gone, recovers by itself, loses no
#      acknowledged save.
# Each database is driven flat out (every device saves and loads as fast as it can) and
# paced (all devices together saving PACED_SAVES_PER_SECOND, default 2000, the latency at
# that load). Each run prints requests per second, latency percentiles, errors and lost saves; the script
# fails when a run had an error other than SERVER_ERROR during the outage, or lost a save.
# DEVICES and SECONDS_PER_RUN change the size (defaults 64 and 30).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
devices="${DEVICES:-64}"
seconds="${SECONDS_PER_RUN:-30}"
paced="${PACED_SAVES_PER_SECOND:-2000}"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j 4 --target velm-save-server velm-save-load >/dev/null
server_bin="$root/build/server/velm-save-server"
load_bin="$root/build/server/velm-save-load"
server_settings="$root/server/settings/load-test.json"
client_settings="$root/content/assets/CloudSave/settings.json"

work="$(mktemp -d)"
server_pid=""
pg_bin=""
run_as=()
cleanup() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  if [[ -n "$pg_bin" && -d "$work/pg/data" ]]; then "${run_as[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -m immediate stop >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# A port of 127.0.0.1 that nothing answers on (from a random start: a port that was just
# used may still be held by connections closing down).
free_port() {
  local port start=$(( 18800 + RANDOM % 150 ))
  for port in $(seq "$start" 18999); do
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then echo "$port"; return; fi
  done
  echo "no free port in 18800-18999" >&2
  exit 1
}

# True when the server on the port answers its health check (bash's /dev/tcp, no curl needed).
healthy() {  # port
  ( exec 3<>"/dev/tcp/127.0.0.1/$1" &&
    printf 'GET /health HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n' >&3 &&
    timeout 2 grep -q '"ok"' <&3 ) 2>/dev/null
}

start_server() {  # database
  local port attempt
  for attempt in 1 2 3 4 5; do
    port="$(free_port)"
    "$server_bin" --settings "$server_settings" --host 127.0.0.1 --port "$port" --database "$1" >"$work/server.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 1 100); do
      if healthy "$port"; then server_url="http://127.0.0.1:$port"; return; fi
      if ! kill -0 "$server_pid" 2>/dev/null; then break; fi
      sleep 0.1
    done
    if ! grep -q "cannot listen" "$work/server.log"; then break; fi
  done
  echo "the server did not start:" >&2
  cat "$work/server.log" >&2
  exit 1
}

stop_server() {
  kill "$server_pid"
  wait "$server_pid" || true
  server_pid=""
}

run_load() {  # title [more velm-save-load arguments]
  echo "== $1"
  shift
  "$load_bin" --settings "$client_settings" --url "$server_url" --devices "$devices" --seconds "$seconds" "$@"
}

status=0

start_server "$work/saves.sqlite3"
run_load "SQLite, $devices devices, $seconds s, flat out" || status=1
run_load "SQLite, $devices devices, $seconds s, paced at $paced saves/s" --saves-per-second "$paced" || status=1
stop_server

# The same with "sqliteSynchronous": "NORMAL" (the log synced at checkpoints, not at every commit).
sed 's/"database":/"sqliteSynchronous": "NORMAL", "database":/' "$server_settings" >"$work/normal.json"
default_settings="$server_settings"
server_settings="$work/normal.json"
start_server "$work/saves-normal.sqlite3"
run_load "SQLite synchronous NORMAL, $devices devices, $seconds s, flat out" || status=1
run_load "SQLite synchronous NORMAL, $devices devices, $seconds s, paced at $paced saves/s" --saves-per-second "$paced" || status=1
stop_server
server_settings="$default_settings"

pg_bin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -1)"
if [[ -z "$pg_bin" || ! -x "$pg_bin/initdb" ]]; then
  echo "== PostgreSQL runs skipped: PostgreSQL is not installed (no /usr/lib/postgresql/*/bin/initdb)"
  exit "$status"
fi
mkdir -p "$work/pg"
if [[ "$(id -u)" == 0 ]]; then
  chown postgres: "$work/pg"
  chmod 755 "$work"
  run_as=(runuser -u postgres --)
fi
pg_port="$(free_port)"
"${run_as[@]}" "$pg_bin/initdb" -D "$work/pg/data" -A trust -U postgres --no-sync >"$work/initdb.log" 2>&1
pg_start() {
  "${run_as[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -l "$work/pg/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $pg_port -k $work/pg -c max_connections=300" start >/dev/null
}
pg_start
database="postgresql://postgres@127.0.0.1:$pg_port/postgres"

start_server "$database"
run_load "PostgreSQL, $devices devices, $seconds s, flat out" || status=1
run_load "PostgreSQL, $devices devices, $seconds s, paced at $paced saves/s" --saves-per-second "$paced" || status=1
stop_server

start_server "$database"
(
  sleep "$(( seconds / 3 ))"
  echo "-- stopping PostgreSQL at $(( seconds / 3 )) s"
  "${run_as[@]}" "$pg_bin/pg_ctl" -D "$work/pg/data" -m fast -w stop >/dev/null
  sleep 3
  echo "-- starting PostgreSQL again 3 s later"
  pg_start
) &
restarter=$!
run_load "PostgreSQL restarted in the middle, $devices devices, $seconds s, flat out" || status=1
wait "$restarter"
echo "-- server log during the outage (first lines):"
grep -m 3 "PostgreSQL" "$work/server.log" || true
stop_server

exit "$status"
