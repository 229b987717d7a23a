#!/usr/bin/env bash
# The background pane in the real program under Xvfb, played from
# background_pane.drive with an empty profile. Screenshots go to the output
# folder; the colour page's shot must show the chosen colour on the card.
# Usage: background_pane.sh path-to-kadri-drive output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
start_pane_test

drive background_pane.drive
for shot in 01-background-collection 02-background-colour 03-background-gradient 04-background-adjust \
            05-background-files 06-background-favourites 07-background-picture \
            08-background-favourite-added 09-background-trimming 10-background-trimmed 11-background-turned; do
    ls "$OUT"/*"$shot"* > /dev/null || { echo "no screenshot $shot"; exit 1; }
done
echo "Background pane passed; screenshots in $OUT"
