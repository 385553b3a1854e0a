// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/file_change.h"

#include "common/stream_inputs.h"

namespace phonecheck {
namespace {

// Tells whether a file stayed the same between two looks at it. A FileState is taken from an open
// descriptor or from a path, and only for a regular file; ChangeBetween compares an earlier one
// with a later one and words the first difference, which ThrowIfChanged turns into a
// FileChangedError for both public checks.
void ThrowIfChanged(const FileState& before, const std::optional<FileState>& after,
                    const std::string& fileName) {
    if (const std::optional<std::string> change = ChangeBetween(before, after)) {
        throw FileChangedError(fileName, *change);
    }
}

}  // namespace

FileChangedError::FileChangedError(const std::string& fileName, const std::string& change)
    : Error(fileName + " changed while it was read; run the check again", fileName + ": " + change) {}

std::optional<FileState> StateOfStatus(const FileStatus& status) {
    if (status.kind != FileKind::Regular) {
        return std::nullopt;
    }
    return FileState{status.identity, status.size, status.modifiedSeconds, status.modifiedNanoseconds};
}

std::optional<FileState> StateOfDescriptor(int descriptor) {
    const std::optional<FileStatus> status = StatusOfOpenFile(descriptor);
    return status ? StateOfStatus(*status) : std::nullopt;
}

std::optional<FileState> StateOfPath(const std::string& path, StreamInputs streams) {
    // Standard input has no file name to look up, so it gives no state, as an empty path does.
    if (path.empty() || NamesStandardInput(path, streams)) {
        return std::nullopt;
    }
    const std::optional<FileStatus> status = StatusOfPath(path);
    return status ? StateOfStatus(*status) : std::nullopt;
}

std::optional<std::string> ChangeBetween(const FileState& before, const std::optional<FileState>& after) {
    if (!after) {
        return "it was deleted or renamed";
    }
    // Judged before size, so a replacement of another length is reported as a replacement and not
    // as a change of size.
    if (after->identity != before.identity) {
        return "another file took its name (it was replaced)";
    }
    if (after->size != before.size) {
        return "its size changed from " + std::to_string(before.size) + " to " + std::to_string(after->size) +
               " bytes";
    }
    // Reached only with the same identity and size, so this is what notices a rewrite of equal
    // length.
    if (after->modifiedSeconds != before.modifiedSeconds ||
        after->modifiedNanoseconds != before.modifiedNanoseconds) {
        return "its modification time changed";
    }
    return std::nullopt;
}

void CheckReadUnchanged(const FileState& before, int descriptor, const std::string& fileName,
                        StreamInputs streams) {
    // The open file tells a change of its content; the name, whether another file took it meanwhile.
    ThrowIfChanged(before, StateOfDescriptor(descriptor), fileName);
    // A file renamed over this name leaves the open one as it was, so the name needs its own look.
    // Standard input is left out because StateOfPath gives nothing for it, which would read as a
    // deletion.
    if (!NamesStandardInput(fileName, streams)) {
        ThrowIfChanged(before, StateOfPath(fileName, streams), fileName);
    }
}

// With streams refused, a file really named "-" is looked up like any other.
void CheckPathUnchanged(const FileState& before, const std::string& fileName) {
    // A file with a state before was named by path, whatever streams are accepted.
    ThrowIfChanged(before, StateOfPath(fileName, StreamInputs::Refused), fileName);
}

}  // namespace phonecheck
