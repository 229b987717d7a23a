# Sourced by the end-to-end scripts that start the program themselves and
# watch its windows with xdotool (KADRI: the program). Every wait ends on an
# event: what is waited for happens, or the program it comes from ends,
# which fails at once with the program's exit status and the end of its
# output. Only a hang meets HANG_GUARD.

# How long one wait may last before the test calls it a hang, in seconds:
# far beyond what the busiest machine takes.
HANG_GUARD=300

# Starts the program with the given arguments in the background, its output
# and errors in the file named first; its process id in $pid.
start_program() {
  PROGRAM_LOG="$1"
  shift
  "$KADRI" "$@" > "$PROGRAM_LOG" 2>&1 &
  pid=$!
  program_status=""
}

# The exit status of the program started last, which has ended, in
# $program_status.
reap_program() {
  if [ -z "$program_status" ]; then
    program_status=0
    wait "$pid" 2>/dev/null || program_status=$?
  fi
}

# Says how the program started last ended (it has ended) and shows the end
# of its output; returns 1.
program_ended() {
  reap_program
  echo "the program ended with $program_status $1; its output:" >&2
  tail -n 30 "$PROGRAM_LOG" >&2
  return 1
}

# Runs the command given until it succeeds while the program started last
# runs. A program that ends first, or a wait that meets the hang guard,
# fails saying what was waited for (the first argument).
wait_while_running() {
  local what="$1" started=$SECONDS
  shift
  until "$@"; do
    kill -0 "$pid" 2>/dev/null || { program_ended "before $what"; return 1; }
    if [ $((SECONDS - started)) -ge "$HANG_GUARD" ]; then
      echo "no $what in $HANG_GUARD s while the program runs" >&2
      return 1
    fi
    sleep 0.05
  done
}

# The id of the visible window whose name matches, in $window; fails when
# there is none.
find_window() {
  window=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
  [ -n "$window" ]
}

# Waits for a visible window of the program whose name matches; its id in
# $window.
wait_window() {
  wait_while_running "window '$1'" find_window "$1"
}

# A menu of the program started last is open.
menu_open() {
  local shown
  for shown in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
    xprop -id "$shown" _NET_WM_WINDOW_TYPE 2>/dev/null | grep -q _NET_WM_WINDOW_TYPE_POPUP_MENU && return 0
  done
  return 1
}

# Waits until a menu of the program is open.
wait_menu() {
  wait_while_running "open menu" menu_open
}

# Waits until the program started last ends by itself; its exit status in
# $program_status.
wait_program_end() {
  local started=$SECONDS
  while kill -0 "$pid" 2>/dev/null; do
    if [ $((SECONDS - started)) -ge "$HANG_GUARD" ]; then
      echo "the program did not end in $HANG_GUARD s; its output:" >&2
      tail -n 30 "$PROGRAM_LOG" >&2
      return 1
    fi
    sleep 0.05
  done
  reap_program
}

# Ends the program started last, as a person killing it would.
stop_program() {
  kill "$pid" 2>/dev/null || true
  reap_program
}
