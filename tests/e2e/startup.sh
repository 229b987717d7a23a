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

bash "$(dirname "$0")/with-xvfb.sh" 1280x800x24 bash -s "$KADRI" "$OUT" "$DOCUMENT" "$RUNS" "$(dirname "$0")" <<'SCRIPT'
set -euo pipefail
KADRI="$1"; OUT="$2"; DOCUMENT="$3"; RUNS="$4"
source "$5/windows.sh"

now() { date +%s%N; }
# Processor time the program used so far, in milliseconds (user + system):
# on a busy machine the wall times above include waiting for a processor.
cpu_ms() { awk -v hz="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / hz) }' "/proc/$1/stat"; }
shot() { xwd -root -silent | xwdtopnm 2>/dev/null | pnmtopng > "$OUT/$1"; }
fresh_home() {
  rm -rf "$OUT/home"
  mkdir -p "$OUT/home"
  export HOME="$OUT/home" XDG_CONFIG_HOME="$OUT/home/config" XDG_DATA_HOME="$OUT/home/data"
  export XDG_CACHE_HOME="$OUT/home/cache"
}

: > "$OUT/timings.txt"
for run in $(seq 1 "$RUNS"); do
  fresh_home
  start=$(now)
  start_program "$OUT/program-$run.log"
  wait_window "カドリ７"
  splash=$(now)
  splash_cpu=$(cpu_ms "$pid")
  [ "$run" = 1 ] && shot 1-splash.png
  wait_window "名刺作成方法選択"
  guide_id=$window
  guide=$(now)
  guide_cpu=$(cpu_ms "$pid")
  sleep 0.2
  [ "$run" = 1 ] && shot 2-start-guide.png
  # The area "データなし" (a design without person data), then the paper
  # dialog, which opens on the default paper: OK.
  xdotool mousemove --window "$guide_id" 531 213 click 1
  wait_window "用紙の設定"
  paper_id=$window
  sleep 0.3
  [ "$run" = 1 ] && shot 3-paper-dialog.png
  chosen_cpu=$(cpu_ms "$pid")
  xdotool windowfocus --sync "$paper_id" 2>/dev/null || true
  xdotool key Return
  chosen=$(now)
  wait_window "^無題 - カドリTenra5$"
  main=$(now)
  main_cpu=$(cpu_ms "$pid")
  sleep 0.3
  [ "$run" = 1 ] && shot 3-main-window.png
  stop_program
  echo "$(( (splash - start) / 1000000 )) $(( (guide - start) / 1000000 )) $(( (main - chosen) / 1000000 ))" \
       "$splash_cpu $guide_cpu $(( main_cpu - chosen_cpu ))" >> "$OUT/timings.txt"
done

# A document named on the command line opens without the guide.
fresh_home
start_program "$OUT/program-document.log" "$DOCUMENT"
wait_window "$(basename "$DOCUMENT") - カドリTenra5"
if xdotool search --onlyvisible --name "名刺作成方法選択" > /dev/null 2>&1; then echo "start guide shown" >&2; exit 1; fi
sleep 0.3
shot 4-document-opened.png
stop_program

# A text file is refused before reading; the program ends after the message.
fresh_home
echo "notes" > "$OUT/notes.txt"
start_program "$OUT/program-refused.log" "$OUT/notes.txt"
wait_window "カドリTenra5"
box="$window"
sleep 0.3
shot 5-refused.png
xdotool windowfocus --sync "$box" 2>/dev/null || true
xdotool key Return
wait_program_end
echo "refused run ended with $program_status" > "$OUT/refused.txt"
[ "$program_status" = 1 ] || { echo "refused run ended with $program_status" >&2; exit 1; }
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
