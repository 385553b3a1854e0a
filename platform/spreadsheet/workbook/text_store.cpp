// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/text_store.h"

#include <algorithm>

#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet {

// Appends texts to one buffer under a byte and a count limit; Finish records where each ends. The
// room left is compared before appending, so a text too large is never copied in.
std::uint32_t TextStore::Add(std::string_view text) {
    if (text.size() > m_maxBytes - m_bytes.size()) {
        ThrowWorkbookTextTooLarge(m_maxBytes);
    }
    m_bytes.append(text);
    return Finish();
}

void TextStore::ThrowBeyondLimits() const {
    // Finish calls this for either limit; bytes within bounds leave the count as the cause.
    if (m_bytes.size() > m_maxBytes) {
        ThrowWorkbookTextTooLarge(m_maxBytes);
    }
    ThrowTooLarge("it holds more than " + std::to_string(m_maxTexts) + " texts");
}

void TextStore::Reserve(std::size_t count, std::size_t bytes) {
    m_ends.reserve(m_ends.size() + std::min(count, m_maxTexts));
    m_bytes.reserve(m_bytes.size() + std::min<std::size_t>(bytes, m_maxBytes));
}

}  // namespace phonecheck::spreadsheet
