// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli --all: every exchange of the exchanges file checked in turn, each recorded in the history
// and compared with its last check, and one summary of them all. One exchange's failure does not stop the
// others; its warnings and failure go to standard error, named by the exchange.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "common/input_options.h"
#include "exchanges/exchanges_file.h"

namespace phonecheck::cli {

// How one exchange's check ended.
struct ExchangeOutcome {
    enum class Result { Done, Warned, Failed };

    std::string exchange;
    // Nothing when the check failed before its end.
    std::optional<std::size_t> illegalPhones;
    std::size_t newEntries = 0;  // against its last recorded check (none for its first)
    std::size_t goneEntries = 0;
    std::size_t warnings = 0;
    Result result = Result::Done;
    std::string failure;  // what failed it (a warning under --strict among others); empty otherwise
};

// Checks exchange of file with common's options (--source, --strict, --history-file) as
// "phonecheck-cli --exchange NAME --since last" would, writing no list: its warnings, a history that
// cannot be kept and a failure go to standard error as "phonecheck-cli: NAME: ...". checkedAt and
// program as OpenCheckHistory takes them.
ExchangeOutcome CheckExchange(const CliOptions& common, const ExchangesFile& file, const Exchange& exchange,
                              const InputOptions& inputs, std::int64_t checkedAt, const std::string& program);

// The summary: text, a table with a line per exchange (exchange, illegal phones, new, gone, warnings,
// result: ok, warnings or failed, and what failed it); csv, "exchange,illegal_phones,new,gone,warnings,
// result,failure" rows; json, {"version", "report": "all exchanges", "exchanges": [...]} with those fields
// (illegal_phones, new and gone null for a failed check).
std::string AllExchangesSummary(const std::vector<ExchangeOutcome>& outcomes, ReportFormat format);

// phonecheck-cli --all: each exchange of the exchanges file checked in turn (CheckExchange, recorded by
// program), and the summary to standard output or the --output file, which may be none of the files the
// exchanges name, the exchanges file or the history. Gives the exit status: 1 when an exchange's check
// failed, 2 for a fault of the exchanges file (wrong usage, said on standard error), else 0.
int CheckAllExchanges(const CliOptions& options, const std::string& program);

}  // namespace phonecheck::cli
