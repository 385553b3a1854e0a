// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "common/errors.h"
#include "common/file_descriptor.h"

namespace phonecheck {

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

OpenedFile OpenRegularFile(const std::string& fileName, std::uint64_t maxBytes) {
    // A name with a NUL in it would silently open a different (shorter) name.
    if (fileName.find('\0') != std::string::npos) {
        throw FileOpenError(fileName, "The name holds a NUL character");
    }
    // O_NONBLOCK keeps the open itself from waiting on a FIFO; such a file is refused just below.
    OpenedFile file{FileDescriptor(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)),
                    0};
    if (file.descriptor.get() < 0) {
        throw FileOpenError(fileName, SystemReason(errno));
    }
    struct stat status {};
    if (::fstat(file.descriptor.get(), &status) != 0) {
        throw FileOpenError(fileName, SystemReason(errno));
    }
    if (S_ISDIR(status.st_mode)) {
        throw FileOpenError(fileName, SystemReason(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileOpenError(fileName, "Not a regular file (a device or a pipe)");
    }
    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        throw FileTooLargeError(fileName, maxBytes);
    }
    file.size = static_cast<std::uint64_t>(status.st_size);
    return file;
}

std::optional<std::size_t> ReadAtOffset(int descriptor, std::uint64_t offset, char* buffer,
                                        std::size_t size) {
    for (;;) {
        const ssize_t got = ::pread(descriptor, buffer, size, static_cast<off_t>(offset));
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            return std::nullopt;
        }
    }
}

std::string ReadOpenedFile(const OpenedFile& file, const std::string& fileName, std::uint64_t maxBytes) {
    // Read straight into the text, as large as the file was when it was opened; a file that has grown
    // since goes on in chunks, one that has shrunk ends early.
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
            return bytes;
        }
        filled += got;
    }
    char chunk[64 * 1024];
    for (;;) {
        const std::size_t got = readInto(chunk, sizeof chunk);
        if (got == 0) {
            return bytes;
        }
        if (bytes.size() + got > maxBytes) {
            throw FileTooLargeError(fileName, maxBytes);
        }
        bytes.append(chunk, got);
        filled += got;
    }
}

std::string ReadWholeFile(const std::string& fileName, std::uint64_t maxBytes) {
    return ReadOpenedFile(OpenRegularFile(fileName, maxBytes), fileName, maxBytes);
}

}  // namespace phonecheck
