// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a file is, and open files by descriptor, on Windows: the system's handles behind the C runtime's
// descriptors, every file opened in binary mode and shared with other programs as Linux shares it.

#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <vector>

#include "common/platform.h"
#include "common/utf16_text.h"
#include "common/win32/windows_calls.h"

namespace phonecheck {
namespace {

using win32::DescriptorOwning;
using win32::HandleOf;
using win32::SetErrnoFromLastError;
using win32::WidePathOf;

// Files here are opened by UTF-8 path, which WidePathOf turns into UTF-16 before CreateFileW sees
// it. The handle that comes back is wrapped in a C runtime descriptor by DescriptorOwning, and
// later calls take that descriptor, using either the runtime's own functions or the handle
// HandleOf finds behind it. Status by path and status by descriptor meet in StatusOfHandle, so
// both give the same identity for one disk file. Failures show in the return value with the reason
// in errno, which is why errno is saved around cleanup calls.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Seconds and nanoseconds since 1970 of a FILETIME (100 ns since 1601).
void SetModified(FileStatus& status, const FILETIME& time) {
    constexpr std::int64_t kTicksFrom1601To1970 = 116444736000000000;
    // The high half is widened before the shift, since a DWORD has only 32 bits to shift in.
    const std::int64_t ticks =
        static_cast<std::int64_t>((static_cast<std::uint64_t>(time.dwHighDateTime) << 32) |
                                  time.dwLowDateTime) -
        kTicksFrom1601To1970;
    // Division rounds towards zero, so a time before 1970 leaves a negative remainder that is then
    // borrowed from the seconds: -1 tick gives 0 s and -100 ns, which becomes -1 s and 999,999,900
    // ns.
    status.modifiedSeconds = ticks / 10'000'000;
    status.modifiedNanoseconds = ticks % 10'000'000 * 100;
    if (status.modifiedNanoseconds < 0) {
        status.modifiedNanoseconds += 1'000'000'000;
        --status.modifiedSeconds;
    }
}

// A pipe or a device has no identity the system keeps: each is given one of its own, equal to no other,
// so that two of them never count as one file.
FileIdentity IdentityOfNoFile() {
    // Atomic, so that threads asking at once still get different numbers. The all-ones first part
    // cannot match a disk file, whose volume serial number has only 32 bits. Asking twice about
    // one pipe also gives two identities.
    static std::atomic<std::uint64_t> counter{0};
    return FileIdentity{~std::uint64_t{0}, ++counter};
}

// The handle stays open and remains the caller's to close.
std::optional<FileStatus> StatusOfHandle(HANDLE handle) {
    if (handle == INVALID_HANDLE_VALUE) {
        errno = EBADF;
        return std::nullopt;
    }
    FileStatus status;
    ::SetLastError(NO_ERROR);
    switch (::GetFileType(handle)) {
        case FILE_TYPE_CHAR:
            status.kind = FileKind::Device;
            status.identity = IdentityOfNoFile();
            return status;
        case FILE_TYPE_PIPE:
            status.kind = FileKind::Pipe;
            status.identity = IdentityOfNoFile();
            return status;
        case FILE_TYPE_DISK:
            break;
        default:
            // GetFileType gives the same answer for a failed call and for a type it does not know;
            // only the last error tells them apart, which is why it is cleared before the call.
            if (::GetLastError() != NO_ERROR) {
                SetErrnoFromLastError();
                return std::nullopt;
            }
            // The kind keeps the value a new FileStatus starts with.
            status.identity = IdentityOfNoFile();
            return status;
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!::GetFileInformationByHandle(handle, &information)) {
        SetErrnoFromLastError();
        return std::nullopt;
    }
    status.kind =
        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? FileKind::Folder : FileKind::Regular;
    // The volume's serial number and the file's index on it together name the file, so two paths
    // to one file (hard links, say) compare equal.
    status.identity = FileIdentity{
        information.dwVolumeSerialNumber,
        (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow};
    status.size =
        status.kind == FileKind::Regular
            ? (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow
            : 0;
    SetModified(status, information.ftLastWriteTime);
    return status;
}

// Opens path with access; a folder is opened too (backup semantics), to be told apart by its status.
HANDLE OpenHandle(const std::wstring& path, DWORD access, DWORD disposition) {
    return ::CreateFileW(path.c_str(), access, kShareAll, nullptr, disposition, FILE_FLAG_BACKUP_SEMANTICS,
                         nullptr);
}

// False also when the attributes cannot be read. Leaves errno alone, which
// OpenForReadingAndWriting relies on.
bool IsFolder(const std::wstring& path) {
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// The descriptor of a handle just opened, or -1 with errno set.
int DescriptorOfOpened(HANDLE handle, int flags) {
    // Must follow the opening call directly, as another system call could overwrite the last
    // error.
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return -1;
    }
    return DescriptorOwning(handle, flags);
}

}  // namespace

// "C:\x" and "\\server\share" are absolute. "C:x" and "\x" are not: they depend on the current
// folder of the drive or on the current drive.
bool IsAbsolutePath(std::string_view path) {
    const bool drive = path.size() >= 3 &&
                       ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z')) &&
                       path[1] == ':' && IsFolderSeparator(path[2]);
    const bool share = path.size() >= 2 && IsFolderSeparator(path[0]) && IsFolderSeparator(path[1]);
    return drive || share;
}

// Gives path back unchanged when it is empty, cannot be turned into UTF-16 or is refused by the
// system, so a caller sees no error from here.
std::string AbsolutePathOf(const std::string& path) {
    const std::optional<std::wstring> wide = path.empty() ? std::nullopt : WidePathOf(path);
    if (!wide) {
        return path;
    }
    std::vector<wchar_t> full(MAX_PATH);
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(wide->c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) {
            return path;
        }
        // On success the length excludes the closing NUL; when the buffer is too small it is the
        // size needed, NUL included. A path of 300 characters first returns 301 against a buffer
        // of 260, the buffer grows to 302, and the next call returns 300. It is a loop because the
        // current folder may change between two calls.
        if (length < full.size()) {
            return Utf8OfUtf16(std::u16string_view(reinterpret_cast<const char16_t*>(full.data()), length));
        }
        full.resize(length + 1);
    }
}

std::optional<FileStatus> StatusOfPath(const std::string& path) {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) {
        return std::nullopt;
    }
    // Asking for the attributes alone lets a file be described even when its content may not be
    // read.
    const HANDLE handle = OpenHandle(*wide, FILE_READ_ATTRIBUTES, OPEN_EXISTING);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        return std::nullopt;
    }
    std::optional<FileStatus> status = StatusOfHandle(handle);
    // The reason StatusOfHandle left in errno is carried over the closing of the handle.
    const int failure = errno;
    ::CloseHandle(handle);
    errno = failure;
    return status;
}

// A descriptor with no handle behind it ends as EBADF in StatusOfHandle.
std::optional<FileStatus> StatusOfOpenFile(int descriptor) {
    return StatusOfHandle(HandleOf(descriptor));
}

// Opening a folder can succeed here, because OpenHandle uses backup semantics; StatusOfOpenFile on
// the result tells it from a file.
int OpenForReading(const std::string& path, bool /*waitForWriter*/) {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) {
        return -1;
    }
    return DescriptorOfOpened(OpenHandle(*wide, GENERIC_READ, OPEN_EXISTING), _O_RDONLY);
}

// CREATE_NEW makes the test for an existing file and the creation one step: of two programs
// creating the same name, one gets the file and the other EEXIST.
int CreateNewFile(const std::string& path) {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) {
        return -1;
    }
    return DescriptorOfOpened(::CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                            CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr),
                              _O_RDWR);
}

int OpenForReadingAndWriting(const std::string& path) {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) {
        return -1;
    }
    const int descriptor =
        DescriptorOfOpened(::CreateFileW(wide->c_str(), GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr,
                                         OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr),
                           _O_RDWR);
    // Without backup semantics a folder is refused with the same "access denied" as a protected
    // file, so the attributes are asked to tell the two apart. errno is read only after a failure,
    // as a success leaves an older value in it.
    if (descriptor < 0 && errno == EACCES && IsFolder(*wide)) {
        errno = EISDIR;
    }
    return descriptor;
}

// Both descriptors share one file position, and each must be closed on its own.
int DuplicateDescriptor(int descriptor) {
    const int duplicate = ::_dup(descriptor);
    if (duplicate >= 0) {
        ::_setmode(duplicate, _O_BINARY);
    }
    return duplicate;
}

int CreateAnonymousFile() {
    wchar_t folder[MAX_PATH + 1];
    wchar_t name[MAX_PATH + 1];
    const DWORD folderLength = ::GetTempPathW(MAX_PATH + 1, folder);
    // GetTempFileNameW, given 0 as the number, picks an unused name and creates an empty file
    // under it. That is why the file is opened below with TRUNCATE_EXISTING and not created.
    if (folderLength == 0 || folderLength > MAX_PATH || ::GetTempFileNameW(folder, L"phc", 0, name) == 0) {
        SetErrnoFromLastError();
        return -1;
    }
    // Deleted by the system when the last handle to it closes; kept in memory as long as memory allows.
    const HANDLE handle =
        ::CreateFileW(name, GENERIC_READ | GENERIC_WRITE, kShareAll, nullptr, TRUNCATE_EXISTING,
                      FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        SetErrnoFromLastError();
        // Delete-on-close never took hold, so the empty file must be removed by hand, without
        // losing the reason for the failure.
        const int failure = errno;
        ::DeleteFileW(name);
        errno = failure;
        return -1;
    }
    return DescriptorOwning(handle, _O_RDWR);
}

bool CloseDescriptor(int descriptor) {
    return ::_close(descriptor) == 0;
}

// May give fewer bytes than asked for; 0 means the end of the file. The size is capped because
// _read returns its count as an int.
std::optional<std::size_t> ReadSome(int descriptor, char* buffer, std::size_t size) {
    const int got = ::_read(descriptor, buffer, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
    if (got < 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

std::optional<std::size_t> ReadAtOffset(int descriptor, std::uint64_t offset, char* buffer,
                                        std::size_t size) {
    const HANDLE handle = HandleOf(descriptor);
    // The offset travels in two 32-bit halves: 0x100000010 becomes OffsetHigh 1 and Offset 0x10.
    // The read starts there whatever the descriptor's current position is.
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(offset);
    at.OffsetHigh = static_cast<DWORD>(offset >> 32);
    DWORD got = 0;
    if (!::ReadFile(handle, buffer, static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30)), &got, &at)) {
        // With an explicit offset, reading at or past the end is reported as a failure, which is
        // turned into the usual count of 0.
        if (::GetLastError() == ERROR_HANDLE_EOF) {
            return 0;
        }
        SetErrnoFromLastError();
        return std::nullopt;
    }
    return static_cast<std::size_t>(got);
}

// On failure a first part of text may already have been written. Empty text succeeds without a
// write.
bool WriteAll(int descriptor, std::string_view text) {
    while (!text.empty()) {
        const int written = ::_write(descriptor, text.data(),
                                     static_cast<unsigned>(std::min<std::size_t>(text.size(), 1u << 30)));
        if (written <= 0) {
            // A write that takes nothing sets no errno of its own, and going round again could
            // loop forever.
            if (written == 0) {
                errno = ENOSPC;
            }
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool IsTerminal(int descriptor) {
    // A console counts when it takes a terminal's escape sequences (Windows 10 on, once asked to).
    DWORD mode = 0;
    // GetConsoleMode fails for files and pipes, which therefore count as no terminal.
    return ::GetConsoleMode(HandleOf(descriptor), &mode) != 0 &&
           (mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
}

// Makes one level only: a missing parent gives ENOENT, and a folder that is already there gives
// EEXIST.
bool MakeFolder(const std::string& path) {
    const std::optional<std::wstring> wide = WidePathOf(path);
    if (!wide) {
        return false;
    }
    if (!::CreateDirectoryW(wide->c_str(), nullptr)) {
        SetErrnoFromLastError();
        return false;
    }
    return true;
}

}  // namespace phonecheck
