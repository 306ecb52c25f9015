#!/usr/bin/env bash
# Runs the tests of the Qt side on a real X server (Xvfb) as well: focus and activation follow
# the window system there, where the offscreen platform makes every popup the active window.
# Usage: under-x11.sh UI_TESTS
set -euo pipefail
exec bash "$(dirname "$0")/with-xvfb.sh" env QT_QPA_PLATFORM=xcb "$1"
