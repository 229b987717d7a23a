#!/usr/bin/env bash
# Runs a command on a private Xvfb display that the X server picks itself
# (-displayfd): tests started side by side never race for one display
# number, as they do with xvfb-run -a, where the loser talks to the other
# test's server and is refused. The server ends with the command, whose exit
# status this script returns.
# Usage: with-xvfb.sh WIDTHxHEIGHTxDEPTH command [arguments…]
set -euo pipefail
screen="$1"
shift
folder=$(mktemp -d)
# A private server on the local socket alone, open to every local client:
# the clients' homes are made afresh and hold no X authority.
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -ac 3>"$folder/display" 2>"$folder/server.log" </dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -rf "$folder"' EXIT
for _ in $(seq 1 1000); do
  # The number is whole once its line has ended.
  [ "$(wc -l < "$folder/display")" -ge 1 ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "Xvfb did not start:" >&2
    cat "$folder/server.log" >&2
    exit 1
  fi
  sleep 0.01
done
display=$(head -n 1 "$folder/display")
if [ -z "$display" ]; then
  echo "Xvfb named no display" >&2
  exit 1
fi
# The command starts once the server lets a client in: on a busy machine
# the first connection to a display just named has been refused.
for _ in $(seq 1 1000); do
  DISPLAY=":$display" xdpyinfo >/dev/null 2>&1 && break
  sleep 0.01
done
if ! DISPLAY=":$display" xdpyinfo >/dev/null 2>&1; then
  echo "Xvfb on :$display lets no client in:" >&2
  cat "$folder/server.log" >&2
  exit 1
fi
status=0
DISPLAY=":$display" "$@" || status=$?
if [ "$status" != 0 ]; then
  echo "--- the log of Xvfb :$display" >&2
  cat "$folder/server.log" >&2
fi
exit "$status"
