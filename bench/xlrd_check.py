#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""The yardstick of the whole-check benchmarks: the check phonecheck-cli runs, written as a short Python
script over xlrd (Debian python3-xlrd; 1.2 reads .xls and .xlsx). Same inputs, same output: the illegal
numbers one per line on standard output (or in --output, CR LF ended), their count on standard error.

  bench/xlrd_check.py --cos Cos.dat --directory Directory.xls --tab Tab.txt [--output out.txt]

Only what the benchmark inputs need is followed (no T5401 source, no error cells, no warnings).
"""
import argparse
import bisect
import re
import sys

import xlrd

FIRST_CODE, LAST_CODE = 0x2200, 0x31A0
HEX = re.compile(r"[0-9A-Fa-f]")


def lines_of(path):
    with open(path, "rb") as f:
        data = f.read().split(b"\0", 1)[0]
    return re.split(r"\r\n|\r|\n", data.decode("latin-1"))


def code_table(path):
    table = [0] * (LAST_CODE - FIRST_CODE + 1)
    for line in lines_of(path):
        number = line[0:4]
        if len(HEX.findall(number)) != 4:
            continue
        k = int(line[5:9], 16) - FIRST_CODE
        if k > LAST_CODE - FIRST_CODE:
            break
        if k >= 0:
            table[k] = int(number)
    return table


def cell_text(cell):
    if cell.ctype == xlrd.XL_CELL_NUMBER:
        return ("%.15g" % cell.value)
    return str(cell.value)


def directory(path):
    sheet = xlrd.open_workbook(path, on_demand=True).sheet_by_index(0)
    numbers = []
    for row in range(sheet.nrows):
        if sheet.row_len(row) < 2:
            continue
        digits = "".join(HEX.findall(cell_text(sheet.cell(row, 1))))
        if len(digits) == 4:
            numbers.append(int(digits))
    numbers.sort()
    return numbers


def illegal(table, known, tab_path):
    found = []
    data_lines = 0
    for line in lines_of(tab_path):
        if len(line) < 68:
            continue
        for i in range(16):
            k = 16 * data_lines + i
            if line[7 + 4 * i:9 + 4 * i] == "07" or k >= len(table) or table[k] == 0:
                continue
            number = table[k]
            at = bisect.bisect_left(known, number)
            if at == len(known) or known[at] != number:
                found.append(str(number))
        data_lines += 1
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cos", required=True)
    parser.add_argument("--directory", required=True)
    parser.add_argument("--tab", required=True)
    parser.add_argument("--output")
    options = parser.parse_args()
    found = illegal(code_table(options.cos), directory(options.directory), options.tab)
    if options.output:
        with open(options.output, "wb") as out:
            out.write("".join(n + "\r\n" for n in found).encode())
    else:
        sys.stdout.write("".join(n + "\n" for n in found))
    sys.stderr.write("xlrd_check: %d illegal phones\n" % len(found))


if __name__ == "__main__":
    main()
