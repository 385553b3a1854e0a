// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "history/history_queries.h"

#include <limits>

#include "history/history_error.h"
#include "history/history_sql.h"
#include "history/sqlite_statement.h"

namespace phonecheck {
namespace {

// The integer in column, which a phonecheck writes between low and high; anything else is damage.
std::int64_t IntegerWithin(const HistoryFile& file, const Statement& row, int column, std::int64_t low,
                           std::int64_t high) {
    const std::int64_t value = row.Integer(column);
    if (value < low || value > high) {
        throw HistoryError(file.Path(),
                           "the file is damaged (a value is out of range: " + std::to_string(value) + ")");
    }
    return value;
}

// The entries of check checkId; an entry is new when its series starts here and a check came before.
EntriesWithSeries ReadEntries(const HistoryFile& file, std::int64_t checkId, bool hadPrevious) {
    constexpr std::int64_t kMaxCount = std::numeric_limits<std::uint32_t>::max();
    Statement read(file, history_sql::kEntriesOfCheck);
    read.Bind(1, checkId);
    EntriesWithSeries entries;
    while (read.Step()) {
        const EntryKey key{static_cast<std::uint16_t>(IntegerWithin(file, read, 0, 0, 0xffff)),
                           static_cast<std::uint32_t>(IntegerWithin(file, read, 1, 0, kMaxCount))};
        const auto checks = static_cast<std::uint32_t>(IntegerWithin(file, read, 3, 1, kMaxCount));
        entries.emplace_back(key, EntrySeries{read.Integer(2), checks, checks == 1 && hadPrevious});
    }
    return entries;
}

std::size_t CountIn(const HistoryFile& file, const Statement& row, int column) {
    return static_cast<std::size_t>(
        IntegerWithin(file, row, column, 0, std::numeric_limits<std::int64_t>::max()));
}

}  // namespace

std::optional<LastCheck> LastCheckOf(const HistoryFile& file, const std::string& exchange) {
    Statement read(file, history_sql::kLastCheck);
    read.Bind(1, exchange);
    if (!read.Step()) {
        return std::nullopt;
    }
    LastCheck last{read.Integer(0), read.Integer(1), read.Text(2), {}};
    last.entries = ReadEntries(file, last.id, read.OptionalInteger(3).has_value());
    return last;
}

EntriesWithSeries SeriesOf(const HistoryFile& file, std::int64_t checkId) {
    Statement read(file, history_sql::kPreviousCheck);
    read.Bind(1, checkId);
    if (!read.Step()) {
        throw HistoryError(file.Path(), "it holds no check number " + std::to_string(checkId));
    }
    return ReadEntries(file, checkId, read.OptionalInteger(0).has_value());
}

std::vector<CheckSummary> ListChecks(const HistoryFile& file, const std::optional<std::string>& exchange) {
    // Counted first: a list of thousands of checks grown step by step would touch several times its
    // memory, which costs a short program more than the count.
    Statement count(file, exchange ? history_sql::kCountChecksOfExchange : history_sql::kCountAllChecks);
    Statement read(file, exchange ? history_sql::kChecksOfExchange : history_sql::kAllChecks);
    if (exchange) {
        count.Bind(1, *exchange);
        read.Bind(1, *exchange);
    }
    std::vector<CheckSummary> checks;
    if (count.Step()) {
        checks.reserve(CountIn(file, count, 0));
    }
    while (read.Step()) {
        checks.push_back({read.Integer(0), read.Integer(1), read.Text(2), read.Text(3),
                          CountIn(file, read, 4), CountIn(file, read, 5), CountIn(file, read, 6),
                          CountIn(file, read, 7)});
    }
    return checks;
}

}  // namespace phonecheck
