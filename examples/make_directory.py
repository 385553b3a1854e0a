#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the example telephone directory as a flat OpenDocument spreadsheet and converts it to
Directory.xls with LibreOffice Calc (soffice --headless); writes the same directory as delimited text,
Directory.csv. Run from this folder; see README.md. With --csv-only, writes Directory.csv alone (no
LibreOffice needed)."""
import csv
import os
import subprocess
import sys
from xml.sax.saxutils import escape

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>
<table:table table:name="Directory">
"""
TAIL = "</table:table></office:spreadsheet></office:body></office:document>\n"

# Name, phone. A number is written as a number, except where it must keep its leading zero or was typed
# with a blank: those are texts. 1024, 2103, 2111, 3302, 4403, 4411, 5501 and 6602 are missing on purpose.
ENTRIES = [
    ("Reception", "0815"),
    ("Night porter", "0816"),
    ("Fire alarm panel", "0817"),
    ("Adams, Carol", 1021),
    ("Baker, Tom", 1022),
    ("Clarke, Nina", 1023),
    ("Doyle, Frank", 1030),
    ("Evans, Ruth", 1031),
    ("Fischer, Jan", 1032),
    ("Meeting room 1", 1040),
    ("Meeting room 2", 1041),
    ("Garcia, Ana", "21 00"),
    ("Hughes, Paul", 2101),
    ("Ito, Ken", 2102),
    ("Jensen, Lars", 2110),
    ("Kowalski, Ewa", 2112),
    ("Lambert, Sophie", 2120),
    ("Moreau, Luc", 2121),
    ("Novak, Petra", 2122),
    ("Olsen, Erik", 3300),
    ("Patel, Ravi", 3301),
    ("Quinn, Mary", 3303),
    ("Service desk", 3310),
    ("Rossi, Marco", 4400),
    ("Schmidt, Anna", 4401),
    ("Taylor, Joe", 4402),
    ("Ulrich, Eva", 4410),
    ("Visitor (no phone)", None),
    ("Weber, Max", 4412),
    ("Xu, Lin", 5500),
    ("Young, Kate", 5502),
    ("Zimmer, Otto", 6600),
    ("Archive", 6601),
    ("Workshop", 6603),
    ("Conference line", 7000),
]


def cell(value):
    if value is None:
        return "<table:table-cell/>"
    if isinstance(value, int):
        return ('<table:table-cell office:value-type="float" office:value="%d"><text:p>%d</text:p>'
                "</table:table-cell>" % (value, value))
    return ('<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>'
            % escape(value))


def row(*values):
    return "<table:table-row>" + "".join(cell(v) for v in values) + "</table:table-row>\n"


def write_csv():
    # UTF-8, comma-separated, CR LF line ends, quotes only where a field needs them ("Adams, Carol").
    with open("Directory.csv", "w", encoding="utf-8", newline="") as out:
        writer = csv.writer(out, lineterminator="\r\n")
        writer.writerow(["Name", "Phone"])
        for name, phone in ENTRIES:
            writer.writerow([name, "" if phone is None else phone])


def main():
    write_csv()
    if "--csv-only" in sys.argv[1:]:
        return 0
    rows = [row("Name", "Phone")] + [row(name, phone) for name, phone in ENTRIES]
    with open("Directory.fods", "w", encoding="utf-8") as out:
        out.write(HEAD + "".join(rows) + TAIL)
    subprocess.run(["soffice", "--headless", "--convert-to", "xls:MS Excel 97", "Directory.fods"], check=True)
    os.remove("Directory.fods")
    return 0


if __name__ == "__main__":
    sys.exit(main())
