// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// write_bench_inputs FOLDER: writes the benchmarks' Cos.dat and Tab.txt into FOLDER and prints the path
// of the Directory workbook and the number of illegal phones a check of the three finds, for timing
// phonecheck-cli as a whole process (bench/whole_check.sh).
#include <exception>
#include <iostream>

#include "bench/bench_inputs.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_bench_inputs FOLDER\n";
        return 2;
    }
    try {
        phonecheck::bench::WriteInputFiles(argv[1]);
    } catch (const std::exception& failure) {
        std::cerr << "write_bench_inputs: " << failure.what() << "\n";
        return 1;
    }
    std::cout << phonecheck::bench::BenchWorkbookPath() << "\n"
              << phonecheck::bench::ExpectedIllegalCount() << "\n";
    return 0;
}
