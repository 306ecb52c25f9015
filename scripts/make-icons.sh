#!/usr/bin/env bash
# Writes packaging/windows/Veltox.ico (the program) and VX_ld.ico (its sheet files) from the
# pictures the program draws (src/ui/ProgramIcon.cpp). Run it after changing them; the
# program's tests check that the files hold the pictures.
#   scripts/make-icons.sh [BUILD_DIR]   (the native build folder, build unless given)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$repo/build}
bash "$repo/scripts/install-deps.sh"
cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" --target veltox_icons -j "${JOBS:-$(nproc)}"
QT_QPA_PLATFORM=offscreen "$build/veltox_icons" "$repo/packaging/windows"
