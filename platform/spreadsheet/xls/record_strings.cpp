// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/record_strings.h"

#include <utility>

#include "platform/spreadsheet/xls/biff_records.h"
#include "platform/spreadsheet/xls/continued_reader.h"

namespace phonecheck::spreadsheet::xls {

std::string RecordStrings::Read(std::vector<std::string_view> pieces, int countBytes, const char* context,
                                bool* filled) const {
    if (m_version == BiffVersion::Biff8) {
        ContinuedReader reader(std::move(pieces), context);
        std::string text = reader.UnicodeString(countBytes);
        if (filled != nullptr) {
            *filled = reader.AtEnd();
        }
        return text;
    }
    // BIFF5 text is taken from the first piece alone. With no pieces an empty view stands in,
    // because front() on an empty vector is undefined.
    ByteReader reader(pieces.empty() ? std::string_view() : pieces.front(), context);
    const std::size_t count = countBytes == 1 ? reader.U8() : reader.U16();
    std::string text = m_codePage.ToUtf8(reader.Bytes(count));
    // A second piece makes this false even if it is empty, since nothing here reads beyond the
    // first. With a one-byte count of 3 and 4 bytes after it, one byte remains: false too.
    if (filled != nullptr) {
        *filled = reader.Remaining() == 0 && pieces.size() <= 1;
    }
    return text;
}

}  // namespace phonecheck::spreadsheet::xls
