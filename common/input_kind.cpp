// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/input_kind.h"

namespace phonecheck {

// Gives each kind of input its fixed words, which InputNamed puts before a file name.
const char* InputKindName(InputKind kind) {
    switch (kind) {
        case InputKind::CosFile:
            return "Cos.dat file";
        case InputKind::DirectoryFile:
            return "Directory file";
        case InputKind::TabFile:
            return "Tab file";
    }
    // Reached only by a value cast from outside the enumerators.
    return "input file";
}

std::string InputNamed(InputKind kind, const std::string& fileName) {
    // Made a std::string first, as two C strings cannot be joined with +.
    return std::string(InputKindName(kind)) + " " + fileName;
}

}  // namespace phonecheck
