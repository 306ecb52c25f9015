#!/usr/bin/env bash
# Runs the number-text tests and a scenario under a Russian locale, whose decimal separator
# is the comma: Qt adopts the user's locale at start-up, and number texts must not follow it.
# Usage: under-russian-locale.sh MODEL_TESTS VELTOX SCENARIO WORKDIR
set -euo pipefail
tests=$1 veltox=$2 scenario=$3 work=$4
mkdir -p "$work/locales"
if ! localedef -i ru_RU -f UTF-8 "$work/locales/ru_RU.UTF-8" >/dev/null 2>&1; then
  echo "localedef or the ru_RU locale source is missing (Debian package 'locales')" >&2
  exit 1
fi
export LOCPATH=$work/locales LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
"$tests" --gtest_filter='*NumberText*:*ResultFormat*:CalculatorTest.*'
"$veltox" --script "$scenario" --data-dir "$work/data" >"$work/actual.out"
diff -u "${scenario%.vxs}.out" "$work/actual.out"
