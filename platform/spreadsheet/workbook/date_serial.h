// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Turning the dates, times and durations that XML workbook formats write as text (ISO 8601:
// "2024-03-15T12:30:00", "PT12H30M00S") into the date serials of the in-memory workbook: days since
// 1899-12-30, the time of day as the fraction.
#pragma once

#include <optional>
#include <string_view>

namespace phonecheck::spreadsheet {

// The serial of 1904-01-01 in the 1900 date system: a workbook in the 1904 date system counts its serials
// from there, so this is added to each of its dates.
inline constexpr double k1904DateOffset = 1462;

// "YYYY-MM-DD", optionally followed by "THH:MM" or "THH:MM:SS" with a decimal fraction of the second, and
// a time zone ("Z", "+01:00"), which is ignored: the date and time are taken as written. The year has
// four or more digits and may be negative; the month, day, hours (0-23, or 24:00:00), minutes and seconds
// (below 60) must be valid. Gives days since 1899-12-30 (negative before it) counted in the proleptic
// Gregorian calendar, or nothing for any other text.
std::optional<double> SerialFromIsoDateTime(std::string_view text);

// An ISO 8601 duration of days, hours, minutes and seconds ("PT12H30M00S", "P1DT2H", "-PT0.5S"), each
// part optional but at least one present, each number possibly with a decimal fraction, as days (so
// PT12H is 0.5). Nothing for any other text, also for durations in years, months or weeks, whose length
// in days is not fixed.
std::optional<double> DaysFromIsoDuration(std::string_view text);

}  // namespace phonecheck::spreadsheet
