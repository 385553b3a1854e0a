// The command line of phonecheck-cli:
//   phonecheck-cli --cos PATH --directory PATH --tab PATH [--source state|t5401] [--sort] [--strict]
//                  [--output PATH]
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "run/tab_scan.h"

namespace phonecheck::cli {

struct CliOptions {
    std::string cosFile;
    std::string directoryFile;
    std::string tabFile;
    Source source = Source::StateMW;
    bool sort = false;
    bool strict = false;  // a warning fails the check
    std::optional<std::string> outputFile;
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    std::optional<CliOptions> options;  // nothing on a usage error
    std::string usageError;             // what was wrong
};

// Parses the arguments (without the program name). "--name value" and "--name=value" both work.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text, ending in a line break.
std::string UsageText();

}  // namespace phonecheck::cli
