// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replacing a file through a temporary file and a rename, on Linux.

#include "common/file_replace.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <utility>

#include "common/errors.h"
#include "common/file_descriptor.h"
#include "common/file_replace_failures.h"

namespace phonecheck {
namespace {

// The file a name finally stands for: a symbolic link's target (all links resolved), else the name.
// Empty when the name is a link that leads nowhere.
std::string FinalTarget(const std::string& fileName) {
    struct stat status {};
    if (::lstat(fileName.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
        return fileName;
    }
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(fileName.c_str(), nullptr),
                                                               &std::free);
    return resolved ? std::string(resolved.get()) : std::string();
}

void WriteInPlace(const std::string& fileName, const std::string& path, std::string_view text) {
    // O_NONBLOCK: a pipe without a reader fails at once; writing itself then blocks as usual.
    FileDescriptor file(
        ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666));
    if (file.get() < 0) {
        throw CannotCreateFile(fileName);
    }
    const int flags = ::fcntl(file.get(), F_GETFL);
    if (flags >= 0) {
        ::fcntl(file.get(), F_SETFL, flags & ~O_NONBLOCK);
    }
    const bool written = WriteAll(file.get(), text);
    const int writeError = errno;
    if (!file.Close() || !written) {
        throw WriteFailed(fileName, written ? errno : writeError);
    }
}

// Creates a new, empty temporary file beside path with the given permission bits (subject to the umask
// when newFile). Gives its name and descriptor, or -1 with errno set.
int CreateTemporaryBeside(const std::string& path, mode_t mode, std::string& temporaryName) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName =
            folder + "." + base + ".saving-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);
        const int fd =
            ::open(temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// Writes text into the temporary file temporaryName beside path and renames it to path; on any failure
// the temporary file is removed and path is left as it was.
void WriteAndRename(FileDescriptor temporary, const std::string& temporaryName, const std::string& path,
                    const std::string& fileName, std::string_view text) {
    const bool written = WriteAll(temporary.get(), text) && ::fsync(temporary.get()) == 0;
    const int writeError = errno;
    if (!temporary.Close() || !written) {
        const int failure = written ? errno : writeError;
        ::unlink(temporaryName.c_str());
        throw WriteFailed(fileName, failure);
    }
    if (::rename(temporaryName.c_str(), path.c_str()) != 0) {
        const int failure = errno;
        ::unlink(temporaryName.c_str());
        throw CannotCreateFile(fileName, SystemReason(failure));
    }
}

// Makes a rename in path's folder durable; a failure here no longer endangers either file.
void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    FileDescriptor folderHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folderHandle.get() >= 0) {
        ::fsync(folderHandle.get());
    }
}

}  // namespace

void ReplaceFileWith(const std::string& fileName, std::string_view text) {
    CheckNameToCreate(fileName);
    const std::string path = FinalTarget(fileName);
    if (path.empty()) {
        // A link that leads nowhere: writing through it creates its target, as a plain open would.
        WriteInPlace(fileName, fileName, text);
        return;
    }

    struct stat status {};
    const bool exists = ::stat(path.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
        throw CannotCreateFile(fileName);
    }
    if (exists && !S_ISREG(status.st_mode)) {
        WriteInPlace(fileName, path, text);
        return;
    }
    if (exists) {
        // The file must itself be writable: replacing a read-only file through its folder is refused.
        FileDescriptor probe(::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
        if (probe.get() < 0) {
            throw CannotCreateFile(fileName);
        }
    }

    std::string temporaryName;
    FileDescriptor temporary(
        CreateTemporaryBeside(path, exists ? (status.st_mode & 07777) : 0666, temporaryName));
    if (temporary.get() < 0) {
        if (exists && (errno == EACCES || errno == EPERM || errno == EROFS)) {
            WriteInPlace(fileName, path, text);
            return;
        }
        throw CannotCreateFile(fileName);
    }
    if (exists) {
        // The umask must not narrow the permissions the file had.
        ::fchmod(temporary.get(), status.st_mode & 07777);
    }
    WriteAndRename(std::move(temporary), temporaryName, path, fileName, text);
    SyncFolderOf(path);
}

}  // namespace phonecheck
