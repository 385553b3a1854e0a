// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a file is, and open files by descriptor, on Linux.

#include <fcntl.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "common/platform.h"

namespace phonecheck {
namespace {

// Wraps the system calls by which files are examined, opened, read, written and closed through
// plain descriptors. Failed opens, reads and status calls come back as -1 or nothing with the
// reason in errno, so a caller must use errno before another call changes it. ReadSome advances
// through a stream, whereas ReadAtOffset can return to any place in a file.
FileKind KindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKind::Regular;
    }
    if (S_ISDIR(mode)) {
        return FileKind::Folder;
    }
    if (S_ISFIFO(mode)) {
        return FileKind::Pipe;
    }
    if (S_ISSOCK(mode)) {
        return FileKind::Socket;
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return FileKind::Device;
    }
    return FileKind::Other;
}

FileStatus StatusOf(const struct stat& status) {
    // Device and inode together identify the file whatever its name. A negative size becomes 0,
    // since the cast would make it a huge number.
    return FileStatus{KindOf(status.st_mode),
                      {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
                      status.st_size < 0 ? 0 : static_cast<std::uint64_t>(status.st_size),
                      static_cast<std::int64_t>(status.st_mtim.tv_sec),
                      static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

}  // namespace

std::optional<FileStatus> StatusOfPath(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return std::nullopt;
    }
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return StatusOf(status);
}

std::optional<FileStatus> StatusOfOpenFile(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return StatusOf(status);
}

bool IsAbsolutePath(std::string_view path) {
    return path.starts_with('/');
}

std::string AbsolutePathOf(const std::string& path) {
    std::error_code failure;
    const std::filesystem::path absolute = std::filesystem::absolute(path, failure);
    // Normalizing works on the text alone: "/a/b/../c" becomes "/a/c" even where b is a symbolic
    // link.
    return failure || path.empty() ? path : absolute.lexically_normal().string();
}

int OpenForReading(const std::string& path, bool waitForWriter) {
    if (path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return -1;
    }
    // O_NONBLOCK keeps the open itself from waiting on a FIFO; reading a regular file ignores it.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (waitForWriter ? 0 : O_NONBLOCK));
}

int CreateNewFile(const std::string& path) {
    // O_EXCL makes the open fail with EEXIST when the name is taken, even by a dangling link, so
    // no existing file is opened.
    return ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
}

int OpenForReadingAndWriting(const std::string& path) {
    return ::open(path.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
}

int DuplicateDescriptor(int descriptor) {
    // The copy is closed on its own but shares the original's read position and status flags,
    // O_NONBLOCK included.
    return ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
}

int CreateAnonymousFile() {
    // The name is only a label; the file has no path and goes away with its last descriptor or
    // mapping.
    return ::memfd_create("phonecheck-input", MFD_CLOEXEC);
}

bool CloseDescriptor(int descriptor) {
    return ::close(descriptor) == 0;
}

// Gives what one successful read delivers, which may be less than size; 0 means the end of the
// input. An interrupted read is tried again.
std::optional<std::size_t> ReadSome(int descriptor, char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            // Left non-blocking by whoever passed it (standard input): waited on, not changed.
            pollfd readable{descriptor, POLLIN, 0};
            ::poll(&readable, 1, -1);
        } else if (errno != EINTR) {
            return std::nullopt;
        }
    }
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

bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(descriptor, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        // One write may take only part of the text: if 4 of 10 bytes went out, the next turn
        // starts at the fifth.
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool IsTerminal(int descriptor) {
    return ::isatty(descriptor) == 1;
}

bool MakeFolder(const std::string& path) {
    // Only the owner gets access. Parent folders are not created, and a name already taken gives
    // false with EEXIST.
    return ::mkdir(path.c_str(), 0700) == 0;
}

}  // namespace phonecheck
