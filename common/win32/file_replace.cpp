// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Replacing a file on Windows: the text goes to a temporary file beside the target, is flushed to the
// disk, and then takes the target's place in one move that is itself written through.

#include "common/file_replace.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <string>

#include "common/errors.h"
#include "common/file_replace_failures.h"
#include "common/platform.h"
#include "common/win32/windows_calls.h"

namespace phonecheck {
namespace {

using win32::SetErrnoFromLastError;

// The attributes a replaced file keeps from the file it replaces.
constexpr DWORD kKeptAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_ARCHIVE |
                                  FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;

// Writes text whole to handle; false with errno set when writing fails.
bool WriteAllTo(HANDLE handle, std::string_view text) {
    while (!text.empty()) {
        DWORD written = 0;
        const DWORD size = static_cast<DWORD>(std::min<std::size_t>(text.size(), 1u << 30));
        if (!::WriteFile(handle, text.data(), size, &written, nullptr)) {
            SetErrnoFromLastError();
            return false;
        }
        if (written == 0) {
            errno = ENOSPC;
            return false;
        }
        text.remove_prefix(written);
    }
    return true;
}

// A device, or a file the folder takes no new file beside: opened and written in place.
void WriteInPlace(const std::string& fileName, const std::wstring& path, std::string_view text) {
    const HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        const DWORD attributes = ::GetFileAttributesW(path.c_str());
        if (errno == EACCES && attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
            errno = EISDIR;
        }
        throw CannotCreateFile(fileName);
    }
    const bool disk = ::GetFileType(file) == FILE_TYPE_DISK;
    bool written = !disk || ::SetEndOfFile(file);
    if (!written) {
        SetErrnoFromLastError();
    }
    written = written && WriteAllTo(file, text);
    if (written && disk && !::FlushFileBuffers(file)) {
        SetErrnoFromLastError();
        written = false;
    }
    const int writeError = errno;
    ::CloseHandle(file);
    if (!written) {
        throw WriteFailed(fileName, writeError);
    }
}

std::wstring FolderOf(const std::wstring& path) {
    const std::size_t slash = path.find_last_of(L"/\\");
    if (slash != std::wstring::npos) {
        return path.substr(0, slash + 1);
    }
    // "C:name" lies in the current folder of drive C.
    return path.size() >= 2 && path[1] == L':' ? path.substr(0, 2) : std::wstring();
}

// Creates a new temporary file beside path; INVALID_HANDLE_VALUE with errno set when it cannot.
HANDLE CreateTemporaryBeside(const std::wstring& path, std::wstring& temporaryName) {
    const std::wstring folder = FolderOf(path);
    const std::wstring base = path.substr(folder.size());
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporaryName = folder + L"." + base + L".saving-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                        std::to_wstring(++counter);
        const HANDLE file = ::CreateFileW(temporaryName.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                          FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            return file;
        }
        SetErrnoFromLastError();
        if (errno != EEXIST) {
            return INVALID_HANDLE_VALUE;
        }
    }
    errno = EEXIST;
    return INVALID_HANDLE_VALUE;
}

}  // namespace

void ReplaceFileWith(const std::string& fileName, std::string_view text) {
    CheckNameToCreate(fileName);
    const std::optional<std::wstring> path = win32::WidePathOf(fileName);
    if (!path) {
        throw CannotCreateFile(fileName, "The name is not UTF-8");
    }
    const std::optional<FileStatus> status = StatusOfPath(fileName);
    if (!status && errno != ENOENT) {
        throw CannotCreateFile(fileName);
    }
    if (status && status->kind != FileKind::Regular) {
        WriteInPlace(fileName, *path, text);
        return;
    }
    DWORD keptAttributes = 0;
    if (status) {
        // The file must itself be writable: a read-only file is not replaced through its folder.
        const HANDLE probe = ::CreateFileW(path->c_str(), GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                           OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (probe == INVALID_HANDLE_VALUE) {
            SetErrnoFromLastError();
            throw CannotCreateFile(fileName);
        }
        ::CloseHandle(probe);
        const DWORD attributes = ::GetFileAttributesW(path->c_str());
        keptAttributes = attributes == INVALID_FILE_ATTRIBUTES ? 0 : attributes & kKeptAttributes;
    }

    std::wstring temporaryName;
    const HANDLE temporary = CreateTemporaryBeside(*path, temporaryName);
    if (temporary == INVALID_HANDLE_VALUE) {
        if (status && errno == EACCES) {
            WriteInPlace(fileName, *path, text);
            return;
        }
        throw CannotCreateFile(fileName);
    }
    bool written = WriteAllTo(temporary, text);
    if (written && !::FlushFileBuffers(temporary)) {
        SetErrnoFromLastError();
        written = false;
    }
    const int writeError = errno;
    ::CloseHandle(temporary);
    if (!written) {
        ::DeleteFileW(temporaryName.c_str());
        throw WriteFailed(fileName, writeError);
    }
    if (keptAttributes != 0) {
        ::SetFileAttributesW(temporaryName.c_str(), keptAttributes);
    }
    if (!::MoveFileExW(temporaryName.c_str(), path->c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        SetErrnoFromLastError();
        const int failure = errno;
        ::DeleteFileW(temporaryName.c_str());
        throw CannotCreateFile(fileName, SystemReason(failure));
    }
}

}  // namespace phonecheck
