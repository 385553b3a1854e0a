// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/check_inputs.h"

#include <utility>

#include "common/file_identity.h"

namespace phonecheck {

// Keeps the names and roles of a run's inputs and looks up no file identity until SameFileAs is
// asked, which then compares the target with each kept name in turn.
CheckInputs::CheckInputs(const std::string& cosFile, const std::string& directoryFile,
                         const std::string& tabFile, StreamInputs streams)
    : m_streams(streams) {
    for (const auto& [kind, name] :
         {std::pair{InputKind::CosFile, &cosFile}, std::pair{InputKind::DirectoryFile, &directoryFile},
          std::pair{InputKind::TabFile, &tabFile}}) {
        // Stored even when empty, while Add skips empty names, so m_files can be shorter and must
        // not be indexed by InputKind.
        m_names[static_cast<std::size_t>(kind)] = *name;
        Add(*name, std::string("the ") + InputKindName(kind) + " of this check");
    }
}

void CheckInputs::Add(const std::string& name, const std::string& role) {
    if (!name.empty()) {
        m_files.push_back(InputFile{name, role});
    }
}

const InputFile* CheckInputs::SameFileAs(const std::string& target) const {
    const std::optional<FileIdentity> targetIdentity = IdentityOf(target, m_streams);
    // Two empty optionals compare equal, so without this return a target with no identity would
    // match a kept input that has none either.
    if (!targetIdentity) {
        return nullptr;
    }
    for (const InputFile& input : m_files) {
        if (IdentityOf(input.name, m_streams) == targetIdentity) {
            // Points into m_files, so a later Add may reallocate the vector and invalidate it.
            return &input;
        }
    }
    return nullptr;
}

}  // namespace phonecheck
