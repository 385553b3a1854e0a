// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/directory_near_misses.h"

#include <algorithm>
#include <array>

#include "readers/text_fields.h"

namespace phonecheck {

namespace {

constexpr std::size_t kNumbers = 10000;  // four decimal digits

bool IsDecimalDigit(char c) {
    return c >= '0' && c <= '9';
}

// Which bytes are hexadecimal digits, looked up rather than compared: every text of a column of odd
// cells passes through NearMissesOfText.
constexpr std::array<bool, 256> kHexDigitBytes = [] {
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] = IsHexDigit(static_cast<char>(c));
    }
    return table;
}();

}  // namespace

void NearMissesOfText(std::string_view text, std::vector<NearMiss>& found) {
    found.clear();
    // The hexadecimal digits as the reader counts them, the last four of them, and the runs of exactly
    // four decimal digits, whose numbers wait in found until the count of digits is known.
    std::size_t digits = 0;
    bool allDecimal = true;
    char lastFour[4] = {};
    std::size_t run = 0;  // decimal digits in a row up to here
    unsigned runNumber = 0;
    const auto endRun = [&] {
        if (run == 4 && runNumber != 0) {
            found.push_back(NearMiss{static_cast<std::uint16_t>(runNumber), NearMissForm::LongerRun, 0});
        }
        run = 0;
        runNumber = 0;
    };
    for (const char c : text) {
        if (IsDecimalDigit(c)) {
            ++run;
            runNumber = run <= 4 ? runNumber * 10 + static_cast<unsigned>(c - '0') : runNumber;
        } else {
            endRun();
        }
        if (!kHexDigitBytes[static_cast<unsigned char>(c)]) {
            continue;
        }
        allDecimal = allDecimal && IsDecimalDigit(c);
        lastFour[digits % 4] = c;
        ++digits;
    }
    endRun();
    if (digits <= 4) {
        // Four digits count, so a run of four among them is none; fewer hold none.
        found.clear();
        if (digits == 4 || !allDecimal) {
            return;
        }
        unsigned number = 0;
        for (std::size_t i = 0; i < digits; ++i) {
            number = number * 10 + static_cast<unsigned>(lastFour[i] - '0');
        }
        if (number != 0) {
            found.push_back(
                NearMiss{static_cast<std::uint16_t>(number), NearMissForm::LeadingZerosDropped, digits});
        }
        return;
    }
    bool lastFourDecimal = true;
    unsigned number = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        const char c = lastFour[(digits + i) % 4];
        lastFourDecimal = lastFourDecimal && IsDecimalDigit(c);
        number = number * 10 + static_cast<unsigned>(c - '0');
    }
    if (lastFourDecimal && number != 0) {
        found.push_back(NearMiss{static_cast<std::uint16_t>(number), NearMissForm::LongerRun, 0});
    }
    for (NearMiss& nearMiss : found) {
        nearMiss.digits = digits;
    }
    if (found.size() > 1) {
        std::sort(found.begin(), found.end(),
                  [](const NearMiss& a, const NearMiss& b) { return a.number < b.number; });
        found.erase(std::unique(found.begin(), found.end()), found.end());
    }
}

std::optional<NearMiss> NearMissOfWholeNumber(std::int64_t whole) {
    // The magnitude as an unsigned number, so that the smallest 64-bit number has one too.
    const std::uint64_t magnitude =
        whole < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
    std::size_t digits = 1;
    for (std::uint64_t rest = magnitude / 10; rest != 0; rest /= 10) {
        ++digits;
    }
    if (magnitude >= 1 && magnitude <= 999) {
        return NearMiss{static_cast<std::uint16_t>(magnitude), NearMissForm::LeadingZerosDropped, digits};
    }
    if (magnitude > 9999 && magnitude % kNumbers != 0) {
        return NearMiss{static_cast<std::uint16_t>(magnitude % kNumbers), NearMissForm::LongerRun, digits};
    }
    return std::nullopt;
}

void NearMissCells::Clear() {
    m_cells.clear();
    m_texts.clear();
    m_counts.clear();
}

void NearMissCells::Keep(std::int32_t row, const NearMiss& nearMiss, bool numberCell, std::string_view held) {
    if (m_cells.empty()) {
        // Room for as many cells as may be kept: pages are only made as they are written, and growing
        // step by step would make every page again at each step.
        m_cells.reserve(kKeptPerNumber * kNumbers);
        m_texts.reserve(kKeptPerNumber * kNumbers * 16);  // a full telephone number each
    }
    m_cells.push_back(KeptCell{row, nearMiss.number, nearMiss.form, numberCell,
                               static_cast<std::uint32_t>(nearMiss.digits),
                               static_cast<std::uint32_t>(m_texts.size())});
    if (held.size() <= kHeldTextBytes) {
        m_texts.append(held);
        return;
    }
    // Cut before a UTF-8 continuation byte would split a character.
    std::size_t cut = kHeldTextBytes - 3;
    while (cut > 0 && (static_cast<unsigned char>(held[cut]) & 0xC0) == 0x80) {
        --cut;
    }
    m_texts.append(held.substr(0, cut));
    m_texts.append("...");
}

void NearMissCells::CountOne(std::uint16_t number) {
    if (m_counts.empty()) {
        m_counts.assign(kNumbers, 0);
    }
    ++m_counts[number];
}

NearMissCells::Listed NearMissCells::Of(const std::vector<bool>& listed, std::size_t limit) const {
    Listed found;
    for (std::size_t number = 0; number < m_counts.size(); ++number) {
        if (number < listed.size() && listed[number]) {
            found.total += m_counts[number];
        }
    }
    // The cells are kept in row order, and the first cells of every number are among those kept.
    for (std::size_t i = 0; i < m_cells.size() && found.cells.size() < limit; ++i) {
        const KeptCell& cell = m_cells[i];
        if (cell.number < listed.size() && listed[cell.number]) {
            const std::size_t textEnd = i + 1 < m_cells.size() ? m_cells[i + 1].textStart : m_texts.size();
            found.cells.push_back(NearMissCell{cell.row, NearMiss{cell.number, cell.form, cell.digits},
                                               cell.numberCell,
                                               m_texts.substr(cell.textStart, textEnd - cell.textStart)});
        }
    }
    return found;
}

}  // namespace phonecheck
