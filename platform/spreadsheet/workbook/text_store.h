// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The texts of a workbook's cells, held once for the whole workbook: the cells name their text by an
// index (workbook.h), so a text shared by many cells (a shared string table, a repeated cell) is stored
// once and every cell stays the same small size.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/large_block.h"

namespace phonecheck::spreadsheet {

// The bytes of a store's texts: megabytes for a large workbook, so in a large block (large_block.h).
using TextBytes = std::basic_string<char, std::char_traits<char>, LargeBlockAllocator<char>>;

// UTF-8 texts one after another in one buffer, each named by the index it got when it was added. At most
// kMaxTextBytes bytes and kMaxTexts texts in all (a text takes 4 bytes besides its own, so that millions
// of empty texts are bounded too).
class TextStore {
  public:
    static constexpr std::uint64_t kMaxTextBytes = 256u * 1024 * 1024;
    static constexpr std::size_t kMaxTexts = 16'777'216;

    // maxBytes (whole MiB) and maxTexts, lower than the defaults, are for tests.
    explicit TextStore(std::uint64_t maxBytes = kMaxTextBytes, std::size_t maxTexts = kMaxTexts)
        : m_maxBytes(maxBytes), m_maxTexts(maxTexts) {}

    // Adds a text and gives its index. Throws "The workbook is too large to load: it holds more than
    // 256 MiB of text" past maxBytes, "... more than 16777216 texts" past maxTexts.
    std::uint32_t Add(std::string_view text);

    // For a reader that decodes a text straight into the store: appends to Building() and then calls
    // Finish(), which gives the index of the text built and fails as Add does.
    TextBytes& Building() { return m_bytes; }
    std::uint32_t Finish() {
        if (m_bytes.size() > m_maxBytes || m_ends.size() >= m_maxTexts) [[unlikely]] {
            ThrowBeyondLimits();
        }
        m_ends.push_back(static_cast<std::uint32_t>(m_bytes.size()));
        return static_cast<std::uint32_t>(m_ends.size() - 1);
    }

    std::string_view Text(std::uint32_t index) const {
        const std::uint32_t begin = index == 0 ? 0 : m_ends[index - 1];
        return std::string_view(m_bytes.data() + begin, m_ends[index] - begin);
    }
    std::size_t size() const { return m_ends.size(); }
    // The most bytes of text the store holds.
    std::uint64_t MaxBytes() const { return m_maxBytes; }
    // Room for count more texts of bytes more bytes in all, so that a reader that knows them ahead need
    // not grow the store step by step.
    void Reserve(std::size_t count, std::size_t bytes);

  private:
    [[noreturn]] void ThrowBeyondLimits() const;

    std::uint64_t m_maxBytes;
    std::size_t m_maxTexts;
    TextBytes m_bytes;
    // Where each text ends in m_bytes. Reserved whole when a reader knows its count (a shared string
    // table), so in a large block of its own from 256 KiB on (65,536 texts): one fault, not one a page.
    std::vector<std::uint32_t, LargeBlockAllocator<std::uint32_t, 256 * 1024>> m_ends;
};

}  // namespace phonecheck::spreadsheet
