// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/biff_records.h"

#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {

// Builds the damage messages for records of a wrong length and holds the out-of-line parts of the
// record walk, while the checks that run for each record stay inline in the header and call in
// here only to throw.
std::string WithArticle(std::string_view name) {
    const bool vowelSound = name.starts_with('E') || name.starts_with('I') || name == "RK" || name == "XF" ||
                            name == "HCENTER" || name == "MMS" || name == "SCL";
    return (vowelSound ? "an " : "a ") + std::string(name);
}

void ThrowWrongLength(const BiffRecord& record, const char* name, const std::string& rule) {
    ThrowDamaged("the " + std::string(name) + " record at offset " + std::to_string(record.offset) +
                 " of the workbook stream has " + std::to_string(record.data.size()) +
                 (record.data.size() == 1 ? " byte; " : " bytes; ") + rule);
}

void ThrowExactLength(const BiffRecord& record, std::size_t length, const char* name) {
    ThrowWrongLength(record, name, WithArticle(name) + " record has " + std::to_string(length));
}

void ByteReader::ThrowTooShort() const {
    ThrowDamaged(std::string(m_context) + " is too short");
}

// An end past the stream is cut to its size, because PeekId and Next check only m_end before they
// read through raw pointers.
BiffRecordReader::BiffRecordReader(std::string_view stream, std::size_t begin, std::size_t end)
    : m_stream(stream), m_position(begin), m_end(end < stream.size() ? end : stream.size()) {}

void BiffRecordReader::ThrowCutOff() {
    ThrowDamaged("a record is cut off");
}

std::vector<std::string_view> BiffRecordReader::TakeContinues(std::string_view first) {
    std::vector<std::string_view> pieces{first};
    // The record that first came from must already be taken by Next. PeekId gives 0 at the end,
    // which stops the loop. The pieces stay separate views into the stream, not joined.
    while (PeekId() == record::kContinue) {
        pieces.push_back(Next().data);
    }
    return pieces;
}

}  // namespace phonecheck::spreadsheet::xls
