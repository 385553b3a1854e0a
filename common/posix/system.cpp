// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The system's texts, the calendar, the environment and the room for files, on Linux.

#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#include "common/errors.h"
#include "common/platform.h"

namespace phonecheck {

std::string SystemReason(int errorNumber) {
    char buffer[256] = {};
    // The GNU strerror_r gives its text either in buffer or as a static string.
    return ::strerror_r(errorNumber, buffer, sizeof buffer);
}

int ErrnoOfSystemCode(int code) {
    return code;
}

std::optional<std::tm> CalendarTimeOf(std::int64_t secondsSince1970, bool local) {
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm broken{};
    if ((local ? ::localtime_r(&time, &broken) : ::gmtime_r(&time, &broken)) == nullptr) {
        return std::nullopt;
    }
    return broken;
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

std::optional<std::string> SystemDataFolder() {
    return std::nullopt;
}

std::optional<std::string> SystemConfigFolder() {
    return std::nullopt;
}

bool FileSystemIsFull(const std::string& folder) {
    struct statvfs space {};
    // root may write into the blocks kept back for it.
    return ::statvfs(folder.c_str(), &space) == 0 && (::geteuid() == 0 ? space.f_bfree : space.f_bavail) == 0;
}

std::optional<std::uint64_t> FileSizeLimit() {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(limit.rlim_cur);
}

}  // namespace phonecheck
