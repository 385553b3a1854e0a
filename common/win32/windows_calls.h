// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the Windows sources of platform.h share: names turned into UTF-16 for the system's calls, the
// system's error codes turned into errno values, and the handle behind a C runtime descriptor.
#pragma once

#include <windows.h>

#include <optional>
#include <string>

namespace phonecheck::win32 {

// errno values from here up carry a Windows error code that has no errno of its own (kWindowsErrorBase
// plus the code); SystemReason gives the system's text for them.
inline constexpr int kWindowsErrorBase = 0x10000;

// path as the system's calls take it; nothing, with errno EINVAL, for a name with a NUL in it.
std::optional<std::wstring> WidePathOf(const std::string& path);

// The errno value of a Windows error code (ERROR_FILE_NOT_FOUND gives ENOENT, ...).
int ErrnoOf(DWORD windowsError);

// Sets errno from GetLastError().
void SetErrnoFromLastError();

// The handle behind descriptor, or INVALID_HANDLE_VALUE.
HANDLE HandleOf(int descriptor);

// A C runtime descriptor (binary mode) that owns handle; -1 (and the handle closed) when none is left.
int DescriptorOwning(HANDLE handle, int flags);

}  // namespace phonecheck::win32
