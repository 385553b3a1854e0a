// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The system's texts, the calendar, the environment and the room for files, on Windows.

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

#include "common/errors.h"
#include "common/platform.h"
#include "common/utf16_text.h"
#include "common/win32/windows_calls.h"

namespace phonecheck {
namespace {

// Questions to the system are answered here in the program's own terms: UTF-8 strings, errno
// values and optionals that are empty when there is no answer. Names go out through WidePathOf and
// texts come back through Utf8OfWide. SystemReason undoes the numbering of ErrnoOf, so a Windows
// code carried in errno still finds its message. The data and settings folders are environment
// values that pass IsAbsolutePath.
std::string Utf8OfWide(const wchar_t* wide, std::size_t length) {
    return Utf8OfUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(wide), length));
}

}  // namespace

std::string SystemReason(int errorNumber) {
    if (errorNumber < win32::kWindowsErrorBase) {
        return std::strerror(errorNumber);
    }
    // For example 65586 is 0x10000 + 50, so the text of Windows error 50 is asked for.
    const DWORD code = static_cast<DWORD>(errorNumber - win32::kWindowsErrorBase);
    wchar_t* text = nullptr;
    // With ALLOCATE_BUFFER the system stores the address of a buffer of its own in text, hence the
    // cast, and LocalFree must release it. IGNORE_INSERTS leaves placeholders such as %1 as they
    // are, since no arguments are passed for them.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    if (length == 0 || text == nullptr) {
        return "Windows error " + std::to_string(code);
    }
    std::string reason = Utf8OfWide(text, length);
    ::LocalFree(text);
    // The system ends its texts with a full stop and a line break; the tool's reasons end bare.
    while (!reason.empty() &&
           (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' ' || reason.back() == '.')) {
        reason.pop_back();
    }
    return reason;
}

int ErrnoOfSystemCode(int code) {
    // 0 means no error and must stay 0; ErrnoOf would turn it into kWindowsErrorBase.
    return code == 0 ? 0 : win32::ErrnoOf(static_cast<DWORD>(code));
}

std::optional<std::tm> CalendarTimeOf(std::int64_t secondsSince1970, bool local) {
    const __time64_t time = secondsSince1970;
    std::tm broken{};
    // Both calls return nonzero for a time they cannot express, which gives an empty result.
    if ((local ? ::_localtime64_s(&broken, &time) : ::_gmtime64_s(&broken, &time)) != 0) {
        return std::nullopt;
    }
    return broken;
}

std::optional<std::string> EnvironmentValue(const char* name) {
    const std::optional<std::wstring> wideName = win32::WidePathOf(name);
    const wchar_t* value = wideName ? ::_wgetenv(wideName->c_str()) : nullptr;
    if (value == nullptr) {
        return std::nullopt;
    }
    return Utf8OfWide(value, std::wcslen(value));
}

std::optional<std::string> SystemDataFolder() {
    std::optional<std::string> folder = EnvironmentValue("LOCALAPPDATA");
    return folder && IsAbsolutePath(*folder) ? folder : std::nullopt;
}

std::optional<std::string> SystemConfigFolder() {
    std::optional<std::string> folder = EnvironmentValue("APPDATA");
    return folder && IsAbsolutePath(*folder) ? folder : std::nullopt;
}

bool FileSystemIsFull(const std::string& folder) {
    const std::optional<std::wstring> wide = win32::WidePathOf(folder);
    ULARGE_INTEGER available{};
    // The first figure is what this user may still write, so a used-up quota counts as full. A
    // failed query counts as not full.
    return wide && ::GetDiskFreeSpaceExW(wide->c_str(), &available, nullptr, nullptr) &&
           available.QuadPart == 0;
}

std::optional<std::uint64_t> FileSizeLimit() {
    return std::nullopt;
}

}  // namespace phonecheck
