#!/usr/bin/env bash
# Runs the window timing of a bench build on a private Xvfb server.
#   bash bench/startup/windows.sh APP BARE RUNNER [runner options]
set -uo pipefail
if [ $# -lt 3 ]; then
  echo "usage: $0 APP BARE RUNNER [--batches N] [--runs N] [--quiet MS] [--verbose]" >&2
  exit 2
fi
app=$1 bare=$2 runner=$3
shift 3
command -v Xvfb >/dev/null || { echo "$0: no Xvfb (bash scripts/install-deps.sh bench)" >&2; exit 2; }

# The server picks a free display and writes its number to the pipe once it accepts clients.
displays=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp +extension DAMAGE +extension XTEST \
  3>"$displays" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -f "$displays"' EXIT
for _ in $(seq 100); do
  [ -s "$displays" ] && break
  sleep 0.1
done
if [ ! -s "$displays" ]; then
  echo "$0: Xvfb did not start" >&2
  exit 2
fi
DISPLAY=":$(head -n1 "$displays")" "$runner" "$@" "$app" "$bare"
