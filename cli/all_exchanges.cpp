// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/all_exchanges.h"

#include <algorithm>
#include <ctime>
#include <future>
#include <iostream>
#include <nlohmann/json.hpp>

#include "cli/check_history.h"
#include "cli/check_report.h"
#include "cli/exchange_inputs.h"
#include "cli/text_table.h"
#include "common/error_box_text.h"
#include "common/file_replace.h"
#include "history/history_path.h"
#include "platform/spreadsheet/model/spreadsheet_session.h"
#include "report/since_report.h"
#include "run/result_list.h"

namespace phonecheck::cli {
namespace {

// Runs the checks one after another and turns each into an ExchangeOutcome, which the summary code
// then renders as a table, CSV or JSON. CheckAllExchanges reads the exchanges file, calls
// CheckExchange for each entry and writes the summary only after the last one. CheckExchange turns
// every std::exception into a failed outcome, so the loop carries on. Row supplies the fields for
// both table and CSV, while JSON is built from the outcome directly.
const char* ResultText(ExchangeOutcome::Result result) {
    switch (result) {
        case ExchangeOutcome::Result::Done:
            return "ok";
        case ExchangeOutcome::Result::Warned:
            return "warnings";
        case ExchangeOutcome::Result::Failed:
            break;
    }
    return "failed";
}

// A count of the summary, or "-" for a check that has none.
std::string CountText(const ExchangeOutcome& outcome, std::size_t count) {
    // illegalPhones decides for all three counts: an exchange's first completed check shows 0 for
    // new and gone, while a check that threw shows "-" even if count is 0.
    return outcome.illegalPhones ? std::to_string(count) : "-";
}

// The order must match the header rows of TextTable and AllExchangesSummary, the alignment flags
// in TextTable, and the CSV loop that treats fields 1 to 3 as the counts.
std::vector<std::string> Row(const ExchangeOutcome& outcome) {
    return {outcome.exchange,
            CountText(outcome, outcome.illegalPhones.value_or(0)),
            CountText(outcome, outcome.newEntries),
            CountText(outcome, outcome.goneEntries),
            std::to_string(outcome.warnings),
            ResultText(outcome.result),
            outcome.failure};
}

// The table: the exchange left-aligned, the counts right-aligned, the result and what failed it after.
std::string TextTable(const std::vector<ExchangeOutcome>& outcomes) {
    std::vector<std::vector<std::string>> rows = {
        {"exchange", "illegal phones", "new", "gone", "warnings", "result", ""}};
    for (const ExchangeOutcome& outcome : outcomes) {
        rows.push_back(Row(outcome));
    }
    return AlignedTable(rows, {false, true, true, true, true, false, false});
}

// Fills outcome from the finished check's report, compared with since when there is one.
void TakeCounts(const RunReport& report, ExchangeOutcome& outcome) {
    // Setting this, even to 0, is what marks the outcome's counts as available.
    outcome.illegalPhones = report.phones.size();
    outcome.warnings = report.warnings.size();
    if (report.since) {
        const SinceComparison comparison = CompareWithSince(report);
        outcome.newEntries = comparison.NewCount();
        outcome.goneEntries = comparison.gone.size();
    }
}

}  // namespace

// Works on its own copy of the options, so nothing set for one exchange reaches the next.
ExchangeOutcome CheckExchange(const CliOptions& common, const ExchangesFile& file, const Exchange& exchange,
                              const InputOptions& inputs, std::int64_t checkedAt,
                              const std::string& program) {
    ExchangeOutcome outcome;
    outcome.exchange = exchange.name;
    const std::string said = "phonecheck-cli: " + exchange.name + ": ";
    CliOptions options = common;
    options.exchange = exchange.name;
    options.sinceLast = true;
    options.allExchanges = false;  // this one exchange, as --exchange NAME checks it
    try {
        if (std::optional<std::string> wrong = TakeExchangeOf(options, file)) {
            throw Error(*wrong);
        }
        // Started before the check so the two overlap. If CheckReport throws, the future's
        // destructor still waits for that thread before the handler runs.
        std::future<ReportHistory> historyAhead = OpenCheckHistoryAhead(options, checkedAt, program);
        CliHost host(options, inputs);
        RunReport report = CheckReport(options, host);
        // Waits for the history thread and rethrows whatever it threw, which then fails this
        // exchange like an error of the check itself.
        ReportHistory history = historyAhead.get();
        report.since = history.LastAsEarlier();
        if (report.since) {
            // Must come before TakeCounts and the strict test: the warning put first here is
            // counted, printed and able to fail the check under --strict.
            if (std::optional<std::string> warning =
                    SinceSourceWarning(*report.since, SourceName(report.source))) {
                report.warnings.insert(report.warnings.begin(), std::move(*warning));
            }
        }
        TakeCounts(report, outcome);
        for (const std::string& warning : report.warnings) {
            std::cerr << said << "warning: " << warning << "\n";
        }
        // Returning here skips history.Record, so the check is not recorded. The counts already
        // taken stay in the outcome and still appear in the summary.
        if (options.strict && !report.warnings.empty()) {
            outcome.result = ExchangeOutcome::Result::Failed;
            outcome.failure = "warnings under --strict";
            return outcome;
        }
        outcome.result =
            report.warnings.empty() ? ExchangeOutcome::Result::Done : ExchangeOutcome::Result::Warned;
        // A history that cannot be written is only reported: the result and the warning count are
        // already settled, so an "ok" stays "ok", even under --strict.
        if (std::optional<std::string> notRecorded = history.Record(report)) {
            std::cerr << said << "warning: " << *notRecorded << "\n";
        }
    } catch (const std::exception& failure) {
        const auto* error = dynamic_cast<const Error*>(&failure);
        if (error != nullptr && !error->Detail().empty()) {
            std::cerr << said << error->Detail() << "\n";
        }
        // The exception may come after TakeCounts, for instance from history.Record; the reset
        // makes the summary show no counts for this exchange.
        outcome.illegalPhones.reset();
        outcome.result = ExchangeOutcome::Result::Failed;
        outcome.failure = ErrorBoxText(failure.what());
        std::cerr << said << outcome.failure << "\n";
    }
    return outcome;
}

std::string AllExchangesSummary(const std::vector<ExchangeOutcome>& outcomes, ReportFormat format) {
    switch (format) {
        case ReportFormat::Text:
            return TextTable(outcomes);
        case ReportFormat::Csv: {
            std::string text =
                CsvRow({"exchange", "illegal_phones", "new", "gone", "warnings", "result", "failure"});
            for (const ExchangeOutcome& outcome : outcomes) {
                std::vector<std::string> fields = Row(outcome);
                // Only the count columns are blanked, so an exchange that is itself named "-"
                // keeps its name in the CSV.
                for (std::size_t i = 1; i <= 3; ++i) {
                    fields[i] = fields[i] == "-" ? std::string() : fields[i];
                }
                text += CsvRow(fields);
            }
            return text;
        }
        case ReportFormat::Json:
            break;
    }
    using Json = nlohmann::ordered_json;
    Json list = Json::array();
    for (const ExchangeOutcome& outcome : outcomes) {
        const auto count = [&](std::size_t value) {
            return outcome.illegalPhones ? Json(value) : Json(nullptr);
        };
        // The seven name and value pairs become one JSON object, and ordered_json keeps them in
        // the order written here.
        list.push_back({{"exchange", outcome.exchange},
                        {"illegal_phones", count(outcome.illegalPhones.value_or(0))},
                        {"new", count(outcome.newEntries)},
                        {"gone", count(outcome.goneEntries)},
                        {"warnings", outcome.warnings},
                        {"result", ResultText(outcome.result)},
                        {"failure", outcome.failure}});
    }
    Json json;
    json["version"] = kReportVersion;
    json["report"] = "all exchanges";
    json["exchanges"] = std::move(list);
    // The replace handler substitutes invalid UTF-8, such as in a file name within a failure text,
    // where the default handler would throw and lose the whole summary.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

int CheckAllExchanges(const CliOptions& options, const std::string& program) {
    ExchangesFile file;
    try {
        // Only a fault of the exchanges file gives status 2, and it ends the run before any
        // exchange is checked.
        file = ReadExchangesFile(DefaultExchangesPath());
    } catch (const ExchangesFileError& failure) {
        std::cerr << "phonecheck-cli: " << failure.what()
                  << "\nTry 'phonecheck-cli --help' for more information.\n";
        return 2;
    }
    const InputOptions inputs{StreamInputs::Accepted, nullptr};
    // Declared outside the loop so that one session stays alive through all the checks.
    const spreadsheet::SpreadsheetSession spreadsheetSession(inputs);
    // Taken once, so every exchange of this run is recorded under the same time.
    const auto checkedAt = static_cast<std::int64_t>(std::time(nullptr));
    std::vector<ExchangeOutcome> outcomes;
    CheckInputs kept;  // every file the exchanges name, and the exchanges file: none is the summary's place
    kept.Add(file.path, "the exchanges file");
    kept.Add(options.historyFile.empty() ? DefaultHistoryPath().value_or("") : options.historyFile,
             "the history of checks");
    for (const Exchange& exchange : file.exchanges) {
        outcomes.push_back(CheckExchange(options, file, exchange, inputs, checkedAt, program));
        // A file the exchange does not name is passed on as empty text.
        for (const std::optional<std::string>& name : {exchange.cos, exchange.directory, exchange.tab}) {
            kept.Add(name.value_or(""), "a file of the exchange " + exchange.name);
        }
    }
    const std::string text = AllExchangesSummary(outcomes, options.format);
    if (options.outputFile) {
        // kept has to be complete by now, since it is what the output path is held against.
        WriteOutputFile(*options.outputFile, text, kept);
    } else {
        WriteWholeText(kStandardOutput, text, "standard output");
    }
    const auto failed = std::count_if(outcomes.begin(), outcomes.end(), [](const ExchangeOutcome& outcome) {
        return outcome.result == ExchangeOutcome::Result::Failed;
    });
    // Goes to standard error to keep standard output to the summary alone. Three outcomes with one
    // failed give "3 exchanges checked, 1 failed" and exit status 1.
    std::cerr << "phonecheck-cli: " << outcomes.size() << (outcomes.size() == 1 ? " exchange" : " exchanges")
              << " checked, " << failed << " failed\n";
    return failed > 0 ? 1 : 0;
}

}  // namespace phonecheck::cli
