#!/usr/bin/env bash
# Online play on one machine: the local game server over TLS with a certificate made once, and two
# windows of the app, each with its own data directory, pointed at it. The server stops when both
# windows have closed. Usage: scripts/local-server.sh [extra chessapp arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
dir=build/local-server
mkdir -p "$dir/player-1" "$dir/player-2"
if [ ! -s "$dir/cert.pem" ] || [ ! -s "$dir/key.pem" ]; then
  openssl req -x509 -newkey rsa:2048 -nodes -days 3650 -subj "/CN=127.0.0.1" \
    -addext "subjectAltName=IP:127.0.0.1,DNS:localhost" \
    -keyout "$dir/key.pem" -out "$dir/cert.pem" >/dev/null 2>&1
  chmod 600 "$dir/key.pem"
fi

# The server exits when its standard input closes, so it never outlives this script.
fifo=$(mktemp -u)
mkfifo "$fifo"
node tests/server/server.js --cert "$dir/cert.pem" --key "$dir/key.pem" < "$fifo" > "$dir/server.log" 2>&1 &
server=$!
exec 4> "$fifo"
rm -f "$fifo"
trap 'exec 4>&-; kill "$server" 2>/dev/null || true' EXIT

port=""
for _ in $(seq 1 100); do
  port=$(sed -n 's/^PORT \([0-9]*\)$/\1/p' "$dir/server.log" | head -1)
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the local server did not start; see $dir/server.log" >&2; exit 1; }
echo "local game server on https://127.0.0.1:$port"

base="https://127.0.0.1:$port"
export CHESSAPP_ENDPOINT_API_PROD="$base/api/"
export CHESSAPP_ENDPOINT_API_V6PROD="$base/api/v6/"
# Answered 404: the built-in configuration stands.
export CHESSAPP_REMOTE_CONFIG_JSON_URL_PROD="$base/content/rc-prod.json"
export CHESSAPP_PRODUCT_DOMAIN=127.0.0.1
export CHESSAPP_CA_FILE="$PWD/$dir/cert.pem"

build/app/chessapp --data-dir "$dir/player-1" "$@" &
one=$!
build/app/chessapp --data-dir "$dir/player-2" "$@" &
two=$!
wait "$one" "$two" || true
