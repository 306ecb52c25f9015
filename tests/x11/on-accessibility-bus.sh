#!/usr/bin/env bash
# Runs the accessibility walk (accessibility-walk.py) with the real program on Xvfb, on a
# private session bus with its own accessibility bus, as a desktop with a screen reader has.
# A missing piece fails the test: a walk that cannot start says why instead of passing.
# Usage: on-accessibility-bus.sh VELTOX
set -euo pipefail
here=$(dirname "$0")
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
if [ -z "$launcher" ]; then
  echo "at-spi-bus-launcher is missing (Debian package 'at-spi2-core')" >&2
  exit 1
fi
if ! command -v dbus-run-session >/dev/null 2>&1; then
  echo "dbus-run-session is missing (Debian package 'dbus')" >&2
  exit 1
fi
# Debian's Python, whatever else is first on PATH: pyatspi comes as its package.
if ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "pyatspi is missing (Debian package 'python3-pyatspi')" >&2
  exit 1
fi
export AT_SPI_LAUNCHER=$launcher WALK=$here/accessibility-walk.py
# No user's own runtime folder: the buses of this run keep their sockets to themselves.
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
bash "$here/with-xvfb.sh" dbus-run-session -- bash -c '
  set -u
  "$AT_SPI_LAUNCHER" --launch-immediately 2>/dev/null &
  launcher=$!
  # The walk starts once the accessibility bus answers on the session bus.
  for _ in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
        org.a11y.Bus.GetAddress >/dev/null 2>&1; then
      break
    fi
    sleep 0.1
  done
  if ! dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
      org.a11y.Bus.GetAddress >/dev/null 2>&1; then
    echo "the accessibility bus did not start" >&2
    kill "$launcher" 2>/dev/null
    exit 1
  fi
  /usr/bin/python3 "$WALK" "$1"
  status=$?
  kill "$launcher" 2>/dev/null
  wait "$launcher" 2>/dev/null
  exit $status' on-accessibility-bus "$1"
