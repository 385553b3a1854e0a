// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The command line of phonecheck-cli:
//   phonecheck-cli --cos PATH --directory PATH --tab PATH [--source state|t5401] [--sort] [--strict]
//                  [--format text|csv|json] [--since REPORT] [--output PATH]
//   phonecheck-cli --stale --cos PATH --directory PATH [--tab PATH] [--sort] [--strict] [--format ...]
//                  [--since REPORT] [--output PATH]
//   phonecheck-cli --exchange NAME [any of the above]   the inputs not given come from the exchanges file
// parsed with the C library's getopt_long. Each option is declared once, in the table in cli_options.cpp
// that gives getopt_long its table and --help its lines.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/tab_scan.h"

namespace phonecheck::cli {

// How the result is written: the numbers one per line (what the window lists), or a report with where
// each number comes from, as CSV or JSON (report/report.h).
enum class ReportFormat { Text, Csv, Json };

struct CliOptions {
    std::string cosFile;
    std::string directoryFile;
    std::string tabFile;        // may be empty with stale
    std::string sinceFile;      // the earlier JSON report to compare with (--since); empty: none
    bool sinceLast = false;     // --since last: compare with the exchange's last recorded check
    std::string historyFile;    // the history of checks to keep (--history-file); empty: the user's own
    bool noHistory = false;     // keep no history (--no-history)
    bool listHistory = false;   // list the recorded checks instead of checking (--history)
    bool allExchanges = false;  // check every exchange of the exchanges file (--all)
    // The exchange of the exchanges file whose files (and source) the check takes where the command line
    // gives none (--exchange); empty: none, every input comes from the command line.
    std::string exchange;
    Source source = Source::StateMW;
    bool sourceGiven = false;  // --source was given (it wins over the exchange's)
    bool sort = false;
    bool strict = false;  // a warning fails the check
    bool stale = false;   // list the directory's numbers that no code gives, instead of the illegal phones
    ReportFormat format = ReportFormat::Text;
    std::optional<std::string> outputFile;
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    std::optional<CliOptions> options;  // nothing on a usage error
    std::string usageError;             // what was wrong
};

// Parses the arguments (without the program name). "--name value" and "--name=value" both work, as does
// a name cut short where no other option starts the same ("--dir"); an option given twice takes its last
// value. A wrong command line gives no options and says why: an unknown option or a stray argument, an
// option without its value, a flag with a value, a value out of its set (--source, --format), an empty
// --output, --since or --exchange, an input missing (--cos, --directory and, unless --stale, --tab; each
// one missing is named: "--tab is needed"; with --exchange the exchanges file may give them, which
// TakeExchange judges), or "-" (standard
// input) given for more than one of --cos, --directory, --tab and --since. --help and --version need
// nothing else.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// What is wrong with options that were each taken: an input missing or "-" given twice (as
// ParseCommandLine says); nothing when they can run. For options completed from an exchange too.
std::optional<std::string> MissingOrClashing(const CliOptions& options);

// The usage text, ending in a line break.
std::string UsageText();

}  // namespace phonecheck::cli
