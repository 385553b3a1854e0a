// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include <sys/stat.h>

#include <cerrno>

#include "common/platform_files.h"

namespace phonecheck {
namespace {

// Reports what a file is, whether named by a path or already open, by turning the result of stat
// or fstat into a FileStatus: kind, device and inode, size and modification time. A failed call
// gives nothing and leaves the reason in errno. StatusOfPath follows symbolic links, so a link is
// reported as its target.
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
    return FileStatus{KindOf(status.st_mode),
                      {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)},
                      status.st_size < 0 ? 0 : static_cast<std::uint64_t>(status.st_size),
                      static_cast<std::int64_t>(status.st_mtim.tv_sec),
                      static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

}  // namespace

std::optional<FileStatus> StatusOfPath(const std::string& path) {
    // c_str() ends at the first NUL, so without this check a name "a", NUL, "b" would report on
    // the file "a".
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

}  // namespace phonecheck
