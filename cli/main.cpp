// phonecheck-cli: the check run without a window, for scripts and nightly jobs.
#include <clocale>
#include <exception>
#include <iostream>

#include "cli/cli_host.h"
#include "common/error_box_text.h"
#include "common/errors.h"
#include "platform/spreadsheet/spreadsheet_session.h"
#include "run/check_run.h"
#include "run/result_list.h"

namespace {

int Run(const phonecheck::cli::CliOptions& options) {
    using namespace phonecheck;
    const spreadsheet::SpreadsheetSession spreadsheetSession;

    cli::CliHost host(options);
    RunCheck(host);
    for (const std::string& warning : host.Warnings()) {
        std::cerr << "phonecheck-cli: warning: " << warning << "\n";
    }
    if (options.strict && !host.Warnings().empty()) {
        return 1;
    }
    std::vector<std::string>& results = host.Results();
    if (options.sort) {
        SortResultLines(results);
    }
    if (options.outputFile) {
        WriteResultFile(*options.outputFile, results, host.Inputs());
    } else {
        std::string text;
        for (const std::string& line : results) {
            text += line;
            text += '\n';
        }
        std::cout << text << std::flush;
        if (!std::cout) {
            throw Error("Stream write error");
        }
    }
    std::cerr << "phonecheck-cli: " << host.CountText() << " illegal phones\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    // The user's locale for what the check shows: numbers and dates turned into text, the system's
    // messages and their characters. Only these categories: loading every one costs a start its time.
    for (const int category : {LC_CTYPE, LC_NUMERIC, LC_TIME, LC_MESSAGES}) {
        std::setlocale(category, "");
    }
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = phonecheck::cli::ParseCommandLine(arguments);
    if (!parsed.options) {
        std::cerr << "phonecheck-cli: " << parsed.usageError << "\n\n" << phonecheck::cli::UsageText();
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
        // Where and why on a line of its own; the message the window's error box shows stays the last line.
        const auto* error = dynamic_cast<const phonecheck::Error*>(&failure);
        if (error != nullptr && !error->Detail().empty()) {
            std::cerr << "phonecheck-cli: " << error->Detail() << "\n";
        }
        std::cerr << phonecheck::ErrorBoxText(failure.what()) << "\n";
        return 1;
    }
}
