#!/usr/bin/env bash
# Sets up, builds and starts the application. Extra arguments go to chessapp.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
exec build/app/chessapp "$@"
