// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli_options.h"

#include <getopt.h>

#include <utility>

namespace phonecheck::cli {

std::string UsageText() {
    return "Usage: phonecheck-cli --cos PATH --directory PATH --tab PATH\n"
           "                      [--source state|t5401] [--sort] [--strict]\n"
           "                      [--format text|csv|json] [--output PATH]\n"
           "       phonecheck-cli --stale --cos PATH --directory PATH [--sort] [--strict]\n"
           "                      [--format text|csv|json] [--output PATH]\n"
           "\n"
           "Lists the illegal phones: numbers in use on the exchange (Cos.dat file and\n"
           "Tab file) that the telephone directory (first worksheet, column B of the\n"
           "Directory workbook) does not hold. One number per line on standard output,\n"
           "or with --output written to PATH as the window's Save writes it (CR LF).\n"
           "\n"
           "  --cos PATH        the Cos.dat file (code -> telephone number)\n"
           "  --directory PATH  the Directory workbook: binary .xls, .xlsx, .ods, or\n"
           "                    delimited text named .csv, .tsv or .txt (UTF-8, UTF-16\n"
           "                    or Windows-1252)\n"
           "  --tab PATH        the Tab file (status dump)\n"
           "  --source SOURCE   how status fields are judged: state (\"State (MW)\", the\n"
           "                    default) or t5401 (\"T5401\")\n"
           "  --sort            list in text order (1000, 123, 5, 99), as the window's\n"
           "                    Sort\n"
           "  --strict          fail on any warning (a file that looks wrong, or\n"
           "                    something a reader passed over in it): exit 1, no list\n"
           "  --format FORMAT   text (the numbers, the default), csv or json: a report\n"
           "                    that gives each number's code, Tab file line and field\n"
           "                    and status, then the count, the inputs, the source and\n"
           "                    the warnings (schema in the README)\n"
           "  --stale           list instead the directory's numbers that no code of\n"
           "                    the Cos.dat file gives (entries for numbers the exchange\n"
           "                    does not have), each once; needs no Tab file (one given\n"
           "                    is not read)\n"
           "  --output PATH     write the list to PATH instead of standard output (-:\n"
           "                    standard output); never one of the files named by\n"
           "                    --cos, --directory or --tab\n"
           "  --help            show this text\n"
           "  --version         show the version\n"
           "\n"
           "An input's PATH may also be a pipe, such as <(command), or - for standard\n"
           "input (for one input only); a workbook read so must be .xls, .xlsx or .ods.\n"
           "\n"
           "Warnings go to standard error as \"phonecheck-cli: warning: ...\" lines, each\n"
           "naming its file and the place. While a long Directory read goes on, a\n"
           "progress line shows on standard error when it is a terminal.\n"
           "Exit status: 0 done, 1 the check failed (the message is the last line of\n"
           "standard error, a line before it may say where and why), 2 wrong usage.\n";
}

namespace {

enum OptionId : int {
    kCos = 256,  // above every character getopt_long gives back for a short option
    kDirectory,
    kTab,
    kSource,
    kFormat,
    kOutput,
    kSort,
    kStrict,
    kStale,
    kHelp,
    kVersion,
};

// What a value of --source or --format stands for; nothing when it is none of names.
template <typename Value, std::size_t Count>
std::optional<Value> Choice(const std::string& text, const std::pair<const char*, Value> (&names)[Count]) {
    for (const auto& [name, value] : names) {
        if (text == name) {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // getopt_long (the C library's parser of long options) works on a C argument vector of its own.
    std::vector<std::string> words = {"phonecheck-cli"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    const option longOptions[] = {
        {"cos", required_argument, nullptr, kCos},
        {"directory", required_argument, nullptr, kDirectory},
        {"tab", required_argument, nullptr, kTab},
        {"source", required_argument, nullptr, kSource},
        {"format", required_argument, nullptr, kFormat},
        {"output", required_argument, nullptr, kOutput},
        {"sort", no_argument, nullptr, kSort},
        {"strict", no_argument, nullptr, kStrict},
        {"stale", no_argument, nullptr, kStale},
        {"help", no_argument, nullptr, kHelp},
        {"version", no_argument, nullptr, kVersion},
        {nullptr, 0, nullptr, 0},
    };
    static constexpr std::pair<const char*, Source> kSources[] = {{"state", Source::StateMW},
                                                                  {"t5401", Source::T5401}};
    static constexpr std::pair<const char*, ReportFormat> kFormats[] = {
        {"text", ReportFormat::Text}, {"csv", ReportFormat::Csv}, {"json", ReportFormat::Json}};

    CliOptions options;
    const auto fail = [](std::string why) { return ParsedCommandLine{std::nullopt, std::move(why)}; };
    const int count = static_cast<int>(argv.size()) - 1;
    ::opterr = 0;  // its own messages stay unprinted: the failure below says what was wrong
    ::optind = 0;  // 0, not 1: getopt_long starts afresh, also for a second command line in one process
    for (;;) {
        int index = -1;
        // "+": the first word that is no option ends the options (it is refused below), "-h" is --help;
        // ":" makes a missing value ':' instead of '?'.
        const int id = ::getopt_long(count, argv.data(), "+:h", longOptions, &index);
        if (id == -1) {
            break;
        }
        const std::string word = argv[static_cast<std::size_t>(::optind) - 1];
        const std::string name = index >= 0 ? std::string("--") + longOptions[index].name : word;
        const std::string value = ::optarg != nullptr ? ::optarg : "";
        switch (id) {
            case kCos:
            case kDirectory:
            case kTab:
                if (value.empty()) {
                    return fail(name + " needs a file name, not an empty text");
                }
                (id == kCos         ? options.cosFile
                 : id == kDirectory ? options.directoryFile
                                    : options.tabFile) = value;
                break;
            case kSource: {
                const std::optional<Source> source = Choice(value, kSources);
                if (!source) {
                    return fail("unknown source '" + value + "' (state or t5401)");
                }
                options.source = *source;
                break;
            }
            case kFormat: {
                const std::optional<ReportFormat> format = Choice(value, kFormats);
                if (!format) {
                    return fail("unknown format '" + value + "' (text, csv or json)");
                }
                options.format = *format;
                break;
            }
            case kOutput:
                if (value.empty()) {
                    return fail("--output needs a file name, not an empty text");
                }
                // "-" is standard output, as no --output at all.
                options.outputFile = value == "-" ? std::nullopt : std::optional<std::string>(value);
                break;
            case kSort:
                options.sort = true;
                break;
            case kStrict:
                options.strict = true;
                break;
            case kStale:
                options.stale = true;
                break;
            case 'h':
            case kHelp:
                options.help = true;
                break;
            case kVersion:
                options.version = true;
                break;
            case ':':
                return fail(word.substr(0, word.find('=')) + " needs a value");
            default:
                // '?': an unknown option, or a value given to a flag ("--strict=yes").
                if (const std::size_t equals = word.find('=');
                    word.starts_with("--") && equals != std::string::npos) {
                    for (const option& known : longOptions) {
                        if (known.name != nullptr && known.has_arg == no_argument &&
                            std::string("--") + known.name == word.substr(0, equals)) {
                            return fail(word.substr(0, equals) + " takes no value");
                        }
                    }
                }
                return fail("unknown argument '" + word + "'");
        }
    }
    if (::optind < count) {
        return fail("unknown argument '" + std::string(argv[static_cast<std::size_t>(::optind)]) + "'");
    }
    if (options.help || options.version) {
        return ParsedCommandLine{options, {}};
    }
    if (options.stale) {
        if (options.cosFile.empty() || options.directoryFile.empty()) {
            return fail("--stale needs --cos and --directory");
        }
    } else if (options.cosFile.empty() || options.directoryFile.empty() || options.tabFile.empty()) {
        return fail("--cos, --directory and --tab are all needed");
    }
    // Standard input can be read only once.
    if ((options.cosFile == "-") + (options.directoryFile == "-") + (options.tabFile == "-") > 1) {
        return fail("- (standard input) can stand for only one of --cos, --directory and --tab");
    }
    return ParsedCommandLine{options, {}};
}

}  // namespace phonecheck::cli
