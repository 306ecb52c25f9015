#!/usr/bin/env bash
# check-include-cycles.sh [--graph] [SRC]: finds include cycles between the units of SRC
# (default: the src folder beside this script), a header and its .cpp being one unit, and
# between its folders. Prints every cycle with the includes that make it and exits 1 when
# there is one, else 0. --graph also prints which folder includes which.
set -euo pipefail
graph=0
if [ "${1:-}" = --graph ]; then graph=1; shift; fi
src=$(cd "${1:-$(dirname "$0")/../src}" && pwd)

declare -A edges=()    # unit -> the units it includes, one a line
declare -A witness=()  # "unit>unit" -> the file and the include line that make the edge
units=()

# Quoted includes resolve against SRC first, then the including file's folder.
while IFS= read -r file; do
  rel=${file#"$src"/}
  unit=${rel%.*}
  units+=("$unit")
  while IFS= read -r included; do
    target=
    for base in "$src" "$(dirname "$file")"; do
      if [ -f "$base/$included" ]; then
        target=$(realpath -m --relative-to="$src" "$base/$included")
        break
      fi
    done
    case $target in "" | ../*) continue ;; esac
    to=${target%.*}
    [ "$to" = "$unit" ] && continue
    if [ -z "${witness["$unit>$to"]:-}" ]; then
      edges[$unit]+="$to"$'\n'
      witness["$unit>$to"]="$rel includes \"$included\""
    fi
  done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(find "$src" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \) | LC_ALL=C sort)

# Depth-first search; every edge back to a unit still on the path closes one cycle.
# Folder edges: a unit's include of a unit in another folder.
declare -A folderEdges=() folderWitness=()
folders=()
for unit in "${units[@]}"; do
  from=$(dirname "$unit")
  folders+=("$from")
  while IFS= read -r to; do
    [ -n "$to" ] || continue
    into=$(dirname "$to")
    [ "$into" = "$from" ] && continue
    if [ -z "${folderWitness["$from>$into"]:-}" ]; then
      folderEdges[$from]+="$into"$'\n'
      folderWitness["$from>$into"]=${witness["$unit>$to"]}
    fi
  done < <(printf '%s' "${edges[$unit]:-}")
done

declare -A state=()  # 1 on the path, 2 done
path=()
cycles=0
declare -n edgesOf=edges witnessOf=witness
Visit() {
  local unit=$1 next i
  state[$unit]=1
  path+=("$unit")
  while IFS= read -r next; do
    [ -n "$next" ] || continue
    if [ "${state[$next]:-0}" = 1 ]; then
      for ((i = ${#path[@]} - 1; i >= 0; i--)); do [ "${path[i]}" = "$next" ] && break; done
      local cycle=("${path[@]:i}" "$next") k
      local IFS=' '
      echo "include cycle: $(printf '%s -> ' "${cycle[@]:0:${#cycle[@]}-1}")$next"
      for ((k = 0; k + 1 < ${#cycle[@]}; k++)); do
        echo "  ${witnessOf["${cycle[k]}>${cycle[k + 1]}"]}"
      done
      cycles=$((cycles + 1))
    elif [ "${state[$next]:-0}" = 0 ]; then
      Visit "$next"
    fi
  done < <(printf '%s' "${edgesOf[$unit]:-}" | LC_ALL=C sort -u)
  unset 'path[${#path[@]}-1]'
  state[$unit]=2
}
while IFS= read -r unit; do
  [ "${state[$unit]:-0}" = 0 ] && Visit "$unit"
done < <(printf '%s\n' "${units[@]}" | LC_ALL=C sort -u)

unitCycles=$cycles

state=()
path=()
cycles=0
declare -n edgesOf=folderEdges witnessOf=folderWitness
while IFS= read -r folder; do
  [ "${state[$folder]:-0}" = 0 ] && Visit "$folder"
done < <(printf '%s\n' "${folders[@]}" | LC_ALL=C sort -u)
folderCycles=$cycles

if [ "$graph" = 1 ]; then
  echo "folders of $src and the folders each includes:"
  while IFS= read -r folder; do
    echo "  $folder -> $(printf '%s' "${folderEdges[$folder]:-}" | LC_ALL=C sort -u | paste -sd' ')"
  done < <(printf '%s\n' "${folders[@]}" | LC_ALL=C sort -u)
fi
if [ "$unitCycles" -gt 0 ] || [ "$folderCycles" -gt 0 ]; then
  echo "$unitCycles include cycle(s) between the units and $folderCycles between the folders of $src"
  exit 1
fi
echo "no include cycles between the units or the folders of $src"
