// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/win32/windows_calls.h"

#include <fcntl.h>
#include <io.h>

#include <cerrno>

#include "common/utf16_text.h"

namespace phonecheck::win32 {

// Names and errors cross here between the portable code and Windows. A UTF-8 name becomes UTF-16,
// refused with EINVAL when it holds a NUL, at which the system would cut it short, or is not valid
// UTF-8. After a failed system call SetErrnoFromLastError passes the last error through ErrnoOf
// into errno, and must run before another call replaces it. HandleOf and DescriptorOwning go
// between descriptors and handles.
std::optional<std::wstring> WidePathOf(const std::string& path) {
    if (path.find('\0') != std::string::npos) {
        errno = EINVAL;
        return std::nullopt;
    }
    const std::optional<std::u16string> utf16 = Utf16OfUtf8(path);
    if (!utf16) {
        errno = EINVAL;
        return std::nullopt;
    }
    return std::wstring(utf16->begin(), utf16->end());
}

int ErrnoOf(DWORD windowsError) {
    switch (windowsError) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
        case ERROR_BAD_NETPATH:
        case ERROR_BAD_NET_NAME:
        case ERROR_BAD_PATHNAME:
            return ENOENT;
        // A file another program holds without sharing is reported like one the user may not open.
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_NETWORK_ACCESS_DENIED:
        case ERROR_CURRENT_DIRECTORY:
            return EACCES;
        case ERROR_FILE_EXISTS:
        case ERROR_ALREADY_EXISTS:
            return EEXIST;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
        case 1295:  // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack
            return ENOSPC;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return ENOMEM;
        case ERROR_TOO_MANY_OPEN_FILES:
            return EMFILE;
        case ERROR_BROKEN_PIPE:
        case ERROR_NO_DATA:
            return EPIPE;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_FILENAME_EXCED_RANGE:
            return ENAMETOOLONG;
        case ERROR_INVALID_NAME:
        case ERROR_INVALID_PARAMETER:
            return EINVAL;
        case ERROR_INVALID_HANDLE:
            return EBADF;
        default:
            // The mask keeps the result between 0x10000 and 0x1FFFF, so it is positive and above
            // the errno values used here; code 50 gives 65586.
            return kWindowsErrorBase + static_cast<int>(windowsError & 0xFFFF);
    }
}

void SetErrnoFromLastError() {
    errno = ErrnoOf(::GetLastError());
}

// The handle is only lent: the descriptor still owns it, so the caller must not close it.
HANDLE HandleOf(int descriptor) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(descriptor));
}

int DescriptorOwning(HANDLE handle, int flags) {
    // From here on closing the descriptor closes the handle too.
    const int descriptor = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (descriptor < 0) {
        ::CloseHandle(handle);
        // Set after CloseHandle, so that the caller finds this reason.
        errno = EMFILE;
    }
    return descriptor;
}

}  // namespace phonecheck::win32
