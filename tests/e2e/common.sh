# Sourced by the end-to-end scripts once OUT (the output folder), KADRI (the
# program) and HERE (this folder) are set: an empty home for the program
# inside the output folder, and the player of the drive scripts.

# Empties the output folder and gives the program an empty home in it (its
# profile, user data and caches) on the X display; makes the folders named.
fresh_home() {
  rm -rf "$OUT"
  mkdir -p "$OUT/home" "$@"
  export HOME="$OUT/home" XDG_CONFIG_HOME="$OUT/home/config" XDG_DATA_HOME="$OUT/home/data"
  export XDG_CACHE_HOME="$OUT/home/cache" QT_QPA_PLATFORM=xcb
}

# No print server: the default printer is the PDF destination.
no_print_server() {
  export CUPS_SERVER="$OUT/no-print-server.sock"
}

# Plays a drive script beside this file in the program started with the
# remaining arguments, its output in $OUT/SCRIPT.log. A script that cannot
# finish, or a program that does not end after it (an unexpected question),
# fails with the log's last lines.
drive() {
  local script="$1"
  shift
  local rc=0
  KADRI_DRIVE_SCRIPT="$HERE/$script" timeout 120 xvfb-run -a -s "-screen 0 1280x800x24" "$KADRI" "$@" \
    > "$OUT/$script.log" 2>&1 || rc=$?
  if [ "$rc" != 0 ]; then
    echo "$script: the program ended with $rc"
    grep -v ' done$' "$OUT/$script.log" | tail -20
    exit 1
  fi
}
