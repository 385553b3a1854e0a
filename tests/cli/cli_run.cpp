// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/cli/cli_run.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "tests/support/temp_dir.h"

namespace phonecheck {

namespace {

// The scratch folders, and the environment of this process pointing at them.
struct ScratchXdgFolders {
    // Declared first because config and data are built from it, and members are initialised in
    // declaration order.
    testsupport::TempDir dir;
    std::string config = dir.PathOf("config");
    std::string data = dir.PathOf("data");
    ScratchXdgFolders() {
        // The final 1 replaces values the user already has set; without it setenv would leave
        // those in place.
        if (::mkdir(config.c_str(), 0700) != 0 || ::mkdir(data.c_str(), 0700) != 0 ||
            ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) != 0 ||
            ::setenv("XDG_DATA_HOME", data.c_str(), 1) != 0) {
            ADD_FAILURE() << "no scratch XDG folders";
        }
    }
};

// The static is built on the first call only, so both homes and every later run share one pair of
// folders.
const ScratchXdgFolders& ScratchFolders() {
    static const ScratchXdgFolders folders;
    return folders;
}

}  // namespace

std::string ScratchConfigHome() {
    return ScratchFolders().config;
}

std::string ScratchDataHome() {
    return ScratchFolders().data;
}

// Of three lines, back 1 gives index 3 - 1 - 1 = 1, the middle one; a back past the first line
// gives an empty string.
std::string Outcome::ErrorLineFromEnd(std::size_t back) const {
    std::vector<std::string> lines;
    std::istringstream text(err);
    for (std::string line; std::getline(text, line);) {
        lines.push_back(line);
    }
    return back < lines.size() ? lines[lines.size() - 1 - back] : std::string();
}

Outcome RunProgram(const char* program, const std::vector<std::string>& arguments,
                   const std::string& workingFolder) {
    // Called for its effect on the environment, which must be set before fork so that the child
    // inherits it.
    ScratchFolders();
    testsupport::TempDir dir;
    const std::string out = dir.PathOf("out");
    const std::string err = dir.PathOf("err");
    const pid_t child = ::fork();
    if (child == 0) {
        // Done in the child, so the test process keeps its own folder and environment. _exit skips
        // the destructors and stream flushing inherited from the parent.
        if ((!workingFolder.empty() && ::chdir(workingFolder.c_str()) != 0) ||
            ::setenv("cli", PHONECHECK_CLI, 1) != 0) {
            ::_exit(126);
        }
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        // These pointers borrow from arguments, which stays alive until execv replaces the process
        // image.
        std::vector<char*> argv;
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(program, argv.data());
        ::_exit(127);
    }
    // Waiting comes before reading, so that the program has ended when its output files are read.
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    // A program ended by a signal gives -1; 126 means the set-up failed, 127 that execv did.
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = testsupport::ReadFileBytes(out);
    outcome.err = testsupport::ReadFileBytes(err);
    return outcome;
}

Outcome RunCli(const std::vector<std::string>& arguments, const std::string& workingFolder) {
    std::vector<std::string> argv = {PHONECHECK_CLI};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    return RunProgram(PHONECHECK_CLI, argv, workingFolder);
}

Outcome RunInBash(const std::string& commandLine, const std::string& folder) {
    // execv does not search PATH, hence the full path; bash itself expands $cli from the
    // environment RunProgram sets.
    return RunProgram("/bin/bash", {"bash", "-c", commandLine}, folder);
}

}  // namespace phonecheck
