#include "platform/spreadsheet/xls/biff_records.h"

#include <bit>
#include <cstring>

#include "platform/spreadsheet/xls/load_errors.h"

namespace phonecheck::spreadsheet::xls {

void ByteReader::Need(std::size_t count) const {
    if (count > remaining()) {
        ThrowDamaged(std::string(m_context) + " is too short");
    }
}

std::uint8_t ByteReader::U8() {
    Need(1);
    return static_cast<std::uint8_t>(m_data[m_position++]);
}

std::uint16_t ByteReader::U16() {
    const std::uint16_t low = U8();
    const std::uint16_t high = U8();
    return static_cast<std::uint16_t>(low | (high << 8));
}

std::uint32_t ByteReader::U32() {
    const std::uint32_t low = U16();
    const std::uint32_t high = U16();
    return low | (high << 16);
}

double ByteReader::F64() {
    const std::uint64_t low = U32();
    const std::uint64_t high = U32();
    return std::bit_cast<double>(low | (high << 32));
}

std::string_view ByteReader::Bytes(std::size_t count) {
    Need(count);
    const std::string_view bytes = m_data.substr(m_position, count);
    m_position += count;
    return bytes;
}

void ByteReader::Skip(std::size_t count) {
    Need(count);
    m_position += count;
}

BiffRecordReader::BiffRecordReader(std::string_view stream, std::size_t begin, std::size_t end)
    : m_stream(stream), m_position(begin), m_end(end < stream.size() ? end : stream.size()) {}

std::uint16_t BiffRecordReader::PeekId() const {
    if (AtEnd() || m_end - m_position < 2) {
        return 0;
    }
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(m_stream[m_position]) |
                                      (static_cast<std::uint8_t>(m_stream[m_position + 1]) << 8));
}

BiffRecord BiffRecordReader::Next() {
    if (AtEnd() || m_end - m_position < 4) {
        ThrowDamaged("a record is cut off");
    }
    ByteReader header(m_stream.substr(m_position, 4), "a record header");
    BiffRecord record;
    record.offset = m_position;
    record.id = header.U16();
    const std::size_t length = header.U16();
    if (length > m_end - m_position - 4) {
        ThrowDamaged("a record is cut off");
    }
    record.data = m_stream.substr(m_position + 4, length);
    m_position += 4 + length;
    return record;
}

std::vector<std::string_view> BiffRecordReader::TakeContinues(std::string_view first) {
    std::vector<std::string_view> pieces{first};
    while (PeekId() == record::kContinue) {
        pieces.push_back(Next().data);
    }
    return pieces;
}

}  // namespace phonecheck::spreadsheet::xls
