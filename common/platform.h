// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Everything the tool asks of the operating system, behind one header: what a file is, opening, reading
// and writing files by descriptor, replacing a file safely (file_replace.h), large blocks of memory, the
// system's error texts, the calendar, the user's folders, SHA-256, and how paths are spelled. The rest of the
// code calls only this layer; each system has its own sources of it, chosen by CMake: common/posix/ for
// Linux, common/win32/ for Windows. Names are UTF-8 everywhere; the Windows sources turn them into the
// system's UTF-16 at the call.
#pragma once

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "common/file_identity.h"

namespace phonecheck {

// ---- Paths

// The characters that separate folders in a path: '/' on every system, '\' too on Windows.
#ifdef _WIN32
inline constexpr std::string_view kFolderSeparators = "/\\";
#else
inline constexpr std::string_view kFolderSeparators = "/";
#endif

inline bool IsFolderSeparator(char c) {
    return kFolderSeparators.find(c) != std::string_view::npos;
}

// How the help and messages name the user's data and settings folders where no XDG variable names them
// (xdg_dirs.h), with the separator of the system's own paths: string literals, to be joined with others.
#ifdef _WIN32
#define PHONECHECK_DATA_HOME_TEXT "%LOCALAPPDATA%"
#define PHONECHECK_CONFIG_HOME_TEXT "%APPDATA%"
#define PHONECHECK_SEPARATOR_TEXT "\\"
#else
#define PHONECHECK_DATA_HOME_TEXT "~/.local/share"
#define PHONECHECK_CONFIG_HOME_TEXT "~/.config"
#define PHONECHECK_SEPARATOR_TEXT "/"
#endif

// Whether a pipe can have a name, as <(command) gives one on Linux; Windows' named pipes are no files.
#ifdef _WIN32
inline constexpr bool kNamedPipes = false;
#else
inline constexpr bool kNamedPipes = true;
#endif

// Whether path is absolute: "/data" on Linux; "C:\data", "C:/data" and "\\server\share" on Windows.
bool IsAbsolutePath(std::string_view path);

// path made absolute against the current folder, "." and ".." resolved by their spelling (links are not
// followed); path itself when that cannot be done.
std::string AbsolutePathOf(const std::string& path);

// ---- What a file is

enum class FileKind { Regular, Folder, Pipe, Socket, Device, Other };

struct FileStatus {
    FileKind kind = FileKind::Other;
    FileIdentity identity;  // the same for every name of one file, and for the file opened
    std::uint64_t size = 0;
    std::int64_t modifiedSeconds = 0;  // since 1970-01-01 00:00 UTC
    std::int64_t modifiedNanoseconds = 0;
};

// What path names now, links followed; nothing when no file has that name or it cannot be looked at
// (errno says why). A name with a NUL in it names nothing.
std::optional<FileStatus> StatusOfPath(const std::string& path);

// What the open file descriptor stands for; nothing when the system cannot tell (errno says why).
std::optional<FileStatus> StatusOfOpenFile(int descriptor);

// ---- Open files, by descriptor (on Windows the C runtime's, always in binary mode)

inline constexpr int kStandardInput = 0;
inline constexpr int kStandardOutput = 1;
inline constexpr int kStandardError = 2;

// Opens path for reading, or gives -1 (errno says why; EISDIR for a folder where the system cannot open
// one). Where waitForWriter is false, a named pipe is opened without waiting for its writer. A name
// with a NUL in it fails with EINVAL.
int OpenForReading(const std::string& path, bool waitForWriter = false);

// Creates path as a new, empty file for reading and writing (permission bits 0644 less the umask where
// the system has them), or gives -1 (EEXIST when something has that name).
int CreateNewFile(const std::string& path);

// Opens the existing path for reading and writing without waiting on a pipe, or gives -1.
int OpenForReadingAndWriting(const std::string& path);

// A new descriptor for the same open file (closed on exec), or -1.
int DuplicateDescriptor(int descriptor);

// A new file with no name, for reading and writing, gone when its last descriptor closes; or -1.
int CreateAnonymousFile();

// Closes descriptor; false when the close failed (a late write error shows here).
bool CloseDescriptor(int descriptor);

// Reads at most size bytes from where descriptor stands, going on after a signal and waiting on a
// descriptor that its owner left non-blocking: the count read (0 only at the end), or nothing when
// reading fails (errno says why).
std::optional<std::size_t> ReadSome(int descriptor, char* buffer, std::size_t size);

// Reads at most size bytes at offset, leaving where the descriptor stands unchanged on Linux: the count
// read (0 only at the end of the file), or nothing when reading fails (errno says why).
std::optional<std::size_t> ReadAtOffset(int descriptor, std::uint64_t offset, char* buffer, std::size_t size);

// Writes text whole to descriptor, going on after a signal or a short write. False when writing fails
// (errno says why).
bool WriteAll(int descriptor, std::string_view text);

// Whether descriptor is a terminal: on Windows a console that takes a terminal's escape sequences.
bool IsTerminal(int descriptor);

// Makes the folder path (0700 where the system has permission bits); false when it cannot (errno says
// why, EEXIST when something has that name).
bool MakeFolder(const std::string& path);

// ---- Room for files

// Whether the file system that holds folder has no block left for this user; false when it cannot tell.
bool FileSystemIsFull(const std::string& folder);

// The size no file this process writes may pass, when the system sets one.
std::optional<std::uint64_t> FileSizeLimit();

// ---- Memory

// A block of bytes bytes mapped on its own, every page of it made now; nullptr when there is no memory.
void* MapPopulatedBlock(std::size_t bytes);
// A block of bytes bytes (a multiple of alignment), on Linux starting on a multiple of alignment with the
// system asked to back it with pages of that size (Windows grants such pages to no plain user, and its
// blocks start where it places them); nullptr when there is no memory.
void* MapAlignedBlock(std::size_t bytes, std::size_t alignment);
// Gives back a block of either, with the bytes it was asked for.
void UnmapBlock(void* block, std::size_t bytes) noexcept;

// ---- Texts of the system

// SystemReason (errors.h), the system's text for an errno value, is this layer's too.

// The errno value of an error code the system gave a library (SQLite's sqlite3_system_errno): the code
// itself on Linux, where it is an errno; on Windows the errno of GetLastError's code.
int ErrnoOfSystemCode(int code);

// errno of a disk quota used up; Windows has none (a quota used up reads as a full disk, ENOSPC).
#ifdef EDQUOT
inline constexpr int kQuotaExceeded = EDQUOT;
#else
inline constexpr int kQuotaExceeded = -1;
#endif

// secondsSince1970 broken down in local time or in UTC; nothing when it cannot be.
std::optional<std::tm> CalendarTimeOf(std::int64_t secondsSince1970, bool local);

// The value of the environment variable name, as UTF-8; nothing when it is not set.
std::optional<std::string> EnvironmentValue(const char* name);

// The system's own folder for a user's data, or for a user's settings, where it has one: Windows'
// %LOCALAPPDATA% and %APPDATA%. Nothing on Linux, where the XDG rules name them (xdg_dirs.h).
std::optional<std::string> SystemDataFolder();
std::optional<std::string> SystemConfigFolder();

// ---- SHA-256, of bytes given in pieces (nettle on Linux, the system's CNG on Windows)

class Sha256 {
  public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(const void* bytes, std::size_t count);
    // The digest of everything added; once.
    std::array<std::uint8_t, 32> Finish();

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace phonecheck
