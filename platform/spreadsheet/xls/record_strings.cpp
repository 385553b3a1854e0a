// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/record_strings.h"

#include <utility>

#include "platform/spreadsheet/xls/biff_records.h"
#include "platform/spreadsheet/xls/continued_reader.h"

namespace phonecheck::spreadsheet::xls {

std::string RecordStrings::Read(std::vector<std::string_view> pieces, int countBytes,
                                const char* context) const {
    if (m_version == BiffVersion::Biff8) {
        ContinuedReader reader(std::move(pieces), context);
        return reader.UnicodeString(countBytes);
    }
    ByteReader reader(pieces.empty() ? std::string_view() : pieces.front(), context);
    const std::size_t count = countBytes == 1 ? reader.U8() : reader.U16();
    return m_codePage.ToUtf8(reader.Bytes(count));
}

}  // namespace phonecheck::spreadsheet::xls
