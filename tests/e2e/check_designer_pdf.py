#!/usr/bin/env python3
"""Checks a PDF merge-printed from the designer's road card on the
business-card sheet, each card at 300 dpi: the QR code and the CODE 128
decode with zbarimg to the texts given, and pixel probes find the card's
gradient background, the circular cut-out illustration with the background
showing through its former white ground, the calendar's rules, the seal's
red and the red dashed line with its arrowhead at the end; pdftotext finds
the calendar's month header as text inside the calendar.

Usage: check_designer_pdf.py file.pdf cards qr-text code128-text month-header
  cards: the number of cards printed (the sheet's first labels)
  month-header: the calendar's header, as "1月"
"""
import os
import subprocess
import sys
import tempfile

DPI = 300
# The sheet's labels, in millimetres: columns, rows and size.
COLUMNS, ROWS, LABEL = (15, 105), (7, 62, 117, 172, 227), (90, 55)


def labels(count):
    for top in ROWS:
        for left in COLUMNS:
            if count == 0:
                return
            count -= 1
            yield left, top


def pixels(mm):
    return int(round(mm * DPI / 25.4))


# The calendar's area on the card, in tenths of a millimetre from the
# card's centre: left, top, right, bottom.
CALENDAR = (280, -90, 420, 75)


def calendar_text(pdf, left, top):
    """The text pdftotext finds inside the calendar of the label at left,
    top (millimetres on the sheet)."""
    x = pixels(left + LABEL[0] / 2 + CALENDAR[0] / 10)
    y = pixels(top + LABEL[1] / 2 + CALENDAR[1] / 10)
    width, height = pixels((CALENDAR[2] - CALENDAR[0]) / 10), pixels((CALENDAR[3] - CALENDAR[1]) / 10)
    return subprocess.run(["pdftotext", "-f", "1", "-l", "1", "-r", str(DPI), "-x", str(x), "-y", str(y),
                           "-W", str(width), "-H", str(height), pdf, "-"],
                          capture_output=True, text=True, check=True).stdout


def raster(pdf, left, top, folder, name):
    """The label's PPM raster: (width, height, bytes)."""
    stem = os.path.join(folder, name)
    subprocess.run(["pdftoppm", "-r", str(DPI), "-singlefile", "-x", str(pixels(left)), "-y", str(pixels(top)),
                    "-W", str(pixels(LABEL[0])), "-H", str(pixels(LABEL[1])), pdf, stem], check=True)
    data = open(stem + ".ppm", "rb").read()
    header = data.split(maxsplit=4)
    width, height = int(header[1]), int(header[2])
    return width, height, data[len(data) - width * height * 3:], stem + ".ppm"


class Card:
    """A label's raster addressed in the design's units: tenths of a
    millimetre from the card's centre."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    def at(self, x, y):
        px = int(round(self.width / 2 + x * DPI / 254))
        py = int(round(self.height / 2 + y * DPI / 254))
        i = (py * self.width + px) * 3
        return tuple(self.data[i:i + 3])

    def count(self, left, top, right, bottom, test):
        return sum(1 for y in range(top, bottom) for x in range(left, right) if test(self.at(x, y)))


def red(colour):
    r, g, b = colour
    return r > 180 and g < 90 and b < 90


def white(colour):
    return min(colour) > 235


def check(card, decoded, qr, code128):
    failures = []
    decoded = decoded.splitlines()
    if f"QR-Code:{qr}" not in decoded:
        failures.append(f"QR code not decoded as {qr!r}: {decoded!r}")
    if f"CODE-128:{code128}" not in decoded:
        failures.append(f"CODE 128 not decoded as {code128!r}: {decoded!r}")
    # The gradient: the background near the frame's corner and nearer the
    # card's middle differ, and neither is white.
    corner, side = card.at(-410, 235), card.at(-200, -140)
    if white(corner) or white(side) or sum(abs(a - b) for a, b in zip(corner, side)) < 40:
        failures.append(f"no gradient background: {corner} at the corner, {side} nearer the middle")
    # The illustration: yellow in its middle; inside its circle, where its
    # white ground was, and outside the circle in its box the background.
    middle, ground, cut = card.at(362, 185), card.at(334, 150), card.at(319, 139)
    if not (middle[0] > 200 and middle[1] > 150 and middle[2] < 120):
        failures.append(f"no illustration in its place: {middle}")
    if white(ground) or white(cut):
        failures.append(f"white around the illustration: {ground} in its circle, {cut} outside it")
    # The calendar's rules and figures, dark on the background.
    if card.count(295, -45, 410, 65, lambda colour: max(colour) < 70) < 500:
        failures.append("no calendar")
    # The seal's red ring and letters.
    if card.count(-310, -89, -209, 12, red) < 200:
        failures.append("no red seal")
    # The red dashed line: red along it with gaps between the dashes; the
    # arrowhead reaches above and below the line at its end only.
    row = [red(card.at(x, 57)) or red(card.at(x, 56)) or red(card.at(x, 58)) for x in range(-320, 200)]
    dashes = sum(1 for a, b in zip(row, row[1:]) if b and not a)
    if sum(row) < 200 or dashes < 5:
        failures.append(f"no red dashed line: {sum(row)} red of {len(row)}, {dashes} dashes")
    head = card.count(225, 49, 247, 54, red) + card.count(225, 61, 247, 66, red)
    tail = card.count(-326, 49, -304, 54, red) + card.count(-326, 61, -304, 66, red)
    if head < 10 or tail > 0:
        failures.append(f"no arrowhead at the line's end only: {head} red at the end, {tail} at the start")
    return failures


def main():
    pdf, cards, qr, code128, header = sys.argv[1], int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5]
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for index, (left, top) in enumerate(labels(cards), start=1):
            width, height, data, path = raster(pdf, left, top, folder, f"card{index}")
            png = os.path.join(folder, f"card{index}.png")
            subprocess.run(["pdftoppm", "-r", str(DPI), "-singlefile", "-png", "-x", str(pixels(left)),
                            "-y", str(pixels(top)), "-W", str(pixels(LABEL[0])), "-H", str(pixels(LABEL[1])), pdf,
                            png[:-4]], check=True)
            decoded = subprocess.run(["zbarimg", "-q", png], capture_output=True, text=True).stdout
            failures += [f"card {index}: {failure}" for failure in check(Card(width, height, data), decoded, qr, code128)]
            # The calendar's text is text of the PDF: its month header is
            # found where the calendar stands.
            text = calendar_text(pdf, left, top)
            if header not in text.split():
                failures.append(f"card {index}: calendar header {header!r} not found as text in the calendar: {text!r}")
    for failure in failures:
        print(f"{pdf}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
