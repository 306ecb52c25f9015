#!/usr/bin/env bash
# install-deps.sh [SET...]: installs the Debian packages that building, running and testing
# Veltox need, when missing. SET is "native" (the default: the Qt build, its tests and the
# benchmarks), "windows" (the cross build of the model and its tests, run under Wine),
# "windows-app" (the whole program against the Windows Qt, packed and run under Wine), "lint"
# (the layout and static checks of make lint), "windows-installer" (windows-app and NSIS, for
# the Windows installer), "bench" (the window timing of make bench, on Xvfb) or "packaging"
# (the Debian package and the tools that check it, for make package and make test).
set -euo pipefail
# fonts-wine: the design face Tahoma; fonts-dejavu-extra: its narrow fallback (DejaVu Sans
# Condensed); qt6-translations-l10n: Qt's own dialogs in Russian; openbox and x11-utils: a
# window manager on Xvfb and its stacking order, for the test that no window covers a dialog;
# qt6-base-private-dev: the UI tests turn accessibility on, as a screen reader would;
# at-spi2-core, dbus and python3-pyatspi: the walk of the windows on the accessibility bus.
native=(build-essential cmake make pkg-config qt6-base-dev qt6-base-private-dev libgl-dev libgtest-dev libgmock-dev
  libbenchmark-dev libmpfr-dev fonts-dejavu-core fonts-dejavu-extra fonts-wine
  qt6-translations-l10n locales xvfb xauth openbox x11-utils at-spi2-core dbus python3-pyatspi)
# GoogleTest is built from its sources for Windows; wine64 runs the 64-bit programs, and wine
# brings the wine and wineboot commands.
windows=(cmake make g++-mingw-w64-x86-64-posix googletest wine wine64)
# The host's Qt tools (moc, rcc, uic) for the Windows Qt, the Russian Qt translation for the
# package, a screen grab for the tests under Wine.
windows_app=(cmake make g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64 qt6-base-dev-tools qt6-translations-l10n ninja-build wine wine64
  x11-apps x11-utils netpbm xvfb xauth)
lint=(clang-format clang-tidy)
# The window timing on Xvfb: XTEST presses the keys, XDamage sees the paints.
bench=(libx11-dev libxtst-dev libxdamage-dev xvfb xauth)
# makensis builds the Windows installer on the host.
windows_installer=("${windows_app[@]}" nsis)
# CPack's DEB generator asks dpkg-shlibdeps (dpkg-dev) for the dependencies; the package is
# checked by lintian, desktop-file-validate, appstreamcli and update-mime-database, and its
# scalable icons are rendered by rsvg-convert to compare with the drawn ones. debootstrap builds
# the fresh root of make test-package-clean.
packaging=(dpkg-dev lintian desktop-file-utils appstream shared-mime-info librsvg2-bin man-db
  debootstrap)
[ $# -eq 0 ] && set -- native
packages=()
for set in "$@"; do
  case $set in
    native) packages+=("${native[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    windows-app) packages+=("${windows_app[@]}") ;;
    lint) packages+=("${lint[@]}") ;;
    bench) packages+=("${bench[@]}") ;;
    windows-installer) packages+=("${windows_installer[@]}") ;;
    packaging) packages+=("${packaging[@]}") ;;
    *) echo "install-deps.sh: unknown set '$set' (native, windows, windows-app, lint, windows-installer, bench, packaging)" >&2; exit 2 ;;
  esac
done
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
export DEBIAN_FRONTEND=noninteractive
# Other installs may hold the lock for a while.
apt=("${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600)
"${apt[@]}" update -qq
"${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
