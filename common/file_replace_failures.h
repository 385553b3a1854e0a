// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The failures of writing a file (file_replace.h), worded once for the sources of every system.
#pragma once

#include <cerrno>
#include <string>

#include "common/errors.h"

namespace phonecheck {

// "Cannot create file NAME", the reason in its detail: the file is unchanged.
inline Error CannotCreateFile(const std::string& fileName, const std::string& reason) {
    return Error("Cannot create file " + fileName, fileName + ": " + reason);
}
inline Error CannotCreateFile(const std::string& fileName) {
    return CannotCreateFile(fileName, SystemReason(errno));
}

// "Stream write error", what was written and the system's reason in its detail.
inline Error WriteFailed(const std::string& name, int errorNumber) {
    return Error("Stream write error", name + ": " + SystemReason(errorNumber));
}

// Refuses a name no file can be created by: an empty one, or one with a NUL in it (which would create a
// shorter name).
inline void CheckNameToCreate(const std::string& fileName) {
    if (fileName.empty()) {
        throw CannotCreateFile(fileName, "The name is empty");
    }
    if (fileName.find('\0') != std::string::npos) {
        throw CannotCreateFile(fileName, "The name holds a NUL character");
    }
}

}  // namespace phonecheck
