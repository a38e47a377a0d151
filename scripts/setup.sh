#!/usr/bin/env bash
# Installs what the build and the tests need on Debian 12, then configures and builds.
# Usage: scripts/setup.sh <build-dir> [extra cmake arguments...]
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(
  cmake ninja-build g++ pkg-config
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  libcurl4-openssl-dev libssl-dev openssl ca-certificates nlohmann-json3-dev libboost1.81-dev libicu-dev
  fonts-dejavu-core
  stockfish pgn-extract
  famfamfam-flag-png xdg-utils
  nodejs npm xvfb xauth
  zenity
)

# The fuzz build alone needs clang and its libFuzzer runtime.
for arg in "$@"; do
  [ "$arg" = "-DCHESSAPP_FUZZ=ON" ] && PACKAGES+=(clang libclang-rt-14-dev)
done

missing=()
for p in "${PACKAGES[@]}"; do
  # nodejs may come from another repository that ships npm inside it
  if [ "$p" = npm ] && command -v npm >/dev/null 2>&1; then continue; fi
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  echo "Installing: ${missing[*]}"
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $SUDO env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if [ -f tests/server/package-lock.json ]; then
  (cd tests/server && npm ci --no-audit --no-fund --loglevel=error)
fi

build_dir="$1"; shift
cmake -S . -B "$build_dir" -G Ninja "$@"
# The WebSocket sources take a few GB each to compile: bound the jobs by memory as well as cores.
jobs=$(nproc)
mem_jobs=$(awk '/MemAvailable/ { printf "%d", $2 / 2500000 }' /proc/meminfo)
[ "${mem_jobs:-0}" -ge 1 ] || mem_jobs=1
[ "$mem_jobs" -lt "$jobs" ] && jobs=$mem_jobs
cmake --build "$build_dir" -j"$jobs"
