#include "cli/cli_options.h"

namespace phonecheck::cli {

std::string UsageText() {
    return "Usage: phonecheck-cli --cos PATH --directory PATH --tab PATH [--source state|t5401]\n"
           "                      [--sort] [--strict] [--output PATH]\n"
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
           "  --output PATH     write the list to PATH instead of standard output; never one of\n"
           "                    the three input files\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "Warnings go to standard error as \"phonecheck-cli: warning: ...\" lines.\n"
           "Exit status: 0 done, 1 the check failed (the message is the last line of standard\n"
           "error, a line before it may say where and why), 2 wrong usage.\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CliOptions options;
    const auto fail = [](std::string why) { return ParsedCommandLine{std::nullopt, std::move(why)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::optional<std::string> inlineValue;
        if (const auto equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto takeValue = [&]() -> std::optional<std::string> {
            if (inlineValue) {
                return inlineValue;
            }
            if (i + 1 < arguments.size()) {
                return arguments[++i];
            }
            return std::nullopt;
        };
        const auto flagOnly = [&] { return !inlineValue; };

        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--version") {
            options.version = true;
        } else if (name == "--sort" || name == "--strict") {
            if (!flagOnly()) {
                return fail(name + " takes no value");
            }
            (name == "--sort" ? options.sort : options.strict) = true;
        } else if (name == "--cos" || name == "--directory" || name == "--tab" || name == "--output" ||
                   name == "--source") {
            const auto value = takeValue();
            if (!value) {
                return fail(name + " needs a value");
            }
            if (name == "--cos") {
                options.cosFile = *value;
            } else if (name == "--directory") {
                options.directoryFile = *value;
            } else if (name == "--tab") {
                options.tabFile = *value;
            } else if (name == "--output") {
                if (value->empty()) {
                    return fail("--output needs a file name, not an empty text");
                }
                options.outputFile = *value;
            } else if (*value == "state") {
                options.source = Source::StateMW;
            } else if (*value == "t5401") {
                options.source = Source::T5401;
            } else {
                return fail("unknown source '" + *value + "' (state or t5401)");
            }
        } else {
            return fail("unknown argument '" + arguments[i] + "'");
        }
    }
    if (options.help || options.version) {
        return ParsedCommandLine{options, {}};
    }
    if (options.cosFile.empty() || options.directoryFile.empty() || options.tabFile.empty()) {
        return fail("--cos, --directory and --tab are all needed");
    }
    return ParsedCommandLine{options, {}};
}

}  // namespace phonecheck::cli
