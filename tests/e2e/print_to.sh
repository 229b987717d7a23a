#!/usr/bin/env bash
# Prints a document from the command line into the PDF destination:
# "kadri /pt FILE PDF DRIVER PORT" writes PORT and ends without a main
# window; the PDF's page count and the exit code are checked. "kadri /p
# FILE" without a printer writes a PDF under a free name beside FILE.
# Usage: print_to.sh path-to-kadri output-folder document.kd5
set -euo pipefail
KADRI="$1"
OUT="$2"
rm -rf "$OUT"
mkdir -p "$OUT"
# A copy in the output folder: the lock file an open document takes lies
# beside it, never in the source tree.
cp "$3" "$OUT/"
DOCUMENT="$OUT/$(basename "$3")"
export XDG_CONFIG_HOME="$OUT/config"
export XDG_DATA_HOME="$OUT/data"
export XDG_CACHE_HOME="$OUT/cache"

bash "$(dirname "$0")/with-xvfb.sh" 1280x800x24 bash -c '
  set -eu
  KADRI="$0"; OUT="$1"; DOCUMENT="$2"
  export QT_QPA_PLATFORM=xcb
  "$KADRI" /pt "$DOCUMENT" PDF driver "$OUT/printed.pdf" &
  pid=$!
  # The main window never appears (the splash may).
  for i in $(seq 1 100); do
    kill -0 $pid 2>/dev/null || break
    if xdotool search --onlyvisible --name " - カドリ" >/dev/null 2>&1; then
      echo "the main window was shown" >&2; kill $pid; exit 1
    fi
    sleep 0.1
  done
  wait $pid
' "$KADRI" "$OUT" "$DOCUMENT"

test -s "$OUT/printed.pdf"
pages=$(pdfinfo "$OUT/printed.pdf" | awk '/^Pages:/{print $2}')
echo "pages: $pages"
test "$pages" -ge 1
pdftotext "$OUT/printed.pdf" "$OUT/printed.txt"

# "/p" without a printer (no print server) prints into a PDF beside the
# document under a name no file holds and tells that name on standard
# output; the PDF already beside it stays as it was.
cp "$DOCUMENT" "$OUT/card.kd5"
printf 'old' > "$OUT/card.pdf"
CUPS_SERVER="$OUT/no-print-server.sock" QT_QPA_PLATFORM=xcb timeout 100 \
  bash "$(dirname "$0")/with-xvfb.sh" 1280x800x24 "$KADRI" /p "$OUT/card.kd5" > "$OUT/p.out"
test "$(cat "$OUT/card.pdf")" = old || { echo "the old card.pdf was changed"; exit 1; }
written="$(tail -n 1 "$OUT/p.out")"
echo "written: $written"
test "$written" = "$OUT/card (2).pdf"
test "$(pdfinfo "$written" | awk '/^Pages:/{print $2}')" -ge 1
