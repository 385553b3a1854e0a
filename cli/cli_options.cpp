// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/cli_options.h"

#include <getopt.h>

#include <string_view>
#include <utility>
#include <vector>

#include "common/platform.h"

namespace phonecheck::cli {
namespace {

// What an option does with what follows it.
enum class Takes {
    Flag,    // no value: sets its flag
    File,    // a file name, never empty: the input it names (--since: the earlier report)
    Output,  // a file name, never empty; "-" is standard output
    Source,  // state or t5401
    Format,  // text, csv or json
    Name,    // a name, never empty: the exchange
    Since,   // "last", or a file name as File
};

// Every option once, in the order --help lists them: the getopt_long table, the help text and what each
// option sets are all made from this.
struct OptionEntry {
    const char* name;
    Takes takes;
    const char* valueName;                    // the value's name in --help; empty for a flag
    const char* help;                         // the lines beside it in --help, separated by line breaks
    bool CliOptions::*flag = nullptr;         // what a flag sets
    std::string CliOptions::*file = nullptr;  // which input a file name is
};

constexpr OptionEntry kOptions[] = {
    {"cos", Takes::File, "PATH", "the Cos.dat file (code -> telephone number)", nullptr,
     &CliOptions::cosFile},
    {"directory", Takes::File, "PATH",
     "the Directory workbook: binary .xls, .xlsx, .ods, or\n"
     "delimited text named .csv, .tsv or .txt (UTF-8, UTF-16\n"
     "or Windows-1252)",
     nullptr, &CliOptions::directoryFile},
    {"tab", Takes::File, "PATH", "the Tab file (status dump)", nullptr, &CliOptions::tabFile},
    {"exchange", Takes::Name, "NAME",
     "check the exchange NAME of the exchanges file\n"
     "(" PHONECHECK_CONFIG_HOME_TEXT PHONECHECK_SEPARATOR_TEXT "phonecheck" PHONECHECK_SEPARATOR_TEXT
     "exchanges.conf): the cos,\n"
     "directory, tab and source its section gives, each\n"
     "unless given here"},
    {"all", Takes::Flag, "",
     "check every exchange of the exchanges file in turn, each\n"
     "recorded and compared with its last check, and write\n"
     "one summary: a line per exchange (exit 1 when one\n"
     "failed)",
     &CliOptions::allExchanges},
    {"source", Takes::Source, "SOURCE",
     "how status fields are judged: state (\"State (MW)\", the\n"
     "default) or t5401 (\"T5401\")"},
    {"sort", Takes::Flag, "",
     "list in text order (1000, 123, 5, 99), as the window's\n"
     "Sort",
     &CliOptions::sort},
    {"strict", Takes::Flag, "",
     "fail on any warning (a file that looks wrong, or\n"
     "something a reader passed over in it): exit 1, no list",
     &CliOptions::strict},
    {"format", Takes::Format, "FORMAT",
     "text (the numbers, the default), csv or json: a report\n"
     "that gives each number's code, Tab file line and field\n"
     "and status, then the count, the inputs, the source and\n"
     "the warnings (schema in the README)"},
    {"stale", Takes::Flag, "",
     "list instead the directory's numbers that no code of\n"
     "the Cos.dat file gives (entries for numbers the exchange\n"
     "does not have), each once; needs no Tab file (one given\n"
     "is not read)",
     &CliOptions::stale},
    {"since", Takes::Since, "REPORT",
     "compare with REPORT, the JSON report of an earlier run\n"
     "of the same kind (--format json, with or without\n"
     "--stale): mark each entry new or listed and name the\n"
     "entries gone (see \"Nightly job\" below); with last,\n"
     "compare with the exchange's last recorded check"},
    {"history-file", Takes::File, "FILE",
     "keep the history of checks in FILE instead of\n" PHONECHECK_DATA_HOME_TEXT PHONECHECK_SEPARATOR_TEXT
     "phonecheck" PHONECHECK_SEPARATOR_TEXT "history.sqlite3",
     nullptr, &CliOptions::historyFile},
    {"no-history", Takes::Flag, "", "keep no history: the check is not recorded", &CliOptions::noHistory},
    {"history", Takes::Flag, "",
     "list the recorded checks instead, newest first (with\n"
     "--exchange NAME, that exchange's alone): when,\n"
     "exchange, source, illegal phones, new, gone, warnings",
     &CliOptions::listHistory},
    {"output", Takes::Output, "PATH",
     "write the list to PATH instead of standard output (-:\n"
     "standard output); never one of the files named by\n"
     "--cos, --directory, --tab or --since"},
    {"help", Takes::Flag, "", "show this text", &CliOptions::help},
    {"version", Takes::Flag, "", "show the version", &CliOptions::version},
};

// getopt_long gives back an option's place in kOptions plus this, above every character it gives back
// for a short option.
constexpr int kFirstOptionId = 256;
constexpr std::size_t kHelpOption = 15;
static_assert(std::string_view(kOptions[kHelpOption].name) == "help");

// The options' part of --help: each option with its value's name, its help beside it from column 21.
std::string OptionsHelp() {
    constexpr std::size_t kHelpColumn = 20;
    std::string text;
    for (const OptionEntry& entry : kOptions) {
        std::string line = std::string("  --") + entry.name;
        if (*entry.valueName != '\0') {
            line += std::string(" ") + entry.valueName;
        }
        line.resize(kHelpColumn, ' ');
        for (const char* at = entry.help; *at != '\0'; ++at) {
            line += *at;
            if (*at == '\n') {
                line += std::string(kHelpColumn, ' ');
            }
        }
        text += line + "\n";
    }
    return text;
}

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

// Takes one option into options: what was wrong with it, or nothing. name is the option as the user
// reads it ("--cos"), value its value (empty for a flag).
std::optional<std::string> TakeOption(const OptionEntry& entry, const std::string& name,
                                      const std::string& value, CliOptions& options) {
    static constexpr std::pair<const char*, Source> kSources[] = {{"state", Source::StateMW},
                                                                  {"t5401", Source::T5401}};
    static constexpr std::pair<const char*, ReportFormat> kFormats[] = {
        {"text", ReportFormat::Text}, {"csv", ReportFormat::Csv}, {"json", ReportFormat::Json}};
    switch (entry.takes) {
        case Takes::Flag:
            options.*entry.flag = true;
            return std::nullopt;
        case Takes::File:
        case Takes::Output:
            if (value.empty()) {
                return name + " needs a file name, not an empty text";
            }
            if (entry.takes == Takes::File) {
                options.*entry.file = value;
            } else {
                // "-" is standard output, as no --output at all.
                options.outputFile = value == "-" ? std::nullopt : std::optional<std::string>(value);
            }
            return std::nullopt;
        case Takes::Source:
            if (const std::optional<Source> source = Choice(value, kSources)) {
                options.source = *source;
                options.sourceGiven = true;
                return std::nullopt;
            }
            return "unknown source '" + value + "' (state or t5401)";
        case Takes::Format:
            if (const std::optional<ReportFormat> format = Choice(value, kFormats)) {
                options.format = *format;
                return std::nullopt;
            }
            return "unknown format '" + value + "' (text, csv or json)";
        case Takes::Since:
            if (value.empty()) {
                return name + " needs a file name or last, not an empty text";
            }
            // "last" is the history's last check; a report named so is given as ./last.
            options.sinceLast = value == "last";
            options.sinceFile = options.sinceLast ? std::string() : value;
            return std::nullopt;
        case Takes::Name:
            if (value.empty()) {
                return name + " needs a name, not an empty text";
            }
            options.exchange = value;
            return std::nullopt;
    }
    return std::nullopt;
}

// What getopt_long did not take, said as the user wrote it: a value given to a flag ("--strict=yes"), or
// an unknown argument.
std::string RefusedWord(const std::string& word) {
    if (const std::size_t equals = word.find('='); word.starts_with("--") && equals != std::string::npos) {
        for (const OptionEntry& entry : kOptions) {
            if (entry.takes == Takes::Flag && std::string("--") + entry.name == word.substr(0, equals)) {
                return word.substr(0, equals) + " takes no value";
            }
        }
    }
    return "unknown argument '" + word + "'";
}

}  // namespace

std::optional<std::string> MissingOrClashing(const CliOptions& options) {
    if (options.help || options.version) {
        return std::nullopt;
    }
    if (options.allExchanges) {
        if (!options.cosFile.empty() || !options.directoryFile.empty() || !options.tabFile.empty() ||
            !options.exchange.empty() || options.stale || !options.sinceFile.empty() || options.noHistory ||
            options.listHistory) {
            return "--all checks the exchanges of the exchanges file; it takes no --cos, --directory, --tab, "
                   "--exchange, --stale, --since REPORT, --no-history or --history";
        }
        return std::nullopt;
    }
    if (options.listHistory) {
        if (!options.cosFile.empty() || !options.directoryFile.empty() || !options.tabFile.empty() ||
            options.stale || options.sinceLast || !options.sinceFile.empty() || options.noHistory) {
            return "--history lists the recorded checks; it takes no --cos, --directory, --tab, --stale, "
                   "--since or --no-history";
        }
        return std::nullopt;
    }
    // The inputs missing, named: "--tab is needed", "--cos and --tab are needed".
    std::vector<std::string> missing;
    for (const auto& [file, name] :
         {std::pair{&CliOptions::cosFile, "--cos"}, std::pair{&CliOptions::directoryFile, "--directory"},
          std::pair{&CliOptions::tabFile, "--tab"}}) {
        if ((options.*file).empty() && !(options.stale && file == &CliOptions::tabFile) &&
            options.exchange.empty()) {
            missing.push_back(name);
        }
    }
    if (!missing.empty()) {
        std::string names = missing.front();
        for (std::size_t i = 1; i < missing.size(); ++i) {
            names += (i + 1 == missing.size() ? " and " : ", ") + missing[i];
        }
        return names + (missing.size() == 1 ? " is needed" : " are needed") +
               (options.stale ? " with --stale" : "");
    }
    // Standard input can be read only once.
    if ((options.cosFile == "-") + (options.directoryFile == "-") + (options.tabFile == "-") +
            (options.sinceFile == "-") >
        1) {
        return "- (standard input) can stand for only one of --cos, --directory, --tab and --since";
    }
    if (options.historyFile == "-") {
        return "--history-file needs a file, not standard input";
    }
    if (options.sinceLast && options.noHistory) {
        return "--since last compares with the history, which --no-history leaves out";
    }
    if (options.sinceLast && options.stale) {
        return "--since last compares checks; the --stale listing is not recorded";
    }
    if (options.noHistory && !options.historyFile.empty()) {
        return "--history-file and --no-history cannot go together";
    }
    return std::nullopt;
}

std::string UsageText() {
    return "Usage: phonecheck-cli --cos PATH --directory PATH --tab PATH\n"
           "                      [--source state|t5401] [--sort] [--strict]\n"
           "                      [--format text|csv|json] [--since REPORT|last]\n"
           "                      [--output PATH] [--history-file FILE | --no-history]\n"
           "       phonecheck-cli --stale --cos PATH --directory PATH [--sort] [--strict]\n"
           "                      [--format text|csv|json] [--since REPORT] [--output PATH]\n"
           "\n"
           "Lists the illegal phones: numbers in use on the exchange (Cos.dat file and\n"
           "Tab file) that the telephone directory (first worksheet, column B of the\n"
           "Directory workbook) does not hold. One number per line on standard output,\n"
           "or with --output written to PATH as the window's Save writes it (CR LF).\n"
           "\n" +
           OptionsHelp() + "\n" +
           (kNamedPipes ? "An input's PATH (and REPORT) may also be a pipe, such as <(command), or - for\n"
                          "standard input (for one of them only); a workbook read so must be .xls, .xlsx\n"
                          "or .ods.\n"
                        : "An input's PATH (and REPORT) may also be - for standard input (for one of them\n"
                          "only), such as a pipe from another program; a workbook read so must be .xls,\n"
                          ".xlsx or .ods. Windows has no named pipes such as <(command).\n") +
           "\n"
           "History: every check that goes through to its end is recorded in\n" PHONECHECK_DATA_HOME_TEXT
               PHONECHECK_SEPARATOR_TEXT "phonecheck" PHONECHECK_SEPARATOR_TEXT
           "history.sqlite3 with its exchange (--exchange, else\n"
           "the Cos.dat file's full path). --since last compares with the exchange's last\n"
           "recorded check, and the CSV and JSON reports give each entry's first_seen.\n"
           "A history that cannot be kept is a warning, never a failure of the check.\n"
           "\n"
           "Nightly job: compare with the last night's check of the same exchange:\n"
           "  phonecheck-cli --exchange North --since last --format json --output new.json\n"
           "Or keep the last night's report and replace it only after a run that succeeded:\n"
           "  phonecheck-cli ... --format json --since last.json --output new.json &&\n"
           "      mv new.json last.json\n"
           "The first night, when there is no last.json yet, leave out --since. REPORT\n"
           "is judged before any input is read; \"since REPORT: N new, M gone\" goes to\n"
           "standard error before the count, in text followed by the entries new and gone.\n"
           "\n"
           "Warnings go to standard error as \"phonecheck-cli: warning: ...\" lines, each\n"
           "naming its file and the place. While a long Directory read goes on, a\n"
           "progress line shows on standard error when it is a terminal.\n"
           "Exit status: 0 done, 1 the check failed (the message is the last line of\n"
           "standard error, a line before it may say where and why), 2 wrong usage.\n";
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    // getopt_long (the C library's parser of long options) works on a C argument vector of its own.
    std::vector<std::string> words = {"phonecheck-cli"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::vector<option> longOptions;
    for (const OptionEntry& entry : kOptions) {
        longOptions.push_back(option{entry.name, entry.takes == Takes::Flag ? no_argument : required_argument,
                                     nullptr, kFirstOptionId + static_cast<int>(longOptions.size())});
    }
    longOptions.push_back(option{nullptr, 0, nullptr, 0});

    CliOptions options;
    const auto fail = [](std::string why) { return ParsedCommandLine{std::nullopt, std::move(why)}; };
    const int count = static_cast<int>(argv.size()) - 1;
    ::opterr = 0;  // its own messages stay unprinted: the failure below says what was wrong
    ::optind = 0;  // 0, not 1: getopt_long starts afresh, also for a second command line in one process
    for (;;) {
        // "+": the first word that is no option ends the options (it is refused below), "-h" is --help;
        // ":" makes a missing value ':' instead of '?'.
        const int id = ::getopt_long(count, argv.data(), "+:h", longOptions.data(), nullptr);
        if (id == -1) {
            break;
        }
        const std::string word = argv[static_cast<std::size_t>(::optind) - 1];
        if (id == ':') {
            return fail(word.substr(0, word.find('=')) + " needs a value");
        }
        if (id == '?') {
            return fail(RefusedWord(word));
        }
        // "-h" is --help; every other option is given back by its place in kOptions.
        const OptionEntry& entry =
            kOptions[id == 'h' ? kHelpOption : static_cast<std::size_t>(id - kFirstOptionId)];
        const std::string name = std::string("--") + entry.name;
        const std::string value = ::optarg != nullptr ? ::optarg : "";
        if (std::optional<std::string> wrong = TakeOption(entry, name, value, options)) {
            return fail(std::move(*wrong));
        }
    }
    if (::optind < count) {
        return fail("unknown argument '" + std::string(argv[static_cast<std::size_t>(::optind)]) + "'");
    }
    if (std::optional<std::string> wrong = MissingOrClashing(options)) {
        return fail(std::move(*wrong));
    }
    return ParsedCommandLine{options, {}};
}

}  // namespace phonecheck::cli
