// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/biff_records.h"

#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {

void ByteReader::ThrowTooShort() const {
    ThrowDamaged(std::string(m_context) + " is too short");
}

BiffRecordReader::BiffRecordReader(std::string_view stream, std::size_t begin, std::size_t end)
    : m_stream(stream), m_position(begin), m_end(end < stream.size() ? end : stream.size()) {}

void BiffRecordReader::ThrowCutOff() {
    ThrowDamaged("a record is cut off");
}

std::vector<std::string_view> BiffRecordReader::TakeContinues(std::string_view first) {
    std::vector<std::string_view> pieces{first};
    while (PeekId() == record::kContinue) {
        pieces.push_back(Next().data);
    }
    return pieces;
}

}  // namespace phonecheck::spreadsheet::xls
