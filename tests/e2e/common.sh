# Sourced by the end-to-end scripts once HERE (this folder) is set: an empty
# home for the program inside the output folder, and the player of the drive
# scripts. Its functions use OUT (the output folder) and KADRI (the
# program), which the script sets before calling them (start_document_test
# sets them itself).
source "$(dirname "${BASH_SOURCE[0]}")/windows.sh"

# Empties the output folder and gives the program an empty home in it (its
# profile, user data and caches) on the X display; makes the folders named.
fresh_home() {
  rm -rf "$OUT"
  mkdir -p "$OUT/home" "$@"
  export HOME="$OUT/home" XDG_CONFIG_HOME="$OUT/home/config" XDG_DATA_HOME="$OUT/home/data"
  export XDG_CACHE_HOME="$OUT/home/cache" QT_QPA_PLATFORM=xcb
}

# A failed check: says why and ends the script.
fail() { echo "$*"; exit 1; }

# The start of a test of the program's panes: an empty home (making the
# folders named), no print server, and the drive's screenshots and probes
# in the output folder.
start_pane_test() {
  fresh_home "$@"
  no_print_server
  export KADRI_DRIVE_OUTPUT="$OUT"
}

# The start of a test of a document given to the program, from the script's
# arguments: the program (KADRI), the output folder (OUT), the document
# (DOCUMENT) and the locale to run under (C.UTF-8 when none); then an empty
# home with FOLDER, a folder for the documents, as start_pane_test.
start_document_test() {
  KADRI="$1"
  OUT="$2"
  DOCUMENT="$3"
  export LANG="${4:-C.UTF-8}" LC_ALL="${4:-C.UTF-8}"
  FOLDER="$OUT/documents"
  start_pane_test "$FOLDER"
}

# No print server: the default printer is the PDF destination.
no_print_server() {
  export CUPS_SERVER="$OUT/no-print-server.sock"
}

# Plays a drive script beside this file in the program started with the
# remaining arguments, its output in $OUT/SCRIPT.log. A step that cannot be
# done ends the program (exit code 3); a program that fails, or one that is
# still running after the hang guard (an unexpected question), fails with
# the log's last lines.
drive() {
  local script="$1"
  shift
  local rc=0
  KADRI_DRIVE_SCRIPT="$HERE/$script" timeout "$HANG_GUARD" bash "$HERE/with-xvfb.sh" 1280x800x24 "$KADRI" "$@" \
    > "$OUT/$script.log" 2>&1 || rc=$?
  if [ "$rc" != 0 ]; then
    if [ "$rc" = 124 ]; then
      echo "$script: the program was still running after $HANG_GUARD s"
    else
      echo "$script: the program ended with $rc"
    fi
    grep -v ' done$' "$OUT/$script.log" | tail -20
    exit 1
  fi
}

# A print server of the test's own: cupsd with its files in $OUT/cups on a
# free local port, with one queue, "kadri-file", the default, made from the
# fixture PPD (12 pt edges, two sides) and writing each job into
# $OUT/queue.out as PostScript; the server keeps each job's document (the
# PDF the program sent) in its spool. The program's CUPS client is pointed
# at it; the server stops when the script ends.
private_print_server() {
  local root="$OUT/cups"
  mkdir -p "$root/conf/ppd" "$root/spool" "$root/cache" "$root/state" "$root/tmp" "$root/log"
  # The filters run as the server's own user, which may not be ours.
  chmod 1777 "$root/tmp"
  chmod a+rx "$OUT" "$root"
  PRINT_PORT=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
  cat > "$root/conf/cupsd.conf" <<CONF
Listen 127.0.0.1:$PRINT_PORT
LogLevel warn
WebInterface No
Browsing No
PreserveJobFiles Yes
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
CONF
  cat > "$root/conf/cups-files.conf" <<CONF
ServerRoot $root/conf
RequestRoot $root/spool
CacheDir $root/cache
StateDir $root/state
TempDir $root/tmp
ErrorLog $root/log/error_log
AccessLog $root/log/access_log
PageLog $root/log/page_log
FileDevice Yes
CONF
  /usr/sbin/cupsd -f -c "$root/conf/cupsd.conf" -s "$root/conf/cups-files.conf" > "$root/log/daemon.log" 2>&1 &
  PRINT_SERVER_PID=$!
  trap 'kill $PRINT_SERVER_PID 2>/dev/null || true' EXIT
  export CUPS_SERVER="127.0.0.1:$PRINT_PORT"
  until_print_server "the print server's answer" print_server_runs
  # lpadmin warns that printer drivers are deprecated; its output is shown
  # only when it fails.
  lpadmin -p kadri-file -E -v "file://$OUT/queue.out" -P "$HERE/../fixtures/print/test-queue.ppd" \
    > "$root/log/lpadmin.log" 2>&1 && lpadmin -d kadri-file >> "$root/log/lpadmin.log" 2>&1 ||
    { echo "lpadmin cannot add the queue:"; cat "$root/log/lpadmin.log"; exit 1; }
}

# The private print server takes requests. lpstat -r ends with 0 whether the
# scheduler runs or not: only its answer tells.
print_server_runs() {
  [ "$(LC_ALL=C lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

# Runs the command given until it succeeds while the private print server
# runs; a server that ends first, or the hang guard, fails the script
# saying what was waited for (the first argument) with the server's log.
until_print_server() {
  local what="$1" started=$SECONDS
  shift
  until "$@" > /dev/null 2>&1; do
    if ! kill -0 "$PRINT_SERVER_PID" 2>/dev/null || [ $((SECONDS - started)) -ge "$HANG_GUARD" ]; then
      kill -0 "$PRINT_SERVER_PID" 2>/dev/null && echo "no $what in $HANG_GUARD s" || echo "the print server ended before $what"
      tail "$OUT/cups/log/daemon.log" "$OUT/cups/log/error_log" 2>/dev/null
      exit 1
    fi
    sleep 0.1
  done
}

# The queue holds no job and its output file has been written.
all_jobs_written() {
  [ -z "$(lpstat -o 2>/dev/null)" ] && [ -s "$OUT/queue.out" ]
}

# Waits until the private print server has written every job, then moves
# the output of the last one to the file named, and copies the document the
# program sent for it beside it, named with ".sent.pdf" added.
take_printed_job() {
  until_print_server "a printed job" all_jobs_written
  [ -s "$OUT/queue.out" ] || { echo "the print server wrote nothing"; cat "$OUT/cups/log/error_log" 2>/dev/null | tail; exit 1; }
  mv "$OUT/queue.out" "$1"
  cp "$(ls -t "$OUT"/cups/spool/d*-001 | head -n 1)" "$1.sent.pdf"
}
