#include "run/result_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/errors.h"

namespace phonecheck {
namespace {

std::string LowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}

}  // namespace

void SortResultLines(std::vector<std::string>& lines) {
    std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) {
        const int order = std::strcoll(LowerAscii(a).c_str(), LowerAscii(b).c_str());
        return order != 0 ? order < 0 : a < b;
    });
}

std::string ResultFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

void WriteResultFile(const std::string& fileName, const std::string& text) {
    if (fileName.find('\0') != std::string::npos) {
        throw Error("Cannot create file " + fileName);
    }
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) {
        throw Error("Cannot create file " + fileName);
    }
    std::size_t written = 0;
    bool failed = false;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            failed = true;
            break;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::close(fd) != 0) {
        failed = true;
    }
    if (failed) {
        throw Error("Stream write error");
    }
}

}  // namespace phonecheck
