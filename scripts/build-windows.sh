#!/usr/bin/env bash
# Builds Veltox.exe for 64-bit Windows against the Qt of scripts/build-qt-windows.sh and packs
# dist/Veltox-VERSION-win64.zip: the program (with its icon and version information), the Qt
# and MinGW DLLs it loads, the Qt plugins, the Russian Qt translation, the help page, the sheet
# files' icon, the HELP folder when there is one, and README.txt.
#
#   scripts/build-windows.sh [BUILD_DIR]     (make windows; BUILD_DIR defaults to build-windows-app)
#   JOBS=N  parallel jobs;  CMAKE_FLAGS=...  more options for CMake
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-windows-app}
case $build in /*) ;; *) build="$repo/$build" ;; esac
jobs=${JOBS:-$(nproc 2>/dev/null || echo 2)}
cache=${VELTOX_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/veltox}
triplet=x86_64-w64-mingw32

bash "$repo/scripts/install-deps.sh" windows-app

debver=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qtver=${debver%%+*}
qtver=${qtver%%-*}
qt="$cache/qt-mingw-$qtver"
if [ ! -f "$qt/.veltox-built" ]; then
  echo "No Qt $qtver for Windows in $qt: run scripts/build-qt-windows.sh first." >&2
  exit 1
fi

start=$(date +%s%N)

# Qt's toolchain file finds the Windows Qt and the host's tools, and chains to ours. The C++
# runtime stays in DLLs, shared with Qt's, hence the empty linker flags.
# shellcheck disable=SC2086
cmake -S "$repo" -B "$build" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
  -DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/toolchain-mingw64.cmake" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_EXE_LINKER_FLAGS= -DCMAKE_BUILD_TYPE=Release \
  -DVELTOX_BUILD_TESTS=OFF ${CMAKE_FLAGS:-}
cmake --build "$build" --parallel "$jobs" --target veltox

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
name="Veltox-$version-win64"
stage="$build/stage/$name"
rm -rf "$build/stage"
mkdir -p "$stage/platforms" "$stage/styles" "$stage/translations"

cp "$build/Veltox.exe" "$stage/"
# The windows platform for the desktop, offscreen for --script; the native widget style.
cp "$qt/plugins/platforms/qwindows.dll" "$qt/plugins/platforms/qoffscreen.dll" "$stage/platforms/"
cp "$qt/plugins/styles/qwindowsvistastyle.dll" "$stage/styles/"
cp /usr/share/qt6/translations/qtbase_ru.qm "$stage/translations/"

# Every DLL the program and the plugins import that is not part of Windows, found in the Qt
# prefix or the MinGW runtime, followed through their own imports.
search=("$qt/bin" "$(dirname "$($triplet-g++-posix -print-file-name=libstdc++-6.dll)")"
  "/usr/$triplet/lib" "/usr/$triplet/bin")
declare -A copied=()
queue=("$stage/Veltox.exe" "$stage"/platforms/*.dll "$stage"/styles/*.dll)
while [ ${#queue[@]} -gt 0 ]; do
  file=${queue[0]}
  queue=("${queue[@]:1}")
  while read -r dll; do
    key=${dll,,}
    [ -n "${copied[$key]:-}" ] && continue
    for dir in "${search[@]}"; do
      found=$(find "$dir" -maxdepth 1 -iname "$dll" -print -quit 2>/dev/null)
      if [ -n "$found" ]; then
        cp "$found" "$stage/"
        copied[$key]=1
        queue+=("$stage/$(basename "$found")")
        break
      fi
    done
    copied[$key]=${copied[$key]:-system}  # not found: a DLL of Windows itself
  done < <($triplet-objdump -p "$file" | sed -n 's/^\s*DLL Name: //p')
done
for dll in "${!copied[@]}"; do
  case $dll in qt6*.dll | lib*.dll)
    [ "${copied[$dll]}" = 1 ] || { echo "$dll is needed but was not found" >&2; exit 1; } ;;
  esac
done

# Debian's MinGW runtime and a Release Qt keep their symbols; the package needs none.
find "$stage" -iname '*.dll' -exec $triplet-strip --strip-unneeded {} +
$triplet-strip --strip-all "$stage/Veltox.exe"

# The help page F1 opens, and the icon the registered sheet file class names
# (programFolder + Other\VX_ld.ico).
mkdir -p "$stage/help" "$stage/Other"
cp "$repo/help/index.html" "$stage/help/"
cp "$repo/packaging/windows/VX_ld.ico" "$stage/Other/"
help=""
for dir in "$repo/packaging/HELP" "$repo/HELP"; do
  [ -d "$dir" ] && help=$dir && break
done
[ -n "$help" ] && cp -r "$help" "$stage/HELP"

# Notepad reads UTF-8 with a byte-order mark and CR LF line ends alike on every version.
{
  printf '\xef\xbb\xbf'
  sed "s/@VERSION@/$version/g; s/\$/\r/" "$repo/packaging/windows/README.txt"
} >"$stage/README.txt"

mkdir -p "$repo/dist"
zip="$repo/dist/$name.zip"
rm -f "$zip"
(cd "$build/stage" && cmake -E tar cf "$zip" --format=zip -- "$name")

ms=$((($(date +%s%N) - start) / 1000000))
echo "$zip: $(du -h "$zip" | cut -f1) ($(stat -c %s "$zip") bytes)"
(cd "$build/stage" && find "$name" -type f | sort | sed 's/^/  /')
echo "make windows took $((ms / 1000)).$(printf %03d $((ms % 1000))) s"
