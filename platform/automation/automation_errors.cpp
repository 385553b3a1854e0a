// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/automation/automation_errors.h"

#include <cstdio>

namespace phonecheck::automation {
namespace {

// Builds the messages of automation exceptions. A code is named by its system text, or by its
// hexadecimal form when it has none; an object's own description takes precedence if trimming
// leaves anything of it.
std::string CodeText(HRESULT code) {
    std::string text = SystemMessageText(code);
    return text.empty() ? OleErrorText(code) : text;
}

}  // namespace

std::string TrimMessageTail(std::string text) {
    while (!text.empty()) {
        const auto last = static_cast<unsigned char>(text.back());
        // Compared as unsigned so that UTF-8 bytes from 0x80 up count as text, not as negative
        // control characters. "Failed. " loses its blank, then its full stop, and ends as
        // "Failed".
        if (last > ' ' && last != '.' && last != 0x7F) {
            break;
        }
        text.pop_back();
    }
    return text;
}

std::string OleErrorText(HRESULT code) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "OLE error %.8X", static_cast<unsigned>(code));
    return buffer;
}

OleSysError::OleSysError(HRESULT code) : Error(CodeText(code)), m_code(code) {}

OleException::OleException(const std::string& description, HRESULT code, std::string source,
                           std::string helpFile, std::uint32_t helpContext)
    : OleSysError(TrimMessageTail(description).empty() ? CodeText(code) : TrimMessageTail(description), code),
      m_source(std::move(source)),
      m_helpFile(std::move(helpFile)),
      m_helpContext(helpContext) {}

}  // namespace phonecheck::automation
