#!/usr/bin/env bash
# Sets up, builds and runs every test.
# Environment: BUILD_DIR (default build), CMAKE_ARGS (extra configure arguments), CTEST_ARGS.
set -euo pipefail
cd "$(dirname "$0")"
build_dir="${BUILD_DIR:-build}"
# shellcheck disable=SC2086
scripts/setup.sh "$build_dir" ${CMAKE_ARGS:-}
cd "$build_dir"
# shellcheck disable=SC2086
ctest --output-on-failure -j"$(nproc)" --timeout 600 ${CTEST_ARGS:-}
