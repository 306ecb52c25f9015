#!/usr/bin/env bash
# Runs every benchmark program of a bench build, then the start-up comparison of the
# calculator against the bare Qt window, offscreen and then with its windows on Xvfb.
#   bash bench/run-all.sh BUILD_DIR [extra arguments for the start-up runner]
set -uo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 BUILD_DIR [--runs N] [--warmup N] [--verbose]" >&2
  exit 2
fi
build=$1
shift
bench="$build/bench"
if [ ! -d "$bench" ]; then
  echo "$0: no $bench; configure with -DVELTOX_BUILD_BENCH=ON and build first" >&2
  exit 2
fi

failed=()
found=0
for program in "$bench"/bench_*; do
  [ -f "$program" ] && [ -x "$program" ] || continue
  found=1
  echo "== $(basename "$program")"
  "$program" || failed+=("$(basename "$program")")
  echo
done
[ "$found" -eq 1 ] || echo "$0: no bench_* programs in $bench" >&2

echo "== start-up"
runner="$bench/veltox_startup_runner"
if [ -x "$runner" ]; then
  "$runner" "$@" "$build/veltox" "$bench/veltox_bare_window" || failed+=("start-up")
else
  echo "$0: $runner is missing" >&2
  failed+=("start-up")
fi

echo
echo "== windows on Xvfb"
window_runner="$bench/veltox_window_runner"
if [ -x "$window_runner" ]; then
  bash "$(dirname "$0")/startup/windows.sh" "$build/veltox" "$bench/veltox_bare_window" \
    "$window_runner" || failed+=("windows")
else
  echo "$0: $window_runner is missing (bash scripts/install-deps.sh bench)" >&2
  failed+=("windows")
fi

if [ ${#failed[@]} -gt 0 ]; then
  echo "failed: ${failed[*]}" >&2
  exit 1
fi
