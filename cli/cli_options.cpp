#include "cli/cli_options.h"

#include <CLI/CLI.hpp>
#include <algorithm>

namespace phonecheck::cli {

std::string UsageText() {
    return "Usage: phonecheck-cli --cos PATH --directory PATH --tab PATH [--source state|t5401]\n"
           "                      [--sort] [--strict] [--format text|csv|json] [--output PATH]\n"
           "       phonecheck-cli --stale --cos PATH --directory PATH [--sort] [--strict]\n"
           "                      [--format text|csv|json] [--output PATH]\n"
           "\n"
           "Lists the illegal phones: numbers in use on the exchange (Cos.dat file and Tab file)\n"
           "that the telephone directory (first worksheet, column B of the Directory workbook)\n"
           "does not hold. One number per line on standard output, or with --output written to\n"
           "PATH as the window's Save writes it (CR LF line ends).\n"
           "\n"
           "  --cos PATH        the Cos.dat file (code -> telephone number)\n"
           "  --directory PATH  the Directory workbook: binary .xls, .xlsx, .ods, or delimited\n"
           "                    text named .csv, .tsv or .txt (UTF-8, UTF-16 or Windows-1252)\n"
           "  --tab PATH        the Tab file (status dump)\n"
           "  --source SOURCE   how status fields are judged: state (\"State (MW)\", the default)\n"
           "                    or t5401 (\"T5401\")\n"
           "  --sort            list in text order (1000, 123, 5, 99), as the window's Sort\n"
           "  --strict          fail on a warning (a Cos.dat file that gives no code a number,\n"
           "                    a Directory without a number in column B, a Tab file without a\n"
           "                    data line): exit 1 and no list\n"
           "  --format FORMAT   text (the numbers, the default), csv or json: a report that gives\n"
           "                    each number's code, Tab file line and field and status, then the\n"
           "                    count, the inputs, the source and the warnings (schema in the\n"
           "                    README)\n"
           "  --stale           list instead the directory's numbers that no code of the Cos.dat\n"
           "                    file gives (entries for numbers the exchange does not have), each\n"
           "                    once; needs no Tab file (one given is not read)\n"
           "  --output PATH     write the list to PATH instead of standard output; never one of\n"
           "                    the input files\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Warnings go to standard error as \"phonecheck-cli: warning: ...\" lines. While a long\n"
           "Directory read goes on, a progress line shows on standard error when it is a terminal.\n"
           "Exit status: 0 done, 1 the check failed (the message is the last line of standard\n"
           "error, a line before it may say where and why), 2 wrong usage.\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CliOptions options;
    CLI::App app("", "phonecheck-cli");
    app.set_help_flag();  // --help is an option of ours: it shows UsageText
    app.allow_windows_style_options(false);

    const auto lastValue = [](CLI::Option* option) {
        return option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    };
    lastValue(app.add_option("--cos", options.cosFile));
    lastValue(app.add_option("--directory", options.directoryFile));
    lastValue(app.add_option("--tab", options.tabFile));
    std::string source = "state";
    lastValue(app.add_option("--source", source))->check(CLI::IsMember({"state", "t5401"}));
    std::string format = "text";
    lastValue(app.add_option("--format", format))->check(CLI::IsMember({"text", "csv", "json"}));
    lastValue(app.add_option("--output", options.outputFile))->check([](const std::string& value) {
        return value.empty() ? std::string("needs a file name, not an empty text") : std::string();
    });
    for (const auto& [name, flag] :
         {std::pair{"--sort", &options.sort}, std::pair{"--strict", &options.strict},
          std::pair{"--stale", &options.stale}, std::pair{"--help,-h", &options.help},
          std::pair{"--version", &options.version}}) {
        app.add_flag(name, *flag)->disable_flag_override();
    }

    try {
        std::vector<std::string> reversed(arguments.rbegin(),
                                          arguments.rend());  // CLI11 takes them last first
        app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        return ParsedCommandLine{std::nullopt, error.what()};
    }
    options.source = source == "t5401" ? Source::T5401 : Source::StateMW;
    options.format =
        format == "csv" ? ReportFormat::Csv : (format == "json" ? ReportFormat::Json : ReportFormat::Text);
    if (options.help || options.version) {
        return ParsedCommandLine{options, {}};
    }
    if (options.stale) {
        if (options.cosFile.empty() || options.directoryFile.empty()) {
            return ParsedCommandLine{std::nullopt, "--stale needs --cos and --directory"};
        }
    } else if (options.cosFile.empty() || options.directoryFile.empty() || options.tabFile.empty()) {
        return ParsedCommandLine{std::nullopt, "--cos, --directory and --tab are all needed"};
    }
    return ParsedCommandLine{options, {}};
}

}  // namespace phonecheck::cli
