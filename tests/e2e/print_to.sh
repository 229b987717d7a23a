#!/usr/bin/env bash
# Prints a document from the command line into the PDF destination:
# "kadri /pt FILE PDF DRIVER PORT" writes PORT and ends without a main
# window; the PDF's page count and the exit code are checked. "kadri /p
# FILE" without a printer writes a PDF under a free name beside FILE.
# Usage: print_to.sh path-to-kadri-drive output-folder document.kd5
set -euo pipefail
KADRI="$1"
OUT="$2"
rm -rf "$OUT"
mkdir -p "$OUT"
# A copy in the output folder: the lock file an open document takes lies
# beside it, never in the source tree.
cp "$3" "$OUT/"
DOCUMENT="$OUT/$(basename "$3")"
source "$(dirname "$0")/windows.sh"
export XDG_CONFIG_HOME="$OUT/config"
export XDG_DATA_HOME="$OUT/data"
export XDG_CACHE_HOME="$OUT/cache"

bash "$(dirname "$0")/with-xvfb.sh" 1280x800x24 bash -s "$KADRI" "$OUT" "$DOCUMENT" "$(dirname "$0")" <<'SCRIPT'
  set -eu
  KADRI="$1"; OUT="$2"; DOCUMENT="$3"
  source "$4/windows.sh"
  export QT_QPA_PLATFORM=xcb
  start_program "$OUT/pt.log" /pt "$DOCUMENT" PDF driver "$OUT/printed.pdf"
  # The main window never appears (the splash may) until the program ends.
  if wait_window " - カドリ" 2>/dev/null; then
    echo "the main window was shown" >&2; stop_program; exit 1
  fi
  wait_program_end
  [ "$program_status" = 0 ] || { echo "/pt ended with $program_status:" >&2; tail "$OUT/pt.log" >&2; exit 1; }
SCRIPT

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
CUPS_SERVER="$OUT/no-print-server.sock" QT_QPA_PLATFORM=xcb timeout "$HANG_GUARD" \
  bash "$(dirname "$0")/with-xvfb.sh" 1280x800x24 "$KADRI" /p "$OUT/card.kd5" > "$OUT/p.out"
test "$(cat "$OUT/card.pdf")" = old || { echo "the old card.pdf was changed"; exit 1; }
written="$(tail -n 1 "$OUT/p.out")"
echo "written: $written"
test "$written" = "$OUT/card (2).pdf"
test "$(pdfinfo "$written" | awk '/^Pages:/{print $2}')" -ge 1
