#!/usr/bin/env bash
# Hostile-client figures of the cloud save server, all traffic on 127.0.0.0/8, bounded in count
# and time (about two minutes). On SQLite, with the shipped limits (server/settings/local.json)
# except the request rates, raised so that the honest devices are not throttled:
#   1. peak memory (VmHWM) of the server after a save announcing 1 GiB of body and after one
#      sending 1 GiB chunked;
#   2. honest devices' save latency (16 devices, 200 saves/s in all) alone, then during a flood
#      of SLOW_CONNECTIONS (default 300) connections from 127.0.1.1-10 sending their heads one
#      byte every 2 s;
#   3. how much a client that makes up a new device id for every save can store before the
#      quota answers (shipped quota: 20 new slots per address, refilled at 20 an hour).
# SERVER_BIN runs another build of the server (an older one, to compare); MAX_CONNECTIONS
# overrides "maxConnections" (an older server starts one thread per connection place).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
slow="${SLOW_CONNECTIONS:-300}"
body_bytes="${BODY_BYTES:-1073741824}"

cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j 4 --target velm-save-server velm-save-load velm-save-flood >/dev/null
server_bin="${SERVER_BIN:-$root/build/server/velm-save-server}"
load_bin="$root/build/server/velm-save-load"
flood_bin="$root/build/server/velm-save-flood"
client_settings="$root/content/assets/CloudSave/settings.json"

work="$(mktemp -d)"
server_pid=""
cleanup() {
  if [[ -n "$server_pid" ]]; then kill "$server_pid" 2>/dev/null || true; wait "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

python3 - "$root/server/settings/local.json" "$work" "${MAX_CONNECTIONS:-}" <<'EOF'
import json, sys
settings = json.load(open(sys.argv[1]))
if sys.argv[3]:
    settings["limits"]["maxConnections"] = int(sys.argv[3])
json.dump(settings, open(sys.argv[2] + "/shipped.json", "w"))
for limit in ("addressRequestsPerSecond", "addressBurst", "deviceRequestsPerSecond", "deviceBurst"):
    settings["limits"][limit] = 1000000
settings["quota"]["addressNewSlotBurst"] = 1000000
settings["quota"]["addressNewSlotsPerHour"] = 1000000
json.dump(settings, open(sys.argv[2] + "/open.json", "w"))
EOF

start_server() {  # settings database
  port=$(( 19000 + RANDOM % 900 ))
  "$server_bin" --settings "$1" --host 127.0.0.1 --port "$port" --database "$2" >"$work/server.log" 2>&1 &
  server_pid=$!
  for _ in $(seq 1 100); do
    if grep -q "listening on" "$work/server.log"; then return; fi
    sleep 0.1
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
peak() { awk '/VmHWM/ {printf "%.1f MiB", $2 / 1024}' "/proc/$server_pid/status"; }
honest() {
  "$load_bin" --settings "$client_settings" --url "http://127.0.0.1:$port" --devices 16 --seconds 15 \
    --saves-per-second 200 | grep -E "latency|errors" || true
}

echo "== bodies over the limit (server: $server_bin)"
start_server "$work/open.json" "$work/bodies.sqlite3"
echo "peak memory after start: $(peak)"
timeout 120 "$flood_bin" --port "$port" --oversized "$body_bytes" || true
echo "peak memory after the announced body: $(peak)"
timeout 120 "$flood_bin" --port "$port" --chunked "$body_bytes" || true
echo "peak memory after the chunked body: $(peak)"

echo "== honest devices alone"
honest
echo "== honest devices during a flood of $slow slow connections"
"$flood_bin" --port "$port" --slow "$slow" --seconds 25 &
flood_pid=$!
sleep 4
honest
wait "$flood_pid"
echo "peak memory after the flood: $(peak)"
stop_server

echo "== made-up device ids, shipped quota, 10 s"
start_server "$work/shipped.json" "$work/made-up.sqlite3"
timeout 60 "$flood_bin" --port "$port" --made-up-ids --settings "$client_settings" --seconds 10 --data-bytes 1000000
stop_server
ls -l "$work"/made-up.sqlite3* | awk '{sum += $5} END {printf "database files after the flood: %.1f MiB\n", sum / 1048576}'
