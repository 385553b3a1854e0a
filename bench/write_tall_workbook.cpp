// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// write_tall_workbook PATH: writes the tallest .xlsx Directory (tall_xml_workbooks.h, 1,048,576 rows) to
// PATH, for timing phonecheck-cli on it as a whole process (bench/whole_check.sh).
#include <exception>
#include <iostream>

#include "bench/tall_xml_workbooks.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_tall_workbook PATH\n";
        return 2;
    }
    try {
        phonecheck::bench::WriteTallXlsx(argv[1]);
    } catch (const std::exception& failure) {
        std::cerr << "write_tall_workbook: " << failure.what() << "\n";
        return 1;
    }
    return 0;
}
