// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/temp_dir.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace phonecheck::testsupport {

// Makes a uniquely named folder under TMPDIR, or under /tmp when that is unset or empty, and
// deletes it on destruction. The path is fixed at construction, and PathOf and Write build on it.
TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/phonecheck-test-XXXXXX";
    // mkdtemp replaces the six X characters in place, so it needs a writable, null-terminated
    // copy; pattern stays intact for the error message.
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (::mkdtemp(buffer.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder from " + pattern);
    }
    m_path = buffer.data();
}

TempDir::~TempDir() {
    // Errors go into this code because a destructor must not throw, least of all while a failed
    // test unwinds.
    std::error_code ignored;
    // Give back permissions a test took away, so everything can be removed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(
             m_path, std::filesystem::directory_options::skip_permission_denied, ignored)) {
        // Adds the owner's rights to those already there and removes none.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
    }
    std::filesystem::remove_all(m_path, ignored);
}

std::string TempDir::PathOf(const std::string& name) const {
    return m_path + "/" + name;
}

// Replaces an existing file of that name. Folders within name must already exist, or opening fails
// and this throws.
std::string TempDir::Write(const std::string& name, std::string_view bytes) const {
    const std::string fullPath = PathOf(name);
    std::ofstream out(fullPath, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + fullPath);
    }
    return fullPath;
}

std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace phonecheck::testsupport
