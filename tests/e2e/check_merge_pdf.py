#!/usr/bin/env python3
"""Checks a PDF printed from a business-card sheet with persons merged:
one A4 page, and each person's texts inside the label they were merged
into, read from the page with pdftotext cropped to that label.

Usage: check_merge_pdf.py file.pdf sheet-layout person...
  sheet-layout: "left1,left2/top1,top2,...:width,height" in millimetres
              (the sheet's columns and rows; labels run along each row)
  person:     texts separated by "|", all expected in one label
"""
import subprocess
import sys
import unicodedata

MM = 72 / 25.4


def normal(text):
    return "".join(unicodedata.normalize("NFKC", text).split())


def labels(layout):
    places, size = layout.split(":")
    columns, rows = places.split("/")
    width, height = (float(v) for v in size.split(","))
    for top in (float(v) for v in rows.split(",")):
        for left in (float(v) for v in columns.split(",")):
            yield left, top, width, height


def text_in(pdf, left, top, width, height):
    crop = ["-x", str(int(left * MM)), "-y", str(int(top * MM)), "-W", str(int(width * MM)), "-H", str(int(height * MM))]
    return subprocess.run(["pdftotext", "-r", "72", *crop, pdf, "-"], check=True, capture_output=True,
                          text=True).stdout


def main():
    pdf, layout, persons = sys.argv[1], sys.argv[2], sys.argv[3:]
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    fields = dict(line.split(":", 1) for line in info.splitlines() if ":" in line)
    failures = []
    if fields.get("Pages", "").strip() != "1":
        failures.append(f"pages: {fields.get('Pages', '').strip()}, expected 1")
    size = fields.get("Page size", "")
    if "595" not in size or "841" not in size and "842" not in size:
        failures.append(f"page size: {size.strip()}, expected A4")
    for index, (person, label) in enumerate(zip(persons, labels(layout)), start=1):
        found = normal(text_in(pdf, *label))
        for expected in person.split("|"):
            if normal(expected) not in found:
                failures.append(f"label {index}: \"{expected}\" not found in \"{found}\"")
    for failure in failures:
        print(f"{pdf}: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
