// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The three inputs of a check and the words by which every message names them ("Cos.dat file Cos.dat",
// "the Tab file of this check"), written here once for the readers, the run and both programs.
#pragma once

#include <string>

namespace phonecheck {

// The three inputs of a check, in the order the run asks for them.
enum class InputKind { CosFile, DirectoryFile, TabFile };

// How messages name an input of kind: "Cos.dat file", "Directory file", "Tab file".
const char* InputKindName(InputKind kind);

// An input of kind by its file name, as a message names it: "Tab file /data/Tab.txt".
std::string InputNamed(InputKind kind, const std::string& fileName);

}  // namespace phonecheck
