// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/file_open_failure.h"

#include <cerrno>

#include "common/platform.h"
#include "common/stream_inputs.h"

namespace phonecheck::spreadsheet {

// Words a failed open for the user. The plain wording answers at once; the explained one looks at
// the path again after the failure and falls back on the system's reason when nothing found there
// explains it, as for a regular file.
std::string OpenFailureDescription(const std::string& path, StreamInputs streams,
                                   const FileOpenError& failure, OpenFailureWording wording) {
    if (wording == OpenFailureWording::Plain) {
        return kCannotRead;
    }
    const std::string systemReason = std::string(kCannotRead) + " (" + failure.Reason() + ")";
    if (NamesStandardInput(path, streams)) {
        return systemReason;
    }
    const std::optional<FileStatus> status = StatusOfPath(path);
    // errno is read straight after StatusOfPath; a call put between the two could overwrite it.
    if (!status && (errno == ENOENT || errno == ENOTDIR)) {
        return "The file does not exist";
    }
    if (status && status->kind == FileKind::Folder) {
        return "The name is that of a folder, not of a file";
    }
    if (status && status->kind != FileKind::Regular) {
        // Where streams are accepted a pipe is a valid input, so only a device is named as the
        // wrong kind.
        if (streams == StreamInputs::Refused) {
            return "The name is that of a device or pipe, not of a file";
        }
        if (status->kind == FileKind::Device) {
            return "The name is that of a device, not of a file or a pipe";
        }
    }
    return systemReason;
}

std::string FileTooLargeDescription(const FileTooLargeError& failure) {
    return "The file is larger than " + SizeText(failure.MaxBytes());
}

}  // namespace phonecheck::spreadsheet
