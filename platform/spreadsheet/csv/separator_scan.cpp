// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/csv/separator_scan.h"

namespace phonecheck::spreadsheet::csv {

bool SeparatorScan::Feed(std::string_view text) {
    for (const char c : text) {
        if (m_quotePending) {
            // A quote inside a quoted field: doubled, it stands for one; otherwise it closed the field.
            m_quotePending = false;
            if (c == '"') {
                m_previous = c;
                continue;
            }
            m_quoted = false;
        }
        if (m_quoted) {
            m_quotePending = c == '"';
        } else if (c == '"' && (m_atStart || IsSeparator(m_previous))) {
            m_quoted = true;
        } else if (c == '\r' || c == '\n') {
            return true;
        } else {
            for (std::size_t i = 0; i < kSeparators.size(); ++i) {
                m_counts[i] += c == kSeparators[i] ? 1 : 0;
            }
        }
        m_previous = c;
        m_atStart = false;
    }
    return false;
}

char SeparatorScan::Separator() const {
    std::size_t best = 0;
    for (std::size_t i = 1; i < kSeparators.size(); ++i) {
        if (m_counts[i] > m_counts[best]) {
            best = i;
        }
    }
    return kSeparators[best];
}

}  // namespace phonecheck::spreadsheet::csv
