// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/continued_reader.h"

#include <algorithm>
#include <utility>

#include "platform/spreadsheet/xls/utf16.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {
namespace {

// Reads numbers and strings from data split over several segments as if it were one run of bytes.
// The position, m_segment with m_offset, is shared by all reads; HasByte moves it past spent
// segments for U8 and Skip, and the wider numbers are built from U8. String characters need their
// own handling, since a segment that continues them starts with an options byte.
constexpr std::uint64_t kRunBytes = 4;

}  // namespace

ContinuedReader::ContinuedReader(std::vector<std::string_view> segments, const char* context)
    : m_segments(std::move(segments)), m_context(context) {}

void ContinuedReader::ThrowTooShort() const {
    ThrowDamaged(std::string(m_context) + " is too short");
}

bool ContinuedReader::HasByte() {
    // A loop, since segments may be empty; on true, m_offset is a valid index into the current
    // segment.
    while (m_segment < m_segments.size() && m_offset >= m_segments[m_segment].size()) {
        ++m_segment;
        m_offset = 0;
    }
    return m_segment < m_segments.size();
}

std::uint8_t ContinuedReader::U8() {
    if (!HasByte()) {
        ThrowTooShort();
    }
    return static_cast<std::uint8_t>(m_segments[m_segment][m_offset++]);
}

// A value's bytes may lie on both sides of a record's end, so they are gathered one at a time.
void ContinuedReader::Gather(char* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        bytes[i] = static_cast<char>(U8());
    }
}

std::uint16_t ContinuedReader::U16() {
    char bytes[2];
    // With 0x34 ending one segment and 0x12 opening the next, the result is 0x1234.
    Gather(bytes, sizeof bytes);
    return ReadU16LE(bytes);
}

std::uint32_t ContinuedReader::U32() {
    char bytes[4];
    Gather(bytes, sizeof bytes);
    return ReadU32LE(bytes);
}

void ContinuedReader::Skip(std::uint64_t count) {
    while (count > 0) {
        if (!HasByte()) {
            ThrowTooShort();
        }
        // At least 1 after HasByte, so every pass makes progress.
        const std::uint64_t available = m_segments[m_segment].size() - m_offset;
        const std::uint64_t step = std::min(count, available);
        m_offset += static_cast<std::size_t>(step);
        count -= step;
    }
}

std::string ContinuedReader::UnicodeString(int countBytes) {
    TextBytes text;
    AppendUnicodeString(countBytes, text);
    return std::string(text);
}

void ContinuedReader::AppendAnyUnicodeString(int countBytes, TextBytes& out) {
    const std::size_t count = countBytes == 1 ? U8() : U16();
    const std::uint8_t options = U8();
    // Both sizes stand before the characters, in this order, but the data they measure comes after
    // them.
    const std::uint64_t runs = (options & kRichText) != 0 ? U16() : 0;
    const std::uint64_t extended = (options & kExtended) != 0 ? U32() : 0;

    // Compressed characters go straight to out; 16-bit ones are gathered until the characters end or
    // turn compressed, so that a surrogate pair split between two records stays one character.
    m_units.clear();
    const auto flushUnits = [&] {
        if (!m_units.empty()) {
            AppendUtf16AsUtf8(m_units.data(), m_units.size(), out);
            m_units.clear();
        }
    };
    std::size_t done = 0;
    bool highByte = (options & kHighByte) != 0;
    while (done < count) {
        // HasByte would cross the boundary unnoticed here, and the options byte would be read as a
        // character.
        if (m_segment >= m_segments.size() || m_offset >= m_segments[m_segment].size()) {
            // The characters go on in the next CONTINUE record, which opens with its own options byte.
            ++m_segment;
            m_offset = 0;
            if (!HasByte()) {
                ThrowTooShort();
            }
            highByte = (U8() & kHighByte) != 0;
            continue;
        }
        const std::string_view segment = m_segments[m_segment];
        const std::size_t width = highByte ? 2 : 1;
        // Whole characters only: 5 bytes left at width 2 give 2 characters, then the odd byte
        // gives 0 and is refused.
        const std::size_t available = (segment.size() - m_offset) / width;
        if (available == 0) {
            ThrowDamaged(std::string(m_context) + " splits a character");
        }
        const std::size_t take = std::min(available, count - done);
        const char* bytes = segment.data() + m_offset;
        if (highByte) {
            const std::size_t first = m_units.size();
            m_units.resize(first + take);
            std::uint16_t* units = m_units.data() + first;
            for (std::size_t i = 0; i < take; ++i) {
                units[i] = ReadU16LE(bytes + 2 * i);
            }
        } else {
            // Earlier 16-bit characters must be written first to keep the text in order.
            flushUnits();
            AppendCompressedAsUtf8(bytes, take, out);
        }
        done += take;
        m_offset += take * width;
    }
    flushUnits();
    // Leaves the position just past the string, where the next read starts: 3 runs and 20 extended
    // bytes skip 32. The sum is 64-bit because the extended size alone can fill 32 bits.
    Skip(runs * kRunBytes + extended);
}

}  // namespace phonecheck::spreadsheet::xls
