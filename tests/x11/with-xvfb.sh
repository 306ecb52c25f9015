#!/usr/bin/env bash
# with-xvfb.sh CMD [ARG...]: runs CMD on an X server of its own (Xvfb, 1024x768, 24 bits) and
# ends the server after it. The server takes a free display number itself (-displayfd), so runs
# at the same time (the tests of another work tree, say) never pick the same one, as xvfb-run's
# --auto-servernum can.
set -euo pipefail
if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is missing (Debian package 'xvfb')" >&2
  exit 1
fi
server=
dir=$(mktemp -d)
trap '[ -n "$server" ] && kill "$server" 2>/dev/null; wait 2>/dev/null; rm -rf "$dir"' EXIT
mkfifo "$dir/display"
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$dir/display" 2>"$dir/log" &
server=$!
# The number comes once the server takes connections; nothing comes when it fails.
number=
read -r number <"$dir/display" || true
if [ -z "$number" ]; then
  echo "Xvfb did not start:" >&2
  cat "$dir/log" >&2
  exit 1
fi
export DISPLAY=":$number"
"$@"
