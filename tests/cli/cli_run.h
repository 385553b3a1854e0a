// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli run as a separate program, as a script runs it: how it ended and what it wrote on
// standard output and error. Shared by every test file of the command line.
#pragma once

#include <string>
#include <vector>

namespace phonecheck {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    // The lines of standard error, counted from its end: 0 is the last line.
    std::string ErrorLineFromEnd(std::size_t back) const;
    std::string LastErrorLine() const { return ErrorLineFromEnd(0); }
};

// The folders every program these tests start takes as $XDG_CONFIG_HOME and $XDG_DATA_HOME (for the
// exchanges file and the history of checks): scratch folders of this test process, made at the first
// use and removed at its end, so that no test reads or changes the user's own.
std::string ScratchConfigHome();
std::string ScratchDataHome();

// Runs program with arguments (argv[0] included) in the folder workingFolder when one is given, with
// $cli in its environment naming phonecheck-cli and the scratch folders above; what it wrote and how it
// ended.
Outcome RunProgram(const char* program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder);

// Runs phonecheck-cli with arguments, in the folder workingFolder when one is given.
Outcome RunCli(const std::vector<std::string>& arguments, const std::string& workingFolder = {});

// Runs a bash command line in folder, in which $cli is phonecheck-cli: for pipes, redirections and
// process substitution as a user writes them.
Outcome RunInBash(const std::string& commandLine, const std::string& folder);

// The fixture workbooks' folder, with its closing "/".
inline const std::string kWorkbooks = PHONECHECK_FIXTURES_DIR "/workbooks/";

}  // namespace phonecheck
