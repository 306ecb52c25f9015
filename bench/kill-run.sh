#!/usr/bin/env bash
# Kills the real program again and again while it writes its settings ("Ok" of the settings
# dialog), its colour scheme, its autosave ("=") and the archive of past sheets (a digit after a
# result, the clear), then checks after every kill that each file is whole, that the list of
# past sheets shows every whole archived sheet and nothing else, and how much slower the next
# start is than one on a clean folder. Then as many kills again during a burst of "=" alone, one
# after another as fast as the program takes them, on a sheet with constants, so the writer
# thread is killed mid-write as often as can be.
#
#   bench/kill-run.sh BUILD_DIR [KILLS]     (default 300 kills, and 300 in the burst)
#
# Prints the torn files found (there must be none), the kills after which the list of past
# sheets showed other than the whole archived sheets, and how much longer a start after a kill
# takes than a start on a clean folder right after it. Not part of make test: it measures.
set -euo pipefail

build=${1:?build folder}
kills=${2:-300}
veltox=$(cd "$build" && pwd)/veltox
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

# The victim: a chain of "=" that grows the sheet, with the settings' "Ok" after every third;
# every Ok writes settings.ini and Default.vxcl, every "=" the autosave and the memory file. A
# digit after every fifth result and the clear after every seventh archive the sheet.
victim=$work/victim.vxs
{
  echo "click b1"
  for i in $(seq 1 300); do
    echo "click sbplus"
    echo "click b$((i % 9 + 1))"
    echo "click sbravn"
    if [ $((i % 3)) -eq 0 ]; then
      echo "click nstr"
      echo "set Procent $((i % 90 + 5))"
      echo "click Bok"
    fi
    if [ $((i % 5)) -eq 0 ]; then
      echo "click b$((i % 8 + 2))"
    elif [ $((i % 7)) -eq 0 ]; then
      echo "click scce"
      echo "click b3"
    fi
  done
} >"$victim"
echo "state" >"$work/probe.vxs"
printf 'click PrevSheets\nprint ArchiveList\n' >"$work/list.vxs"

# The burst: constants first (every autosave then carries them), then nothing but "=".
burst=$work/burst.vxs
{
  echo "click Bingf"
  echo "click IngForm.SpeedButton39"
  for i in $(seq 1 60); do
    echo "set AddConstForm.NameConst постоянная$i"
    echo "set AddConstForm.ZnachConst $i,5"
    echo "set AddConstForm.Coment комментарий $i"
    echo "click AddConstForm.SpeedButton2"
  done
  echo "click AddConstForm.SpeedButton1"
  # Sheets of 390 records, each emptied by the clear for the next, for longer than the kill waits.
  for round in 1 2 3 4 5 6; do
    echo "click b$round"
    for i in $(seq 1 390); do
      echo "click sbplus"
      echo "click b$((i % 9 + 1))"
      echo "click sbravn"
    done
    echo "click Ce2"
  done
} >"$burst"

now_ms() { date +%s%N | cut -c1-13; }

start_ms() {  # one start on folder $1, in milliseconds
  local t0 t1
  t0=$(now_ms)
  "$veltox" --script "$work/probe.vxs" --data-dir "$1" >/dev/null 2>&1 || true
  t1=$(now_ms)
  echo $((t1 - t0))
}

# Whole: the settings keys every write gives, the scheme's seven keys, an autosave whose every
# record up to maxhd and every constant up to maxnumber is there.
check_whole() {
  python3 - "$1" <<'EOF'
import os, re, sys
folder = sys.argv[1]
bad = []
def text(name):
    p = os.path.join(folder, name)
    if not os.path.exists(p):
        return None
    with open(p, 'rb') as f:
        return f.read().decode('cp1251', 'replace')
s = text('settings.ini')
if s is not None:
    for key in ('Left=', 'Tocnost\\dost=', 'proc=', 'FNC=', 'Name='):
        if key not in s:
            bad.append('settings.ini lacks ' + key)
v = text('Default.vxcl')
if v is not None:
    for key in ('version=', 'Date=', 'type=', 'Color_Main_Window=', 'Color_Button_type1=',
                'Color_Button_type2=', 'Color_Button_type3='):
        if key not in v:
            bad.append('Default.vxcl lacks ' + key)
a = text('AutoSave.cld')
if a is not None:
    m = re.search(r'maxhd=(\d+)', a)
    if not m:
        bad.append('AutoSave.cld lacks maxhd')
    else:
        for k in range(1, int(m.group(1)) + 1):
            if 'itg.%d=' % k not in a:
                bad.append('AutoSave.cld lacks record %d' % k)
                break
    if 'slot#5=' not in a:
        bad.append('AutoSave.cld lacks its memory')
    n = re.search(r'maxnumber=(\d+)', a)
    for k in range(int(n.group(1)) if n else 0):
        if '[Const_%d]\r\nname=' % k not in a:
            bad.append('AutoSave.cld lacks constant %d' % k)
            break
for b in bad:
    print(b)
EOF
}

# Each archived sheet whole, as the autosave; prints the torn ones, then "whole N".
check_archive() {
  python3 - "$1/Archive" <<'EOF'
import os, re, sys
folder = sys.argv[1]
whole = 0
names = sorted(os.listdir(folder)) if os.path.isdir(folder) else []
for name in names:
    if not re.fullmatch(r'\d{4}-\d\d-\d\d_\d\d-\d\d-\d\d(_\d+)?\.cld', name):
        continue
    with open(os.path.join(folder, name), 'rb') as f:
        a = f.read().decode('cp1251', 'replace')
    m = re.search(r'maxhd=(\d+)', a)
    torn = not m or 'slot#5=' not in a or not a.endswith('\r\n')
    if m and not torn:
        torn = any('itg.%d=' % k not in a for k in range(1, int(m.group(1)) + 1))
    if torn:
        print('Archive/' + name + ' is torn')
    else:
        whole += 1
print('whole %d' % whole)
EOF
}

torn=0
misshown=0
slowest=0
extra=()
# kill_runs VICTIM KILLS FOLDER: kills the program playing VICTIM on FOLDER again and again.
kill_runs() {
  local victim=$1 count=$2 folder=$3 k pid report t c fresh left archive whole listed
  mkdir -p "$folder"
  for k in $(seq 1 "$count"); do
    "$veltox" --script "$victim" --data-dir "$folder" >/dev/null 2>&1 &
    pid=$!
    sleep "0.$(printf '%03d' $((RANDOM % 900 + 100)))"
    kill -9 "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    archive=$(check_archive "$folder")
    report=$({
      check_whole "$folder"
      echo "$archive" | grep -v '^whole' || true
    })
    if [ -n "$report" ]; then
      torn=$((torn + 1))
      echo "$(basename "$victim") kill $k: $report"
    fi
    # The list of past sheets: one line for each whole archived sheet, at most 500.
    whole=$(echo "$archive" | sed -n 's/^whole //p')
    [ "$whole" -le 500 ] || whole=500
    listed=$("$veltox" --script "$work/list.vxs" --data-dir "$folder" 2>/dev/null |
      grep -c '^ArchiveList\[' || true)
    if [ "$listed" -ne "$whole" ]; then
      misshown=$((misshown + 1))
      echo "$(basename "$victim") kill $k: the list shows $listed sheets, the archive holds $whole whole ones"
    fi
    # The clean start beside it sees the same load on the machine.
    t=$(start_ms "$folder")
    fresh=$work/clean$k
    mkdir "$fresh"
    c=$(start_ms "$fresh")
    rm -rf "$fresh"
    extra+=($((t - c)))
    [ $((t - c)) -gt "$slowest" ] && slowest=$((t - c))
    left=$(find "$folder" -maxdepth 2 \( -name '*.tmp*' -o -name 'settings.ini.lock' \
      -o -regex '.*/settings\.ini\.[A-Za-z0-9]\{6\}' \) | wc -l)
    [ "$left" -eq 0 ] || echo "$(basename "$victim") kill $k: $left temporary files left after the next start"
  done
}

kill_runs "$victim" "$kills" "$work/data"
echo "kills: $kills, torn files: $torn, lists of past sheets shown otherwise: $misshown"
echo "archived sheets at the end: $(check_archive "$work/data" | sed -n 's/^whole //p')"
before=$torn
kill_runs "$burst" "$kills" "$work/burst-data"
echo "kills during a burst of \"=\": $kills, torn files: $((torn - before)), lists of past" \
  "sheets shown otherwise: $misshown in all"
median=$(printf '%s\n' "${extra[@]}" | sort -n | sed -n "$(((${#extra[@]} + 1) / 2))p")
echo "start after a kill against a clean start just after it: median ${median} ms more," \
  "at most ${slowest} ms more"
