#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each for SECONDS (default 60). Corpora grow in build-fuzz/corpus/<target>/,
# seeded from fuzz/corpus/<target>/; a crash input is written to build-fuzz/crashes/<target>-*.
# Prints each target's executions per second and total runs. Usage: scripts/fuzz.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
build_dir="${FUZZ_BUILD_DIR:-build-fuzz}"
jobs="${FUZZ_JOBS:-6}"

if [ ! -f "$build_dir/build.ninja" ]; then
  launcher=()
  command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  CC=clang CXX=clang++ scripts/setup.sh "$build_dir" -DCHESSAPP_FUZZ=ON -DCHESSAPP_BENCH=OFF "${launcher[@]}" >/dev/null
fi
cmake --build "$build_dir" -j"$jobs"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
mkdir -p "$build_dir/corpus" "$build_dir/crashes"
status=0
for target in fen pgn moves uci_position records remote_config socketio image_header rich_text url l10n_format; do
  corpus="$build_dir/corpus/$target"
  mkdir -p "$corpus"
  dict=()
  [ -f "fuzz/dict/$target.dict" ] && dict=(-dict="fuzz/dict/$target.dict")
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  log="$build_dir/crashes/$target.log"
  if "$build_dir/fuzz/fuzz_$target" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
      -rss_limit_mb=4096 -artifact_prefix="$build_dir/crashes/$target-" "${dict[@]}" "$corpus" "${seeds[@]}" \
      >"$log" 2>&1; then
    result=ok
  else
    result=CRASH
    status=1
  fi
  runs=$(awk '/stat::number_of_executed_units/ {print $2}' "$log")
  per_second=$(awk '/stat::average_exec_per_sec/ {print $2}' "$log")
  printf '%-14s %-6s runs %-10s exec/s %s\n' "$target" "$result" "${runs:-?}" "${per_second:-?}"
  [ "$result" = ok ] || tail -30 "$log"
done
exit $status
