// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/check_inputs.h"

#include "common/file_identity.h"

namespace phonecheck {

const char* InputKindName(InputKind kind) {
    switch (kind) {
        case InputKind::CosFile:
            return "Cos.dat file";
        case InputKind::DirectoryFile:
            return "Directory file";
        case InputKind::TabFile:
            return "Tab file";
    }
    return "input file";
}

CheckInputs::CheckInputs(const std::string& cosFile, const std::string& directoryFile,
                         const std::string& tabFile) {
    for (const InputFile& input :
         {InputFile{InputKind::CosFile, cosFile}, InputFile{InputKind::DirectoryFile, directoryFile},
          InputFile{InputKind::TabFile, tabFile}}) {
        if (!input.name.empty()) {
            m_files.push_back(input);
        }
    }
}

const InputFile* CheckInputs::SameFileAs(const std::string& target) const {
    const std::optional<FileIdentity> targetIdentity = IdentityOf(target);
    if (!targetIdentity) {
        return nullptr;
    }
    for (const InputFile& input : m_files) {
        if (IdentityOf(input.name) == targetIdentity) {
            return &input;
        }
    }
    return nullptr;
}

}  // namespace phonecheck
