#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes bench_directory.fods, a Directory workbook as tall as a .xls sheet gets (65,536 rows), and
converts it with LibreOffice Calc (soffice --headless) to bench_directory.xls (BIFF8) and
bench_directory.xlsx (Office Open XML), or to the formats named on the command line; bench_directory.ods
(OpenDocument) is written by this script itself, the same table as a zip package (mimetype, manifest,
content.xml), so it needs no LibreOffice:

    python3 make_bench_directory.py            # .xls and .xlsx
    python3 make_bench_directory.py xlsx       # only the .xlsx; the .xls stays as it is
    python3 make_bench_directory.py ods        # only the .ods

Row 1 holds the headings "Name" and "Phone"; rows 2 to 65,536 a name in column A and a four-digit number
in column B. The number of row r is k = (r * 7919) mod 10000, lowered by one when it ends in 7, so the
column holds every four-digit number whose last digit is not 7 (7919 is prime to 10000: the rows run
through every k) and never one that ends in 7. Numbers below 1000 and those of every third row are text
cells ("0815"), the others number cells. The benchmarks rely on this rule (bench/bench_inputs.h).

Run from this folder; see bench/README.md."""
import os
import subprocess
import sys
import tempfile
import zipfile
from xml.sax.saxutils import escape

ROWS = 65536

HEAD = """<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 office:version="1.2" office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet><table:table table:name="Directory">
"""
TAIL = "</table:table></office:spreadsheet></office:body></office:document>\n"

SURNAMES = ["Müller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Schulz",
            "Hoffmann", "Schäfer", "Koch", "Bauer", "Richter", "Klein", "Wolf", "Schröder", "Neumann",
            "Schwarz", "Zimmermann", "Braun", "Krüger", "Hofmann", "Hartmann", "Lange", "Schmitt",
            "Werner", "Schmitz", "Krause", "Meier", "Lehmann", "Schmid"]
FIRST_NAMES = ["Anna", "Ben", "Clara", "David", "Emma", "Felix", "Greta", "Hans", "Ida", "Jonas",
               "Karla", "Lukas", "Marie", "Noah", "Olga", "Paul", "Rita", "Simon", "Tina", "Uwe"]


def phone(row):
    k = (row * 7919) % 10000
    return k - 1 if k % 10 == 7 else k


def text_cell(value):
    return '<table:table-cell office:value-type="string"><text:p>%s</text:p></table:table-cell>' % escape(value)


def number_cell(value):
    return ('<table:table-cell office:value-type="float" office:value="%d"><text:p>%d</text:p>'
            '</table:table-cell>' % (value, value))


def rows():
    yield "<table:table-row>%s%s</table:table-row>\n" % (text_cell("Name"), text_cell("Phone"))
    for r in range(2, ROWS + 1):
        name = "%s, %s (room %d)" % (SURNAMES[r % len(SURNAMES)], FIRST_NAMES[r // len(SURNAMES) % len(FIRST_NAMES)],
                                     r)
        k = phone(r)
        number = text_cell("%04d" % k) if k < 1000 or r % 3 == 0 else number_cell(k)
        yield "<table:table-row>%s%s</table:table-row>\n" % (text_cell(name), number)


# The LibreOffice filter of each format the benchmarks read.
FILTERS = {"xls": "xls:MS Excel 97", "xlsx": "xlsx:Calc MS Excel 2007 XML"}


MANIFEST = """<?xml version="1.0" encoding="UTF-8"?>
<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0" manifest:version="1.2">
 <manifest:file-entry manifest:full-path="/" manifest:media-type="application/vnd.oasis.opendocument.spreadsheet"/>
 <manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml"/>
</manifest:manifest>
"""


def write_ods():
    content = (HEAD.replace("<office:document ", "<office:document-content ")
               .replace(' office:mimetype="application/vnd.oasis.opendocument.spreadsheet"', "")
               + "".join(rows()) + TAIL.replace("</office:document>", "</office:document-content>"))
    with zipfile.ZipFile("bench_directory.ods", "w") as package:
        package.writestr(zipfile.ZipInfo("mimetype"), "application/vnd.oasis.opendocument.spreadsheet",
                         compress_type=zipfile.ZIP_STORED)
        package.writestr("META-INF/manifest.xml", MANIFEST, compress_type=zipfile.ZIP_DEFLATED)
        package.writestr("content.xml", content, compress_type=zipfile.ZIP_DEFLATED)


def main(formats):
    if "ods" in formats:
        write_ods()
        formats = [f for f in formats if f != "ods"]
        if not formats:
            return 0
    unknown = [f for f in formats if f not in FILTERS]
    if unknown:
        print("unknown format %s; known: %s" % (", ".join(unknown), ", ".join(FILTERS)), file=sys.stderr)
        return 2
    with open("bench_directory.fods", "w", encoding="utf-8") as out:
        out.write(HEAD)
        out.writelines(rows())
        out.write(TAIL)
    # A profile of its own, so that a LibreOffice already running for the user is left alone.
    with tempfile.TemporaryDirectory() as profile:
        for name in formats:
            subprocess.run(["soffice", "-env:UserInstallation=file://" + profile, "--headless", "--convert-to",
                            FILTERS[name], "bench_directory.fods"], check=True)
    os.remove("bench_directory.fods")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:] or list(FILTERS)))
