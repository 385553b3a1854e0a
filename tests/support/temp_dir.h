// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A scratch folder for one test, removed with everything in it when the test ends.
#pragma once

#include <string>
#include <string_view>

namespace phonecheck::testsupport {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::string& Path() const { return m_path; }
    // The full path of name inside the folder (nothing is created).
    std::string PathOf(const std::string& name) const;
    // Writes bytes to name inside the folder, byte for byte, and gives its full path.
    std::string Write(const std::string& name, std::string_view bytes) const;

  private:
    std::string m_path;
};

// The whole content of the file at path, byte for byte; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

}  // namespace phonecheck::testsupport
