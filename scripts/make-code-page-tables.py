#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Writes platform/spreadsheet/xls/code_page_tables.cpp: the character of every byte (and, in the East
# Asian code pages, of every pair of bytes) of the code pages a BIFF5 workbook's CODEPAGE record may name,
# as GNU libc's iconv converts them. The .xls reader converts with these tables on every system, so a
# workbook reads alike on Linux and on Windows, where there is no iconv. Run it again only to add a code
# page; tests/platform/spreadsheet/xls/code_page_tables_test.cpp checks the tables against iconv.
#   scripts/make-code-page-tables.py > platform/spreadsheet/xls/code_page_tables.cpp
import ctypes
import sys

# The CODEPAGE values of the BIFF documentation that are single-byte code pages, with iconv's name.
SINGLE_BYTE = {n: f"CP{n}" for n in (437, 737, 775, 850, 852, 855, 857, 858, 860, 861, 862, 863, 864, 865,
                                     866, 869, 874, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258)}
SINGLE_BYTE[10000] = "MACINTOSH"
SINGLE_BYTE[10007] = "MAC-CYRILLIC"
# The double-byte ones: a lead byte and the byte after it make one character.
DOUBLE_BYTE = {932: "CP932", 936: "CP936", 949: "CP949", 950: "CP950", 1361: "JOHAB", 10001: "SHIFT_JIS"}

NONE = 0xFFFD  # no character: the reader writes U+FFFD
LEAD = 0xFFFF  # a lead byte of a double-byte code page (U+FFFF is no character)

libc = ctypes.CDLL(None, use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]


class Converter:
    def __init__(self, name):
        self.handle = libc.iconv_open(b"UTF-32LE", name.encode())
        if self.handle in (None, ctypes.c_void_p(-1).value):
            sys.exit(f"iconv cannot convert {name}")

    def whole(self, data):
        """The characters of data when iconv converts all of it and nothing is left over, else None."""
        libc.iconv(self.handle, None, None, None, None)
        source = ctypes.create_string_buffer(data, len(data))
        target = ctypes.create_string_buffer(64)
        in_ptr = ctypes.c_char_p(ctypes.addressof(source))
        out_ptr = ctypes.c_char_p(ctypes.addressof(target))
        in_left = ctypes.c_size_t(len(data))
        out_left = ctypes.c_size_t(64)
        if libc.iconv(self.handle, ctypes.byref(in_ptr), ctypes.byref(in_left), ctypes.byref(out_ptr),
                      ctypes.byref(out_left)) == ctypes.c_size_t(-1).value or in_left.value:
            return None
        # Flush what a stateful converter holds back (a base letter before a combining mark).
        libc.iconv(self.handle, None, None, ctypes.byref(out_ptr), ctypes.byref(out_left))
        out = target.raw[:64 - out_left.value]
        return [int.from_bytes(out[i:i + 4], "little") for i in range(0, len(out), 4)]


def single_character(characters):
    if characters is None or len(characters) != 1 or characters[0] > 0xFFFF:
        return None
    return characters[0]


def single_byte_table(name):
    converter = Converter(name)
    return [single_character(converter.whole(bytes([b]))) or NONE if b else 0 for b in range(256)]


def double_byte_table(name):
    converter = Converter(name)
    singles, pairs = [], {}
    for lead in range(256):
        one = single_character(converter.whole(bytes([lead]))) if lead else 0
        row = {}
        for trail in range(256):
            character = single_character(converter.whole(bytes([lead, trail])))
            # A pair that is two characters is two single bytes, not a pair.
            if character is not None and one is None:
                row[trail] = character
        if row:
            pairs[lead] = row
            singles.append(LEAD)
        else:
            singles.append(NONE if one is None else one)
    return singles, pairs


def words(values, indent="    "):
    lines, line = [], indent
    for value in values:
        item = f"0x{value:04X},"
        if len(line) + len(item) + 1 > 110:
            lines.append(line.rstrip())
            line = indent
        line += item + " "
    lines.append(line.rstrip())
    return "\n".join(lines)


def main():
    out = [
        "// SPDX-FileCopyrightText: 2026 The phonecheck developers",
        "// SPDX-License-Identifier: GPL-3.0-or-later",
        "//",
        "// Written by scripts/make-code-page-tables.py from GNU libc's iconv: do not edit by hand.",
        "// clang-format off",
        "",
        '#include "platform/spreadsheet/xls/code_page_tables.h"',
        "",
        "namespace phonecheck::spreadsheet::xls {",
        "namespace {",
        "",
    ]
    entries = []
    for code_page, name in sorted(SINGLE_BYTE.items()):
        out.append(f"// {name}")
        out.append(f"constexpr std::uint16_t kSingle{code_page}[256] = {{")
        out.append(words(single_byte_table(name)))
        out.append("};")
        out.append("")
        entries.append(f"    {{{code_page}, kSingle{code_page}, nullptr, 0, nullptr}},")
    for code_page, name in sorted(DOUBLE_BYTE.items()):
        singles, pairs = double_byte_table(name)
        rows, characters = [], []
        for lead, row in sorted(pairs.items()):
            first, last = min(row), max(row)
            rows.append(f"    {{0x{lead:02X}, 0x{first:02X}, 0x{last:02X}, {len(characters)}}},")
            characters.extend(row.get(trail, NONE) for trail in range(first, last + 1))
        out.append(f"// {name}: the single bytes (0xFFFF for a lead byte), then each lead byte's trail bytes")
        out.append(f"constexpr std::uint16_t kSingle{code_page}[256] = {{")
        out.append(words(singles))
        out.append("};")
        out.append(f"constexpr LeadByteRow kRows{code_page}[] = {{")
        out.extend(rows)
        out.append("};")
        out.append(f"constexpr std::uint16_t kPairs{code_page}[] = {{")
        out.append(words(characters))
        out.append("};")
        out.append("")
        entries.append(f"    {{{code_page}, kSingle{code_page}, kRows{code_page}, {len(rows)}, kPairs{code_page}}},")
    out.append("constexpr CodePageTable kTables[] = {")
    out.extend(entries)
    out.append("};")
    out.append("")
    out.append("}  // namespace")
    out.append("")
    out.append("std::span<const CodePageTable> CodePageTables() {")
    out.append("    return kTables;")
    out.append("}")
    out.append("")
    out.append("}  // namespace phonecheck::spreadsheet::xls")
    print("\n".join(out))


main()
