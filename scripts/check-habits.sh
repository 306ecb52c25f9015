#!/usr/bin/env bash
# check-habits.sh BUILD: the layout of every C++ file against .clang-format, and clang-tidy's
# checks of .clang-tidy over src/ with the compile commands of BUILD (a configured and built
# build folder). Prints what it finds and exits 1 when anything is found, else 0.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: check-habits.sh BUILD}
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
status=0

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if ! clang-format --dry-run -Werror "${files[@]}"; then
  echo "check-habits: run clang-format -i on the files above" >&2
  status=1
fi

# Only what the build compiles has compile commands; the headers come in through them.
# The compile commands are GCC's; clang does not know all of its warning options.
if ! run-clang-tidy -p "$build" -j "$jobs" -quiet -extra-arg=-Wno-unknown-warning-option \
     "$PWD/src/.*\.cpp$" > "$build/clang-tidy.log" 2>&1 ||
   grep -qE '(warning|error): ' "$build/clang-tidy.log"; then
  grep -E -A3 '(warning|error): ' "$build/clang-tidy.log" >&2 || cat "$build/clang-tidy.log" >&2
  echo "check-habits: clang-tidy found the faults above" >&2
  status=1
fi
[ "$status" = 0 ] && echo "check-habits: layout and clang-tidy clean"
exit "$status"
