#include "platform/spreadsheet/xls/xls_loader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>

#include "platform/spreadsheet/xls/biff_decoder.h"
#include "platform/spreadsheet/xls/biff_version.h"
#include "platform/spreadsheet/xls/compound_file.h"
#include "platform/spreadsheet/xls/load_errors.h"

namespace phonecheck::spreadsheet {
namespace {

constexpr std::string_view kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

  private:
    int m_fd;
};

// Every byte of the regular file at path; only a plain file is read, so a path can never make the
// loader wait on a pipe or read endlessly from a device.
std::string ReadRegularFile(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        throw WorkbookLoadError(xls::kCannotRead);
    }
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat status {};
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
        throw WorkbookLoadError(xls::kCannotRead);
    }
    std::string bytes;
    if (status.st_size > 0) {
        bytes.reserve(static_cast<std::size_t>(status.st_size));
    }
    std::array<char, 64 * 1024> chunk{};
    for (;;) {
        const ssize_t got = ::read(file.get(), chunk.data(), chunk.size());
        if (got == 0) {
            break;
        }
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw WorkbookLoadError(xls::kCannotRead);
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return bytes;
}

}  // namespace

bool IsCompoundFile(std::string_view bytes) {
    return bytes.starts_with(kCompoundFileSignature);
}

Workbook LoadXlsBytes(std::string_view bytes) {
    if (!IsCompoundFile(bytes)) {
        if (xls::StartsWithOldBiffBof(bytes)) {
            throw WorkbookLoadError(xls::kOldBiff);
        }
        throw WorkbookLoadError(xls::kNotAWorkbook);
    }
    return xls::DecodeBiffStream(xls::ReadWorkbookStream(bytes));
}

Workbook LoadXlsFile(const std::string& path) {
    return LoadXlsBytes(ReadRegularFile(path));
}

}  // namespace phonecheck::spreadsheet
