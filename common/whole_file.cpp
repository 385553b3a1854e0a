#include "common/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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

std::string ReadWholeFile(const std::string& fileName, std::uint64_t maxBytes) {
    // A name with a NUL in it would silently open a different (shorter) name.
    if (fileName.find('\0') != std::string::npos) {
        throw FileOpenError(fileName);
    }
    // O_NONBLOCK keeps the open itself from waiting on a FIFO; such a file is refused just below.
    const FileDescriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        throw FileOpenError(fileName);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw FileOpenError(fileName);
    }

    if (static_cast<std::uint64_t>(status.st_size) > maxBytes) {
        throw FileTooLargeError(fileName, maxBytes);
    }
    std::string bytes;
    if (status.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk, sizeof chunk);
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw FileOpenError(fileName);
        }
        if (bytes.size() + static_cast<std::uint64_t>(got) > maxBytes) {
            throw FileTooLargeError(fileName, maxBytes);
        }
        bytes.append(chunk, static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace phonecheck
