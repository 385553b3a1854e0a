// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/program_options.h"

#include <string_view>

namespace phonecheck::app {

// Scans the arguments in order and returns the text for the first exact match, so "--version
// --help" gives only the version line. The caller prints that text and exits; an empty optional
// lets it go on to open the window.
std::optional<std::string> AnswerToOptions(int argc, char** argv, const std::string& version) {
    // Starts after the program's name; the null test also ends the scan should the list stop
    // before argc.
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            return "Usage: phonecheck [--help] [--version]\n"
                   "\n"
                   "Opens the window \"Check for illegal phones\". Start asks for the Cos.dat file,\n"
                   "the Directory workbook and the Tab file, then lists the illegal phones: numbers\n"
                   "in use on the exchange that the telephone directory does not hold. Sort puts\n"
                   "the list in order, Save writes it to a text file.\n"
                   "\n"
                   "  --help     show this text\n"
                   "  --version  show the version\n"
                   "\n"
                   "Any other argument is ignored. phonecheck-cli runs the same check without a\n"
                   "window; see phonecheck(1) and phonecheck-cli(1).\n";
        }
        // Compares the whole argument, so "--version=1" is passed over like other unknown
        // arguments.
        if (argument == "--version") {
            return "phonecheck " + version + "\n";
        }
    }
    return std::nullopt;
}

}  // namespace phonecheck::app
