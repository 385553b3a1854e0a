// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Near misses of the Directory: column-B cells that do not count, though they may hold a telephone number
// in another form: the number without its leading zeros (815 for 0815: a spreadsheet drops them in a
// number cell), a longer run of digits ending in its four ("+49 30 1234-0815"), or its four digits with
// words or signs around them ("1040 ext", "1040 (fax)", "Ext 1040"). The reader keeps them
// while it reads column B, so that a check can tell the user when a number it lists as illegal stands in
// the Directory in such a form. Nothing here changes which cells count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace phonecheck {

enum class NearMissForm : std::uint8_t {
    LeadingZerosDropped,  // one to three digits: the number without its leading zeros
    LongerRun,            // more than four digits, four of them the number's: the last four, or a run of
                          // exactly four decimal digits among other characters
};

struct NearMiss {
    std::uint16_t number = 0;  // the number the cell may mean, 1 to 9999
    NearMissForm form = NearMissForm::LeadingZerosDropped;
    std::size_t digits = 0;  // how many digits the cell holds (hexadecimal letters included, as counted)
    bool operator==(const NearMiss&) const = default;
};

// The near misses of a cell whose text does not count, into found (emptied first), each number once, in
// ascending order. Judged by the hexadecimal digits of the text as the reader counts them: one to three
// digits, all decimal, give that number (LeadingZerosDropped); more than four give the number of their
// last four when those are decimal, and the number of every run of exactly four decimal digits that
// other characters bound (LongerRun): "1040 ext" gives 1040 (its "e" makes the fifth digit), "1040 /
// 1041" both 1040 and 1041, "+49 30 1234-0815" 815 and 1234. Nothing for four digits (the cell counts),
// for a number 0, or for other texts. Time linear in the text; found grows only for a cell that has one.
void NearMissesOfText(std::string_view text, std::vector<NearMiss>& found);

// The near miss of a whole number cell: a magnitude of 1 to 999 is itself, one above 9999 gives its last
// four digits; nothing otherwise.
std::optional<NearMiss> NearMissOfWholeNumber(std::int64_t whole);

struct NearMissCell {
    std::int32_t row = 0;  // of column B, from 1
    NearMiss nearMiss;
    bool numberCell = false;  // a number cell; otherwise a text (or another value turned into text)
    std::string held;         // the cell's value as text: "815", "+49 30 1234-0815" (a long one cut, see
                              // kHeldTextBytes)
};

// How much of a cell's text a near miss keeps: a longer text is cut there (at a character's start) and
// ends in "...", so that a huge cell never fills a warning.
inline constexpr std::size_t kHeldTextBytes = 64;

// The near misses of one reading of column B, in row order. For each number the first kKeptPerNumber
// cells are kept and the rest only counted (the first ten cells of any set of numbers are among those
// kept), their texts side by side in one buffer, so that a column of a million odd cells costs little.
class NearMissCells {
  public:
    static constexpr std::size_t kKeptPerNumber = 10;

    void Clear();
    // Notes a cell of row that may mean nearMiss.number; held() gives what it holds (something a
    // std::string_view can be made of) and is called only when the cell is kept.
    template <typename HeldText>
    void Note(std::int32_t row, const NearMiss& nearMiss, bool numberCell, HeldText held) {
        if (Count(nearMiss.number) < kKeptPerNumber) {
            Keep(row, nearMiss, numberCell, held());
        }
        CountOne(nearMiss.number);
    }

    // The cells whose number listed[number] marks, in row order: at most limit of them in cells, and how
    // many there are in all.
    struct Listed {
        std::vector<NearMissCell> cells;
        std::size_t total = 0;
    };
    Listed Of(const std::vector<bool>& listed, std::size_t limit) const;

  private:
    // A kept cell in 16 bytes; its text runs in m_texts from textStart to the next cell's start.
    struct KeptCell {
        std::int32_t row = 0;
        std::uint16_t number = 0;
        NearMissForm form = NearMissForm::LeadingZerosDropped;
        bool numberCell = false;
        std::uint32_t digits = 0;
        std::uint32_t textStart = 0;
    };

    std::size_t Count(std::uint16_t number) const { return number < m_counts.size() ? m_counts[number] : 0; }
    void CountOne(std::uint16_t number);
    void Keep(std::int32_t row, const NearMiss& nearMiss, bool numberCell, std::string_view held);

    std::vector<KeptCell> m_cells;
    std::string m_texts;
    std::vector<std::uint32_t> m_counts;  // by number; grown on the first near miss of a reading
};

}  // namespace phonecheck
