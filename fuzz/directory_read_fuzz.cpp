// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to the whole Directory read: the bytes become a file (a memory file named by
// /proc/self/fd/N), which ReadDirectoryFile has the embedded spreadsheet application open through the
// automation layer. Any input must end in a Directory or in a phonecheck::Error with a message (an
// automation failure, a workbook that cannot be opened, a cell that cannot be judged). A Directory read
// must hold DirectoryCount entries, each a number of at most four decimal digits, sorted ascending.
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "common/errors.h"
#include "fuzz/fuzz_check.h"
#include "platform/spreadsheet/model/spreadsheet_session.h"
#include "readers/directory_file.h"

namespace {

using phonecheck::fuzz::Check;

constexpr std::uint16_t kLargestNumber = 9999;

int g_file = -1;
std::string g_path;

// Replaces the memory file's contents with the input.
void WriteInput(const std::uint8_t* data, std::size_t size) {
    Check(::ftruncate(g_file, 0) == 0, "the memory file can be emptied");
    std::size_t written = 0;
    while (written < size) {
        const ssize_t got = ::pwrite(g_file, data + written, size - written, static_cast<off_t>(written));
        Check(got > 0, "the memory file takes the input");
        written += static_cast<std::size_t>(got);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    g_file = ::memfd_create("Directory.xls", MFD_CLOEXEC);
    if (g_file < 0) {
        std::perror("memfd_create");
        std::exit(1);
    }
    g_path = "/proc/self/fd/" + std::to_string(g_file);
    // The apartment stays started and the application registered for the whole process.
    static const phonecheck::spreadsheet::SpreadsheetSession spreadsheetSession;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WriteInput(data, size);
    phonecheck::CheckState state;
    try {
        phonecheck::ReadDirectoryFile(g_path, phonecheck::StreamInputs::Refused, state);
    } catch (const phonecheck::Error& failure) {
        Check(failure.what()[0] != '\0', "every failure carries a message");
        return 0;
    }
    const std::vector<std::uint16_t>& directory = state.Directory;
    const auto count = static_cast<std::size_t>(state.DirectoryCount);
    Check(state.DirectoryCount >= 0 && directory.size() == count,
          "the Directory holds DirectoryCount entries");
    Check(std::is_sorted(directory.begin(), directory.end()), "the Directory is sorted ascending");
    Check(std::all_of(directory.begin(), directory.end(),
                      [](std::uint16_t number) { return number <= kLargestNumber; }),
          "every Directory entry is a number of at most four decimal digits");
    return 0;
}
