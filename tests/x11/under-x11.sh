#!/usr/bin/env bash
# Runs the tests of the Qt side on a real X server (Xvfb) as well: focus and activation follow
# the window system there, where the offscreen platform makes every popup the active window.
# Usage: under-x11.sh UI_TESTS
set -euo pipefail
tests=$1
if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is missing (Debian packages 'xvfb' and 'xauth')" >&2
  exit 1
fi
# Each run its own display number and authority file; the server ends with the tests.
exec xvfb-run --auto-servernum --server-args='-screen 0 1024x768x24' \
  env QT_QPA_PLATFORM=xcb "$tests"
