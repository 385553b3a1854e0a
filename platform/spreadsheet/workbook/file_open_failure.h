// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A workbook file that cannot be opened or taken in, worded for the user, for the entries that load a
// workbook from a path (LoadWorkbookFile, LoadXlsFile). Both turn the failures of opening the file into
// WorkbookLoadError here, so that every description of such a file comes from one place.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "common/errors.h"
#include "common/whole_file.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet {

// How much a description says of a file that cannot be opened.
enum class OpenFailureWording : std::uint8_t {
    Plain,      // "The file cannot be read", whatever the reason
    Explained,  // what the name stands for instead of a file ("The file does not exist", "The name is that
                // of a folder, not of a file", ...), or "The file cannot be read (<the system's reason>)"
};

// The description of the file at path that could not be opened with streams accepted or not; failure is
// what opening it reported, with the system's reason.
std::string OpenFailureDescription(const std::string& path, StreamInputs streams,
                                   const FileOpenError& failure, OpenFailureWording wording);

// "The file is larger than <limit>", for a file past the largest a loader takes.
std::string FileTooLargeDescription(const FileTooLargeError& failure);

// Runs load (a callable that opens the file at path, with streams accepted or not, and loads it) and
// gives what it gives. Throws WorkbookLoadError with OpenFailureDescription(path, streams, ..., wording)
// when load throws FileOpenError, and with FileTooLargeDescription when it throws FileTooLargeError; any
// other failure leaves as it is.
template <class Load>
decltype(auto) LoadingFile(const std::string& path, StreamInputs streams, OpenFailureWording wording,
                           Load&& load) {
    try {
        return std::forward<Load>(load)();
    } catch (const FileOpenError& failure) {
        throw WorkbookLoadError(OpenFailureDescription(path, streams, failure, wording));
    } catch (const FileTooLargeError& failure) {
        throw WorkbookLoadError(FileTooLargeDescription(failure));
    }
}

}  // namespace phonecheck::spreadsheet
