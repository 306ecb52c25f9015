#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Veltox need, when missing.
#   scripts/install-deps.sh            what make run, make test and make bench need
#   scripts/install-deps.sh windows    what make windows and make test-windows-gui need as well
set -euo pipefail
packages=(build-essential cmake make pkg-config qt6-base-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev fonts-dejavu-core locales xvfb xauth)
if [ "${1:-}" = windows ]; then
  # The MinGW-w64 cross compilers, the host's Qt tools (moc, rcc, uic) for the Windows Qt, the
  # Russian Qt translation for the package, Wine with a screen grab for the tests under it.
  packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    qt6-base-dev-tools qt6-translations-l10n ninja-build wine wine64 x11-apps x11-utils netpbm)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}"
