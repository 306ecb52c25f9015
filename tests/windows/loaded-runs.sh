#!/usr/bin/env bash
# tests/windows/loaded-runs.sh [RUNS] [JOBS]: the Wine tests of make test-windows, RUNS times in
# a row (20 unless given) with JOBS tests at once (15 unless given), while a parallel build of
# the whole program from scratch runs beside them all the time. Each run finds the test program
# newer than its list, so the list is read anew under Wine before the tests, as after a change.
# Stops at the first failed run and keeps its log. Not part of make test or CI: it shows that
# the Wine tests hold on a busy machine.
#
#   LOAD_JOBS=N   jobs of the build beside them (default: the number of processors)
#   WORK=DIR      logs and the load's build folder (default: build-windows/loaded-runs)
set -euo pipefail

repo=$(cd "$(dirname "$0")/../.." && pwd)
runs=${1:-20}
jobs=${2:-15}
build="$repo/build-windows"
work=${WORK:-$build/loaded-runs}
load_jobs=${LOAD_JOBS:-$(nproc)}
exe="$build/tests/veltox_model_tests.exe"
[ -f "$exe" ] && [ -f "$build/CTestTestfile.cmake" ] || {
  echo "No Windows test build in $build: run make test-windows first." >&2
  exit 2
}
mkdir -p "$work"
rm -f "$work"/run-*.log

# The load: the native program and its tests built from scratch, again and again.
cmake -S "$repo" -B "$work/load-build" >"$work/load.log" 2>&1
setsid bash -c "while :; do cmake --build '$work/load-build' --clean-first -j $load_jobs >>'$work/load.log' 2>&1 || sleep 1; done" &
load=$!
stop_load() {
  kill -- -"$load" 2>/dev/null || true
  wait "$load" 2>/dev/null || true
  bash "$repo/scripts/wine-run.sh" "$build/wineprefix" --stop
}
trap stop_load EXIT
sleep 5  # the build under way before the first run

green=0
for run in $(seq "$runs"); do
  touch "$exe"
  log="$work/run-$run.log"
  start=$(date +%s%N)
  status=0
  (cd "$build" && ctest --output-on-failure -j "$jobs") >"$log" 2>&1 || status=$?
  ms=$((($(date +%s%N) - start) / 1000000))
  load_avg=$(cut -d' ' -f1 /proc/loadavg)
  summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary")
  printf 'run %2d: %s, %d.%03d s, load %s\n' "$run" "$summary" $((ms / 1000)) $((ms % 1000)) "$load_avg"
  if [ $status -ne 0 ]; then
    cp "$build/Testing/Temporary/LastTest.log" "$work/run-$run.LastTest.log" 2>/dev/null || true
    echo "run $run failed: $log"
    grep -E '\*\*\*|Failed|Timeout' "$log" | head -20
    break
  fi
  green=$((green + 1))
done
echo "$green of $runs runs green in a row (ctest -j $jobs beside a build with -j $load_jobs)"
[ "$green" -eq "$runs" ]
