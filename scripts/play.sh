#!/usr/bin/env bash
# The play command: installs what is missing, builds, starts the stand-in servers on loopback
# and runs the client against them. Extra arguments go to the client.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
preset=${TESSORIA_PRESET:-release}
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset" -j "$(nproc)" --target tessoria stand-in
bin=build/$preset
data=${TESSORIA_DATA_DIR:-$HOME/.local/share/tessoria-play}
mkdir -p "$data"

# The stand-in (real-time server and web service) picks free loopback ports and names them in
# its "ready" line. The web service speaks plain HTTP, which the client allows on loopback only.
log="$data/stand-in.log"
: > "$log"
"$bin/tools/stand_in/stand-in" --host 127.0.0.1 --master-port "${TESSORIA_MASTER_PORT:-0}" \
  --game-port 0 --web-port 0 --data-dir "$data/stand-in" > "$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true' EXIT
master=""
web=""
for _ in $(seq 200); do
  master=$(sed -n 's/^ready master=\([^ ]*\).*/\1/p' "$log")
  web=$(sed -n 's/^ready .* web=\([^ ]*\).*/\1/p' "$log")
  [ -n "$master" ] && break
  kill -0 "$server" 2>/dev/null || { cat "$log"; exit 1; }
  sleep 0.05
done
[ -n "$master" ] && [ -n "$web" ] || { echo "stand-in did not start; see $log"; exit 1; }

"$bin/app/tessoria" --server "$master" --web-service "$web" --data-dir "$data" "$@"
