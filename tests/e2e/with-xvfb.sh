#!/usr/bin/env bash
# Runs a command on a private Xvfb display of its own and returns the
# command's exit status; the server ends with the command.
#
# The server never resets (-noreset): by default an X server resets when its
# last client leaves, and a client that connects during the reset is dropped
# at once ("could not connect to display"), which a busy machine makes
# likely whenever a probe such as xdotool leaves just as the program starts.
#
# Servers started side by side (other tests, other programs on the machine)
# never share a display: the number is tried from a start of its own far
# from :0, numbers that hold another server's lock file or socket are left
# alone, and a number that another server takes first makes this server end
# at once, before naming it (-displayfd), when the next number is tried.
# Usage: with-xvfb.sh WIDTHxHEIGHTxDEPTH command [arguments…]
set -euo pipefail
screen="$1"
shift
folder=$(mktemp -d)
server=""
trap '[ -z "$server" ] || { kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; }; rm -rf "$folder"' EXIT

# Starts Xvfb on display $1 and waits until it names the display (it is
# ready) or ends (the number was taken). Only a hung server meets the guard.
start_server() {
  : > "$folder/display"
  Xvfb ":$1" -displayfd 3 -screen 0 "$screen" -nolisten tcp -ac -noreset \
    3>"$folder/display" 2>"$folder/server.log" </dev/null &
  server=$!
  local started=$SECONDS
  # The number is whole once its line has ended.
  until [ "$(wc -l < "$folder/display")" -ge 1 ]; do
    if ! kill -0 "$server" 2>/dev/null; then
      wait "$server" 2>/dev/null || true
      server=""
      return 1
    fi
    if [ $((SECONDS - started)) -ge 120 ]; then
      echo "Xvfb on :$1 neither started nor ended in 120 s:" >&2
      cat "$folder/server.log" >&2
      exit 1
    fi
    sleep 0.01
  done
}

display=$(( 1000 + RANDOM % 20000 ))
for attempt in $(seq 1 50); do
  if [ ! -e "/tmp/.X$display-lock" ] && [ ! -e "/tmp/.X11-unix/X$display" ] && start_server "$display"; then
    break
  fi
  display=$((display + 1))
done
if [ -z "$server" ]; then
  echo "Xvfb found no free display up to :$display:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
# The server named its display once it was ready: it lets a client in.
if ! DISPLAY=":$display" xdpyinfo >/dev/null 2>"$folder/client.log"; then
  echo "Xvfb on :$display lets no client in:" >&2
  cat "$folder/client.log" "$folder/server.log" >&2
  exit 1
fi

status=0
DISPLAY=":$display" "$@" || status=$?
if [ "$status" != 0 ]; then
  echo "--- the log of Xvfb :$display" >&2
  cat "$folder/server.log" >&2
fi
exit "$status"
