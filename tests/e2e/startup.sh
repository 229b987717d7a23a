#!/usr/bin/env bash
# Starts the program under Xvfb with an empty profile and user data folder:
# the splash, then the start guide; a new design without person data on the
# default paper, accepted in the paper dialog, reaches the main window. Then a document named on the
# command line opens directly, and a text file is refused and the program
# ends. Screenshots of every step go to the output folder, with the times
# of several starts in timings.txt (milliseconds of wall time: process start
# to splash, to start guide, OK in the paper dialog to main window; then the
# program's processor time at the same points) and their medians.
# Usage: startup.sh path-to-kadri output-folder document.kd5 [runs]
set -euo pipefail
KADRI="$1"
OUT="$2"
RUNS="${4:-5}"
mkdir -p "$OUT"
# A copy in the output folder: the lock file an open document takes lies
# beside it, never in the source tree.
cp "$3" "$OUT/"
DOCUMENT="$OUT/$(basename "$3")"
export QT_QPA_PLATFORM=xcb

bash "$(dirname "$0")/with-xvfb.sh" 1280x800x24 bash -s "$KADRI" "$OUT" "$DOCUMENT" "$RUNS" <<'SCRIPT'
set -euo pipefail
KADRI="$1"; OUT="$2"; DOCUMENT="$3"; RUNS="$4"

now() { date +%s%N; }
# Processor time the program used so far, in milliseconds (user + system):
# on a busy machine the wall times above include waiting for a processor.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat"; }
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/$1"; }
# Waits up to 20 s for a visible window whose name matches; prints its id.
wait_window() {
  local id
  for _ in $(seq 1 2000); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.01
  done
  echo "window '$1' not shown" >&2
  return 1
}
# Starts the program with the given arguments in the background ($pid) and
# waits for its first window, whose name matches the first argument; its id
# in $window. Under a heavy load the display has refused a start outright
# now and then (the program ends at once: "could not connect to display")
# while serving the starts before and after: such a start is made again.
start_until_window() {
  local name="$1" attempt
  shift
  for attempt in 1 2 3; do
    "$KADRI" "$@" 2>"$OUT/program-errors.txt" & pid=$!
    for _ in $(seq 1 2000); do
      window=$(xdotool search --onlyvisible --name "$name" 2>/dev/null | head -1 || true)
      [ -n "$window" ] && return 0
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.01
    done
    cat "$OUT/program-errors.txt" >&2
    wait "$pid" 2>/dev/null || true
    grep -q "could not connect to display" "$OUT/program-errors.txt" || break
    echo "the display refused start $attempt; starting again" >&2
  done
  echo "window '$name' not shown" >&2
  return 1
}
fresh_home() {
  rm -rf "$OUT/home"
  mkdir -p "$OUT/home"
  export HOME="$OUT/home" XDG_CONFIG_HOME="$OUT/home/config" XDG_DATA_HOME="$OUT/home/data"
  export XDG_CACHE_HOME="$OUT/home/cache"
}
stop() { kill "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; }

: > "$OUT/timings.txt"
for run in $(seq 1 "$RUNS"); do
  fresh_home
  start=$(now)
  start_until_window "カドリ７"
  splash=$(now)
  splash_cpu=$(cpu_ms "$pid")
  [ "$run" = 1 ] && shot 1-splash.png
  guide_id=$(wait_window "名刺作成方法選択")
  guide=$(now)
  guide_cpu=$(cpu_ms "$pid")
  sleep 0.2
  [ "$run" = 1 ] && shot 2-start-guide.png
  # The area "データなし" (a design without person data), then the paper
  # dialog, which opens on the default paper: OK.
  xdotool mousemove --window "$guide_id" 531 213 click 1
  paper_id=$(wait_window "用紙の設定")
  sleep 0.3
  [ "$run" = 1 ] && shot 3-paper-dialog.png
  chosen_cpu=$(cpu_ms "$pid")
  xdotool windowfocus --sync "$paper_id" 2>/dev/null || true
  xdotool key Return
  chosen=$(now)
  wait_window "^無題 - カドリTenra5$" > /dev/null
  main=$(now)
  main_cpu=$(cpu_ms "$pid")
  sleep 0.3
  [ "$run" = 1 ] && shot 3-main-window.png
  stop "$pid"
  echo "$(( (splash - start) / 1000000 )) $(( (guide - start) / 1000000 )) $(( (main - chosen) / 1000000 ))" \
       "$splash_cpu $guide_cpu $(( main_cpu - chosen_cpu ))" >> "$OUT/timings.txt"
done

# A document named on the command line opens without the guide.
fresh_home
start_until_window "$(basename "$DOCUMENT") - カドリTenra5" "$DOCUMENT"
if xdotool search --onlyvisible --name "名刺作成方法選択" > /dev/null 2>&1; then echo "start guide shown" >&2; exit 1; fi
sleep 0.3
shot 4-document-opened.png
stop "$pid"

# A text file is refused before reading; the program ends after the message.
fresh_home
echo "notes" > "$OUT/notes.txt"
start_until_window "カドリTenra5" "$OUT/notes.txt"
box="$window"
sleep 0.3
shot 5-refused.png
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
rc=0
wait "$pid" || rc=$?
echo "refused run ended with $rc" > "$OUT/refused.txt"
[ "$rc" = 1 ] || { echo "refused run ended with $rc" >&2; exit 1; }
SCRIPT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
{
  echo "median splash ms: $(cut -d' ' -f1 "$OUT/timings.txt" | median)"
  echo "median start guide ms: $(cut -d' ' -f2 "$OUT/timings.txt" | median)"
  echo "median choice to main window ms: $(cut -d' ' -f3 "$OUT/timings.txt" | median)"
  echo "median processor ms to splash: $(cut -d' ' -f4 "$OUT/timings.txt" | median)"
  echo "median processor ms to start guide: $(cut -d' ' -f5 "$OUT/timings.txt" | median)"
  echo "median processor ms choice to main window: $(cut -d' ' -f6 "$OUT/timings.txt" | median)"
} | tee "$OUT/medians.txt"
for picture in 1-splash 2-start-guide 3-paper-dialog 3-main-window 4-document-opened 5-refused; do
  [ -s "$OUT/$picture.png" ] || { echo "no screenshot $picture"; exit 1; }
done
echo "start-up shown; screenshots in $OUT"
