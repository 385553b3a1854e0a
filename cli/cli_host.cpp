#include "cli/cli_host.h"

namespace phonecheck::cli {

std::optional<std::string> CliHost::AskForFile(InputKind kind) {
    switch (kind) {
        case InputKind::CosFile:
            return m_options.cosFile;
        case InputKind::DirectoryFile:
            return m_options.directoryFile;
        case InputKind::TabFile:
            return m_options.tabFile;
    }
    return std::nullopt;
}

}  // namespace phonecheck::cli
