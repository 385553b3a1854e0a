// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// An open file descriptor that is closed when it goes out of scope.
#pragma once

#include "common/platform.h"

namespace phonecheck {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) {
            CloseDescriptor(m_fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    FileDescriptor& operator=(FileDescriptor&&) = delete;
    int get() const { return m_fd; }
    // Closes now and tells whether the close succeeded (a late write error shows here); the descriptor
    // is closed either way.
    bool Close() {
        const int fd = m_fd;
        m_fd = -1;
        return fd < 0 || CloseDescriptor(fd);
    }

  private:
    int m_fd;
};

}  // namespace phonecheck
