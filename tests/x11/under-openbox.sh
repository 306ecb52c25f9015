#!/usr/bin/env bash
# Runs Qt tests on Xvfb with a window manager (openbox), where stacking, transient windows and
# the focus are the window manager's, as on a desktop. Exits 77 (skipped) when either is missing.
# Usage: under-openbox.sh UI_TESTS GTEST_FILTER
set -euo pipefail
tests=$1
filter=$2
for tool in xvfb-run openbox xprop; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "$tool is missing (Debian packages 'xvfb', 'xauth', 'openbox' and 'x11-utils')" >&2
    exit 77
  fi
done
# Each run its own display number and authority file; the server ends with the tests.
exec xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' bash -c '
  set -u
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # The tests start once the window manager has taken the screen.
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    kill -0 "$wm" 2>/dev/null || { echo "openbox did not start" >&2; exit 1; }
    sleep 0.1
  done
  QT_QPA_PLATFORM=xcb "$1" --gtest_filter="$2"
  status=$?
  kill "$wm" 2>/dev/null
  wait "$wm" 2>/dev/null
  exit $status' under-openbox "$tests" "$filter"
