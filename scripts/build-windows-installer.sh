#!/usr/bin/env bash
# Builds dist/Veltox-VERSION-setup.exe with NSIS from the files make windows packs into the zip
# (scripts/build-windows.sh, run first by make windows-installer), less README.txt, which is
# about the zip. The installer's script is packaging/windows/Veltox.nsi.
#
#   scripts/build-windows-installer.sh [BUILD_DIR]   (BUILD_DIR defaults to build-windows-app)
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build-windows-app}
case $build in /*) ;; *) build="$repo/$build" ;; esac

bash "$repo/scripts/install-deps.sh" windows-installer

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt" 2>/dev/null || true)
stage="$build/stage/Veltox-$version-win64"
[ -n "$version" ] && [ -f "$stage/Veltox.exe" ] ||
  { echo "No packed program in $build/stage: run make windows first." >&2; exit 1; }

# The File lines for every staged file, folder by folder, and the Delete lines that undo them:
# the uninstall removes what was installed and nothing else the folder may hold.
lists="$build/installer"
rm -rf "$lists"
mkdir -p "$lists"
files=$(cd "$stage" && find . -type f ! -path ./README.txt | sed 's|^\./||' | LC_ALL=C sort)
dirs=$(cd "$stage" && find . -mindepth 1 -type d | sed 's|^\./||' | LC_ALL=C sort -r)
win() { echo "${1//\//\\}"; }
{
  current=""
  while read -r file; do
    dir=$(dirname "$file")
    [ "$dir" = . ] && dir=""
    if [ "$dir" != "$current" ]; then
      if [ -n "$dir" ]; then echo "SetOutPath \"\$INSTDIR\\$(win "$dir")\""; else echo 'SetOutPath "$INSTDIR"'; fi
      current=$dir
    fi
    echo "File \"$stage/$file\""
  done <<<"$files"
  echo 'SetOutPath "$INSTDIR"'
} >"$lists/files.nsh"
{
  while read -r file; do echo "Delete \"\$INSTDIR\\$(win "$file")\""; done <<<"$files"
  while read -r dir; do [ -n "$dir" ] && echo "RMDir \"\$INSTDIR\\$(win "$dir")\""; done <<<"$dirs"
} >"$lists/unfiles.nsh"

mkdir -p "$repo/dist"
out="$repo/dist/Veltox-$version-setup.exe"
rm -f "$out"
(cd "$repo/packaging/windows" &&
  makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSTAGE="$stage" -DLISTS="$lists" \
    -DOUTFILE="$out" Veltox.nsi)
echo "$out: $(du -h "$out" | cut -f1) ($(stat -c %s "$out") bytes)"
