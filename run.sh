#!/usr/bin/env bash
# Sets up, builds and starts the application. Extra arguments go to chessapp; --local-server
# first starts the local game server and two windows playing against it.
set -euo pipefail
cd "$(dirname "$0")"
if [ "${1:-}" = "--local-server" ]; then
  shift
  exec scripts/local-server.sh "$@"
fi
scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
exec build/app/chessapp "$@"
