#include "cli/cli_host.h"

#include "run/check_run.h"

namespace phonecheck::cli {

std::optional<std::string> CliHost::AskForFile(const std::string& title, const std::string& /*filter*/) {
    if (title == kCosTitle) {
        return m_options.cosFile;
    }
    if (title == kDirectoryTitle) {
        return m_options.directoryFile;
    }
    if (title == kTabTitle) {
        return m_options.tabFile;
    }
    return std::nullopt;
}

}  // namespace phonecheck::cli
