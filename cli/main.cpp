// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli: the check run without a window, for scripts and nightly jobs.

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <future>
#include <iostream>
#include <optional>

#include "cli/all_exchanges.h"
#include "cli/check_history.h"
#include "cli/check_report.h"
#include "cli/cli_host.h"
#include "cli/exchange_inputs.h"
#include "cli/history_listing.h"
#include "common/error_box_text.h"
#include "common/errors.h"
#include "common/file_replace.h"
#include "common/input_options.h"
#include "common/platform.h"
#include "common/utf16_text.h"
#include "exchanges/exchanges_file.h"
#include "platform/spreadsheet/model/spreadsheet_session.h"
#include "report/report.h"
#include "report/since_report.h"
#include "run/result_list.h"

namespace {

using phonecheck::cli::ReportFormat;

// The report of the run in options.format, as it goes to standard output or to the --output file.
std::string ReportText(const phonecheck::RunReport& report, const phonecheck::cli::CliOptions& options) {
    switch (options.format) {
        case ReportFormat::Csv:
            return phonecheck::CsvReport(report);
        case ReportFormat::Json:
            return phonecheck::JsonReport(report);
        case ReportFormat::Text:
            break;
    }
    return phonecheck::TextReport(report, options.outputFile ? "\r\n" : "\n");
}

// Completes options from the exchanges file when they name an exchange (cli/exchange_inputs.h): what is
// wrong, as a usage error.
std::optional<std::string> TakeExchange(phonecheck::cli::CliOptions& options) {
    if (options.exchange.empty()) {
        return std::nullopt;
    }
    std::string exchangesPath;
    try {
        exchangesPath = phonecheck::DefaultExchangesPath();
    } catch (const phonecheck::Error& failure) {
        return std::string(failure.what());
    }
    return phonecheck::cli::TakeExchange(options, exchangesPath);
}

// Writes the report to standard output or the --output file, which may be none of the files the run
// read or keeps.
void WriteReport(const phonecheck::RunReport& report, const phonecheck::cli::CliOptions& options,
                 const phonecheck::InputOptions& inputs, const std::string& historyPath) {
    using namespace phonecheck;
    const std::string text = ReportText(report, options);
    if (!options.outputFile) {
        WriteWholeText(kStandardOutput, text, "standard output");
        return;
    }
    // Every file named on the command line is protected, read or not: --stale reads no Tab file, but one
    // named with --tab is still the user's input. The earlier report is the one a nightly job keeps:
    // replaced only once the run's new report is complete (mv after success), never by it; and the history
    // of checks is no place for a report either.
    CheckInputs read(options.cosFile, options.directoryFile, options.tabFile, inputs.streams);
    read.Add(options.sinceFile, "the report given to --since");
    read.Add(historyPath, "the history of checks");
    WriteOutputFile(*options.outputFile, text, read);
}

// What changed since the report or check compared with, beside the count, whatever the format; the text
// list has no room for which entries did, so they are named here too. A first check of an exchange says
// that nothing is new.
void TellWhatChanged(const phonecheck::RunReport& report, const phonecheck::cli::CliOptions& options,
                     const phonecheck::ReportHistory& history) {
    using namespace phonecheck;
    if (!report.since) {
        if (options.sinceLast && history.Usable()) {
            std::cerr << "phonecheck-cli: no earlier check of " << *history.Exchange()
                      << " in the history: nothing is new\n";
        }
        return;
    }
    for (const std::string& line :
         SinceSummaryLines(*report.since, EntryKeys(report), CompareWithSince(report),
                           options.format == ReportFormat::Text)) {
        std::cerr << "phonecheck-cli: " << line << "\n";
    }
}

int Run(const phonecheck::cli::CliOptions& options) {
    using namespace phonecheck;
    if (options.listHistory) {
        return cli::ListHistory(options);
    }
    if (options.allExchanges) {
        return cli::CheckAllExchanges(options, "phonecheck-cli " PHONECHECK_VERSION);
    }
    // Unlike the window, which could only hang on one, the command line reads pipes and standard input;
    // the progress line shows how far the Directory workbook has loaded.
    LoadProgress directoryProgress;
    const InputOptions inputs{StreamInputs::Accepted, &directoryProgress};
    std::optional<EarlierReport> since;
    if (!options.sinceFile.empty()) {
        // Before any input: a report that cannot be compared with fails the run before a long check.
        since = ReadEarlierReport(options.sinceFile, inputs.streams, options.stale);
    }
    std::future<ReportHistory> historyAhead = cli::OpenCheckHistoryAhead(
        options, static_cast<std::int64_t>(std::time(nullptr)), "phonecheck-cli " PHONECHECK_VERSION);
    const spreadsheet::SpreadsheetSession spreadsheetSession(inputs);
    cli::CliHost host(options, inputs);
    RunReport report = cli::CheckReport(options, host);
    ReportHistory history = historyAhead.get();
    if (options.sinceLast) {
        since = history.LastAsEarlier();
    }
    report.since = std::move(since);
    history.AddFirstSeen(report);
    if (report.since && !options.stale) {
        // The comparison's own slip first: it was judged before any input.
        if (std::optional<std::string> warning =
                SinceSourceWarning(*report.since, SourceName(report.source))) {
            report.warnings.insert(report.warnings.begin(), std::move(*warning));
        }
    }

    for (const std::string& warning : report.warnings) {
        std::cerr << "phonecheck-cli: warning: " << warning << "\n";
    }
    if (options.strict && !report.warnings.empty()) {
        return 1;
    }
    if (options.sort) {
        SortReport(report);
    }
    WriteReport(report, options, inputs, history.Path());
    TellWhatChanged(report, options, history);
    // Recorded once the list is written; a history that cannot be kept is a warning of its own, which
    // --strict does not count: the check is as it would be without a history.
    if (std::optional<std::string> notRecorded = history.Record(report)) {
        std::cerr << "phonecheck-cli: warning: " << *notRecorded
                  << (options.sinceLast ? "; nor was it compared with the last check" : "") << "\n";
    }
    const bool one = host.CountText() == "1";
    std::cerr << "phonecheck-cli: " << host.CountText()
              << (options.stale ? (one ? " stale entry\n" : " stale entries\n")
                                : (one ? " illegal phone\n" : " illegal phones\n"));
    return 0;
}

// The program, from its arguments (the program's name left out), held as UTF-8.
int Main(const std::vector<std::string>& arguments) {
    auto parsed = phonecheck::cli::ParseCommandLine(arguments);
    if (parsed.options && !parsed.options->help && !parsed.options->version && !parsed.options->listHistory &&
        !parsed.options->allExchanges) {
        if (std::optional<std::string> wrong = TakeExchange(*parsed.options)) {
            parsed = {std::nullopt, std::move(*wrong)};
        }
    }
    if (!parsed.options) {
        std::cerr << "phonecheck-cli: " << parsed.usageError
                  << "\nTry 'phonecheck-cli --help' for more information.\n";
        return 2;
    }
    if (parsed.options->help) {
        std::cout << phonecheck::cli::UsageText();
        return 0;
    }
    if (parsed.options->version) {
        std::cout << "phonecheck-cli " PHONECHECK_VERSION "\n";
        return 0;
    }
    try {
        return Run(*parsed.options);
    } catch (const std::exception& failure) {
        // Where and why on a line of its own; the message the window's error box shows stays the last
        // line, named by the program as every line it writes on standard error is.
        const auto* error = dynamic_cast<const phonecheck::Error*>(&failure);
        if (error != nullptr && !error->Detail().empty()) {
            std::cerr << "phonecheck-cli: " << error->Detail() << "\n";
        }
        std::cerr << "phonecheck-cli: " << phonecheck::ErrorBoxText(failure.what()) << "\n";
        return 1;
    }
}

}  // namespace

#ifdef _WIN32
namespace {

// The console's code page for output when the program started, given back when it ends.
UINT g_consoleOutputCodePage = 0;

void RestoreConsoleOutputCodePage() {
    ::SetConsoleOutputCP(g_consoleOutputCodePage);
}

}  // namespace

// Windows gives the command line in UTF-16; it is held as UTF-8 inside, as on Linux. The standard streams
// are made binary, so that every byte written is the byte meant: standard output ends its lines with LF
// as on Linux, the saved list with CR LF as everywhere, and a workbook read from a pipe arrives whole. A
// console shows the UTF-8 written to it as UTF-8 while the program runs, and the progress line where it
// takes a terminal's escape sequences.
int wmain(int argc, wchar_t** argv) {
    for (const int stream :
         {phonecheck::kStandardInput, phonecheck::kStandardOutput, phonecheck::kStandardError}) {
        ::_setmode(stream, _O_BINARY);
    }
    bool console = false;
    for (const DWORD stream : {STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
        const HANDLE handle = ::GetStdHandle(stream);
        DWORD mode = 0;
        if (::GetConsoleMode(handle, &mode)) {
            console = true;
            // The progress line's escape sequences, where the console takes them.
            ::SetConsoleMode(handle, mode | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        }
    }
    if (console) {
        g_consoleOutputCodePage = ::GetConsoleOutputCP();
        if (g_consoleOutputCodePage != CP_UTF8 && ::SetConsoleOutputCP(CP_UTF8)) {
            std::atexit(&RestoreConsoleOutputCodePage);
        }
    }
    for (const int category : {LC_CTYPE, LC_NUMERIC, LC_TIME}) {
        std::setlocale(category, "");
    }
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.push_back(phonecheck::Utf8OfUtf16(reinterpret_cast<const char16_t*>(argv[i])));
    }
    return Main(arguments);
}
#else
int main(int argc, char** argv) {
    // The user's locale for what the check shows: numbers and dates turned into text, the system's
    // messages and their characters. Only these categories: loading every one costs a start its time.
    for (const int category : {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_MESSAGES}) {
        std::setlocale(category, "");
    }
    return Main(std::vector<std::string>(argv + 1, argv + argc));
}
#endif
