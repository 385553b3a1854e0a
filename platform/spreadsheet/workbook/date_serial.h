// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The date serials of the in-memory workbook (days since 1899-12-30, the time of day as the fraction):
// the dates, times and durations that XML workbook formats write as text (ISO 8601:
// "2024-03-15T12:30:00", "PT12H30M00S") turned into them, and the value of a number whose format shows a
// date, from a workbook of either date system.
#pragma once

#include <optional>
#include <string_view>

#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// The serial of 1904-01-01 in the 1900 date system: a workbook in the 1904 date system counts its serials
// from there, so this is added to each of its dates.
inline constexpr double k1904DateOffset = 1462;

// The value of a number cell in a format that gives each number a number format (.xls, .xlsx): a Date
// when that format shows a date or a time (dateFormat, see number_format.h), its serial moved into the
// 1900 date system when the workbook counts from 1904 (dates1904); otherwise a Number as it is.
constexpr CellValue NumberOrDate(double number, bool dateFormat, bool dates1904) {
    if (dateFormat) {
        return CellValue::Date(dates1904 ? number + k1904DateOffset : number);
    }
    return CellValue::Number(number);
}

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
