#!/usr/bin/env bash
# Builds Qt's base module for 64-bit Windows (MinGW-w64, POSIX threads), the same version as
# the host's Qt, into a cache folder outside the repository. Only what Veltox needs: Core, Gui,
# Widgets and the windows and offscreen platform plugins. `make windows` builds against it.
#
#   scripts/build-qt-windows.sh          build once; a second run finds it built and stops
#   VELTOX_QT_JOBS=N                     parallel compile jobs (default 8)
#   VELTOX_CACHE=DIR                     cache folder (default ~/.cache/veltox)
#
# Not part of `make test` or CI: it takes long and downloads the Qt source.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cache=${VELTOX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltox}
jobs=${VELTOX_QT_JOBS:-8}

if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)

# The host's Qt gives the version and the tools (moc, rcc, uic) the cross build runs.
need=(qt6-base-dev qt6-base-dev-tools g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
  binutils-mingw-w64-x86-64 cmake ninja-build perl dpkg-dev xz-utils)
missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${apt[@]}" update -qq
  "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
fi

debver=$(dpkg-query -W -f='${Version}' qt6-base-dev)   # e.g. 6.4.2+dfsg-10
qtver=${debver%%+*}
qtver=${qtver%%-*}
prefix="$cache/qt-mingw-$qtver"
stamp="$prefix/.veltox-built"
# The stamp names the version first; a Qt built with more modules than these (Network, once)
# serves as well.
built="$debver"
log="$cache/qt-mingw-$qtver.log"

if [ -f "$stamp" ] && [ "$(cut -d' ' -f1 "$stamp")" = "$built" ]; then
  echo "Qt $qtver for Windows is already built in $prefix"
  exit 0
fi

mkdir -p "$cache"
start=$(date +%s)
echo "Building Qt $qtver ($debver) for Windows into $prefix"
echo "Log: $log"
exec 3>&1 >"$log" 2>&1
trap 'rc=$?; if [ $rc -ne 0 ]; then echo "Qt build failed (exit $rc); see $log" >&3; fi' EXIT

# --- Source: Debian's qt6-base of the host's version, through a deb-src entry for the mirror
# the machine already uses.
src_root="$cache/src"
srcdir="$src_root/qtbase-$debver"
if [ ! -f "$srcdir/CMakeLists.txt" ]; then
  mkdir -p "$src_root"
  list=/etc/apt/sources.list.d/veltox-deb-src.sources
  if ! apt-get source --print-uris qt6-base="$debver" >/dev/null 2>&1; then
    # The first Debian archive the machine uses, from deb822 or one-line sources.
    uri=$(grep -hsE '^URIs:' /etc/apt/sources.list.d/*.sources | awk '{print $2}' | grep -m1 -E '/debian/?$' || true)
    if [ -z "$uri" ]; then
      uri=$(grep -hsE '^deb ' /etc/apt/sources.list /etc/apt/sources.list.d/*.list |
        awk '{print $2}' | grep -m1 -E '/debian/?$' || true)
    fi
    [ -n "$uri" ] || { echo "No Debian mirror found in the apt sources" >&2; exit 1; }
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    keyring=/usr/share/keyrings/debian-archive-keyring.gpg
    printf 'Types: deb-src\nURIs: %s\nSuites: %s %s-updates\nComponents: main\nSigned-By: %s\n' \
      "$uri" "$codename" "$codename" "$keyring" | "${sudo[@]}" tee "$list" >/dev/null
    # Refresh only this list, so the machine's other indexes stay as they are.
    "${apt[@]}" update -o Dir::Etc::SourceList="$list" -o Dir::Etc::SourceParts=- \
      -o APT::Get::List-Cleanup=0
  fi
  dl="$src_root/download"
  rm -rf "$dl"
  mkdir -p "$dl"
  (cd "$dl" && apt-get source qt6-base="$debver")
  rm -rf "$srcdir"
  mv "$dl"/qt6-base-*/ "$srcdir"
  rm -rf "$dl"
fi

# --- Configure and build. Debian's source lacks the Wintab header (src/3rdparty/wintab), which
# only the tablet events need: the calculator has no use for them.
builddir="$cache/build-qt-mingw-$qtver"
rm -rf "$builddir" "$prefix"
cmake -S "$srcdir" -B "$builddir" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw64.cmake" \
  -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_EXE_LINKER_FLAGS= \
  -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DQT_HOST_PATH=/usr \
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DBUILD_SHARED_LIBS=ON \
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF \
  -DQT_BUILD_MANUAL_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF \
  -DINPUT_opengl=no -DFEATURE_opengl=OFF -DFEATURE_opengl_dynamic=OFF -DFEATURE_opengles2=OFF \
  -DFEATURE_vulkan=OFF \
  -DFEATURE_sql=OFF -DFEATURE_network=OFF \
  -DFEATURE_dbus=OFF -DFEATURE_xml=OFF \
  -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_testlib=OFF \
  -DFEATURE_icu=OFF -DFEATURE_glib=OFF \
  -DFEATURE_system_zlib=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_png=OFF \
  -DFEATURE_system_jpeg=OFF -DFEATURE_system_freetype=OFF -DFEATURE_system_harfbuzz=OFF \
  -DFEATURE_system_doubleconversion=OFF -DFEATURE_system_libb2=OFF \
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF \
  -DFEATURE_tabletevent=OFF
cmake --build "$builddir" --parallel "$jobs"
cmake --install "$builddir"
echo "$built" >"$stamp"

secs=$(($(date +%s) - start))
msg="Qt $qtver for Windows built in $((secs / 60)) min $((secs % 60)) s into $prefix"
echo "$msg"
echo "$msg" >&3
