// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The three files one check read, kept beside the result list that check made, so that saving the list
// never overwrites one of them (saving onto the Directory workbook would destroy it, and the next check
// would read the saved list as an empty directory); and any other file a run read that saving must
// spare (the earlier report phonecheck-cli compares with).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "common/input_kind.h"
#include "common/stream_inputs.h"

namespace phonecheck {

// A file that saving must not overwrite.
struct InputFile {
    std::string name;  // as the check was given it
    std::string role;  // what it is, as a refusal to save onto it says: "the Tab file of this check"
};

class CheckInputs {
  public:
    // No check: nothing to protect.
    CheckInputs() = default;
    // The inputs of a check, by the names it was given, opened with streams accepted or not (so "-" may
    // stand for standard input); an empty name stands for an input the check did not read (the stale
    // listing reads no Tab file) and is left out.
    CheckInputs(const std::string& cosFile, const std::string& directoryFile, const std::string& tabFile,
                StreamInputs streams);

    // Adds another file the run read, after the inputs, with its role ("the report given to --since");
    // an empty name is left out, as above.
    void Add(const std::string& name, const std::string& role);

    const std::vector<InputFile>& Files() const { return m_files; }
    // The name the input of kind was given; empty when the check did not read one.
    const std::string& NameOf(InputKind kind) const { return m_names[static_cast<std::size_t>(kind)]; }

    // The file that target stands for: the same file (device and inode, links followed) as a kept
    // file's name stands for now; the first such in the order above. Nothing when target is none of them
    // or does not exist. Names are taken as the inputs were (IdentityOf with their streams).
    const InputFile* SameFileAs(const std::string& target) const;

  private:
    std::vector<InputFile> m_files;
    std::array<std::string, 3> m_names;  // by InputKind
    StreamInputs m_streams = StreamInputs::Refused;
};

}  // namespace phonecheck
