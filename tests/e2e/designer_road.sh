#!/usr/bin/env bash
# A designer's road end to end in the real program under Xvfb, with an empty
# profile and user data folder and the installed collections and designs:
# the first run lays a company design on the card and goes through the
# picture, background, QR, barcode, decorated-text, calendar, seal and
# figure panes, registers the card as a user design, merge-prints three
# persons to a PDF file and saves the document; the second starts on the
# saved file and prints again; the third lays the registered design from
# the chooser on a new card. Then the checks on the probes and the PDFs.
# Screenshots of every step go to the output folder.
# Usage: designer_road.sh path-to-kadri output-folder
set -euo pipefail
KADRI="$1"
OUT="$2"
HERE="$(cd "$(dirname "$0")" && pwd)"
source "$HERE/common.sh"
fresh_home
no_print_server
export KADRI_E2E_DOCUMENT="$OUT/周年記念.kd5" KADRI_E2E_FIRST_PDF="$OUT/first.pdf" KADRI_E2E_SECOND_PDF="$OUT/second.pdf"
export KADRI_DRIVE_OUTPUT="$OUT"
# The contact the QR code carries.
# The month after this one, for the calendar.
export KADRI_E2E_NEXT_YEAR=$(date -d "$(date +%Y-%m-15) +1 month" +%Y) KADRI_E2E_NEXT_MONTH=$(date -d "$(date +%Y-%m-15) +1 month" +%-m)
export KADRI_E2E_QR_NAME=YAMADA KADRI_E2E_QR_TEL=0312345678 KADRI_E2E_QR_MAIL=info@kadri.example.jp
started=$(date +%s)

fail() { echo "$*"; exit 1; }

drive designer_road_design.drive
echo "designer road passed in $(( $(date +%s) - started )) s; screenshots in $OUT"
