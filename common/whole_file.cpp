// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/whole_file.h"

#include <algorithm>
#include <cerrno>

#include "common/errors.h"
#include "common/file_descriptor.h"
#include "common/file_replace.h"
#include "common/platform.h"
#include "common/stream_inputs.h"

namespace phonecheck {
namespace {

bool IsStream(const FileStatus& status) {
    return status.kind == FileKind::Pipe || status.kind == FileKind::Socket;
}

// Every byte of the stream at descriptor, read to its end into an anonymous file (in memory on Linux).
OpenedFile CopyStream(int descriptor, const std::string& fileName, std::uint64_t maxBytes) {
    OpenedFile copy{FileDescriptor(CreateAnonymousFile()), 0, std::nullopt, StreamInputs::Accepted};
    if (copy.descriptor.get() < 0) {
        throw FileOpenError(fileName, SystemReason(errno));
    }
    char chunk[64 * 1024];
    for (;;) {
        const std::optional<std::size_t> got = ReadSome(descriptor, chunk, sizeof chunk);
        if (!got) {
            throw FileOpenError(fileName, SystemReason(errno));
        }
        if (*got == 0) {
            return copy;
        }
        if (copy.size + *got > maxBytes) {
            throw FileTooLargeError(fileName, maxBytes);
        }
        if (!WriteAll(copy.descriptor.get(), std::string_view(chunk, *got))) {
            throw FileOpenError(fileName, SystemReason(errno));
        }
        copy.size += *got;
    }
}

// The file open at descriptor as a reader takes it: a regular file as it is, a stream copied where
// streams are accepted; anything else refused. A named pipe was opened without waiting for a writer, so
// it is opened again, now waiting as any reader of a pipe does, before it is read (reopen).
OpenedFile TakeOpenedFile(FileDescriptor descriptor, const std::string& fileName, StreamInputs streams,
                          std::uint64_t maxBytes, bool reopen) {
    const std::optional<FileStatus> found = StatusOfOpenFile(descriptor.get());
    if (!found) {
        throw FileOpenError(fileName, SystemReason(errno));
    }
    const FileStatus& status = *found;
    if (status.kind == FileKind::Folder) {
        throw FileOpenError(fileName, SystemReason(EISDIR));
    }
    const bool streamsAccepted = streams == StreamInputs::Accepted;
    if (streamsAccepted && IsStream(status)) {
        if (reopen && status.kind == FileKind::Pipe) {
            descriptor.Close();
            FileDescriptor waited(OpenForReading(fileName, true));
            if (waited.get() < 0) {
                throw FileOpenError(fileName, SystemReason(errno));
            }
            return TakeOpenedFile(std::move(waited), fileName, streams, maxBytes, false);
        }
        return CopyStream(descriptor.get(), fileName, maxBytes);
    }
    if (status.kind != FileKind::Regular) {
        throw FileOpenError(fileName, streamsAccepted ? "A device, not a file or a pipe"
                                                      : "Not a regular file (a device or a pipe)");
    }
    if (status.size > maxBytes) {
        throw FileTooLargeError(fileName, maxBytes);
    }
    return OpenedFile{std::move(descriptor), status.size, StateOfStatus(status), streams};
}

}  // namespace

std::string SizeText(std::uint64_t bytes) {
    if (bytes >= (std::uint64_t{1} << 30) && bytes % (std::uint64_t{1} << 30) == 0) {
        return std::to_string(bytes >> 30) + " GB";
    }
    if (bytes >= (std::uint64_t{1} << 20) && bytes % (std::uint64_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MB";
    }
    if (bytes >= 1024 && bytes % 1024 == 0) {
        return std::to_string(bytes >> 10) + " KB";
    }
    return std::to_string(bytes) + " bytes";
}

FileTooLargeError::FileTooLargeError(const std::string& fileName, std::uint64_t maxBytes)
    : Error("File too large: " + fileName + " (the limit is " + SizeText(maxBytes) + ")"),
      m_maxBytes(maxBytes) {}

OpenedFile OpenInputFile(const std::string& fileName, StreamInputs streams, std::uint64_t maxBytes) {
    if (NamesStandardInput(fileName, streams)) {
        FileDescriptor input(DuplicateDescriptor(kStandardInput));
        if (input.get() < 0) {
            throw FileOpenError(fileName, SystemReason(errno));
        }
        return TakeOpenedFile(std::move(input), fileName, streams, maxBytes, false);
    }
    // A name with a NUL in it would silently open a different (shorter) name.
    if (fileName.find('\0') != std::string::npos) {
        throw FileOpenError(fileName, "The name holds a NUL character");
    }
    // Not waiting for a FIFO's writer: a FIFO is refused, or opened again.
    FileDescriptor file(OpenForReading(fileName));
    if (file.get() < 0) {
        throw FileOpenError(fileName, SystemReason(errno));
    }
    return TakeOpenedFile(std::move(file), fileName, streams, maxBytes, true);
}

std::string ReadOpenedFile(const OpenedFile& file, const std::string& fileName, std::uint64_t maxBytes) {
    // Read straight into the text, as large as the file was when it was opened. A file that is shorter
    // or longer by now has changed, which the comparison at the end tells; what it holds beyond is read
    // on in chunks all the same, for a file whose size says nothing (one of /proc).
    const auto checkUnchanged = [&] {
        if (file.state) {
            CheckReadUnchanged(*file.state, file.descriptor.get(), fileName, file.streams);
        }
    };
    std::string bytes(static_cast<std::size_t>(std::min(file.size, maxBytes)), '\0');
    std::size_t filled = 0;
    const auto readInto = [&](char* into, std::size_t room) {
        const std::optional<std::size_t> got = ReadAtOffset(file.descriptor.get(), filled, into, room);
        if (!got) {
            throw FileOpenError(fileName, SystemReason(errno));
        }
        return *got;
    };
    while (filled < bytes.size()) {
        const std::size_t got = readInto(bytes.data() + filled, bytes.size() - filled);
        if (got == 0) {
            bytes.resize(filled);
            checkUnchanged();
            return bytes;
        }
        filled += got;
    }
    char chunk[64 * 1024];
    for (;;) {
        const std::size_t got = readInto(chunk, sizeof chunk);
        if (got == 0) {
            checkUnchanged();
            return bytes;
        }
        if (bytes.size() + got > maxBytes) {
            // Grown past the limit since it was opened: that is a change before it is a size.
            checkUnchanged();
            throw FileTooLargeError(fileName, maxBytes);
        }
        bytes.append(chunk, got);
        filled += got;
    }
}

std::string ReadWholeFile(const std::string& fileName, StreamInputs streams, std::uint64_t maxBytes) {
    return ReadOpenedFile(OpenInputFile(fileName, streams, maxBytes), fileName, maxBytes);
}

}  // namespace phonecheck
