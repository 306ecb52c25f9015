#!/usr/bin/env bash
# check-include-cycles.sh [SRC]: finds include cycles between the units of SRC (default: the
# src folder beside this script), a header and its .cpp being one unit. Prints every cycle
# with the includes that make it and exits 1 when there is one, else 0.
set -euo pipefail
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
declare -A state=()  # 1 on the path, 2 done
path=()
cycles=0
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
        echo "  ${witness["${cycle[k]}>${cycle[k + 1]}"]}"
      done
      cycles=$((cycles + 1))
    elif [ "${state[$next]:-0}" = 0 ]; then
      Visit "$next"
    fi
  done < <(printf '%s' "${edges[$unit]:-}" | LC_ALL=C sort -u)
  unset 'path[${#path[@]}-1]'
  state[$unit]=2
}
while IFS= read -r unit; do
  [ "${state[$unit]:-0}" = 0 ] && Visit "$unit"
done < <(printf '%s\n' "${units[@]}" | LC_ALL=C sort -u)

if [ "$cycles" -gt 0 ]; then
  echo "$cycles include cycle(s) between the units of $src"
  exit 1
fi
echo "no include cycles between the units of $src"
