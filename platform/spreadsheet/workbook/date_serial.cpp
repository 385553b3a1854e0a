// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/date_serial.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <optional>

namespace phonecheck::spreadsheet {
namespace {

// Reads text's leading decimal digits (at least minDigits, at most maxDigits) as a number.
bool TakeDigits(std::string_view& text, std::size_t minDigits, std::size_t maxDigits, std::int64_t& value) {
    std::size_t count = 0;
    value = 0;
    while (count < text.size() && count < maxDigits && text[count] >= '0' && text[count] <= '9') {
        value = value * 10 + (text[count] - '0');
        ++count;
    }
    if (count < minDigits) {
        return false;
    }
    text.remove_prefix(count);
    return true;
}

bool Take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) {
        return false;
    }
    text.remove_prefix(1);
    return true;
}

// The first day of the serials: 1899-12-30 is day 0.
constexpr std::chrono::sys_days kSerialZero{std::chrono::year(1899) / std::chrono::December / 30};
static_assert(std::chrono::sys_days{std::chrono::year(1904) / std::chrono::January / 1} - kSerialZero ==
                  std::chrono::days(static_cast<int>(k1904DateOffset)),
              "the 1904 date system starts at its offset");

// The serial of a day of the proleptic Gregorian calendar, or nothing when there is no such day (a month
// outside 1 to 12, a day outside its month). std::chrono's years go no further than 32767 either way,
// while a date may be written with up to nine digits of year; as the calendar repeats itself every 400
// years, the year is taken into the 400 years from 2000 and the days of the cycles moved over added back.
std::optional<std::int64_t> DaySerial(std::int64_t year, std::int64_t month, std::int64_t day) {
    constexpr std::int64_t kCycleYears = 400;
    constexpr auto kCycle = std::chrono::duration_cast<std::chrono::days>(std::chrono::years(kCycleYears));
    constexpr std::int64_t kBaseYear = 2000;
    const std::int64_t fromBase = year - kBaseYear;
    const std::int64_t cycles = fromBase / kCycleYears - (fromBase % kCycleYears < 0 ? 1 : 0);
    const std::chrono::year_month_day date{std::chrono::year(static_cast<int>(year - cycles * kCycleYears)),
                                           std::chrono::month(static_cast<unsigned>(month)),
                                           std::chrono::day(static_cast<unsigned>(day))};
    if (!date.ok()) {
        return std::nullopt;
    }
    return (std::chrono::sys_days(date) - kSerialZero + cycles * kCycle).count();
}

// A decimal fraction ".123" after whole seconds, as a fraction of a second.
bool TakeFraction(std::string_view& text, double& fraction) {
    fraction = 0;
    if (!Take(text, '.')) {
        return true;
    }
    std::size_t count = 0;
    double scale = 0.1;
    while (count < text.size() && text[count] >= '0' && text[count] <= '9') {
        fraction += (text[count] - '0') * scale;
        scale /= 10;
        ++count;
    }
    text.remove_prefix(count);
    return count > 0;
}

// "Z", "+HH:MM", "-HHMM", "+HH" or nothing.
bool TakeTimeZone(std::string_view& text) {
    if (Take(text, 'Z')) {
        return true;
    }
    if (!Take(text, '+') && !Take(text, '-')) {
        return true;
    }
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    if (!TakeDigits(text, 2, 2, hours)) {
        return false;
    }
    Take(text, ':');
    if (!text.empty() && !TakeDigits(text, 2, 2, minutes)) {
        return false;
    }
    return hours <= 14 && minutes < 60;
}

// A decimal number "12" or "12.5" at the start of text.
bool TakeNumber(std::string_view& text, double& value) {
    std::size_t length = 0;
    while (length < text.size() && ((text[length] >= '0' && text[length] <= '9') || text[length] == '.')) {
        ++length;
    }
    if (length == 0 || text[0] == '.') {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data(), text.data() + length, value);
    if (error != std::errc() || end != text.data() + length) {
        return false;
    }
    text.remove_prefix(length);
    return true;
}

}  // namespace

std::optional<double> SerialFromIsoDateTime(std::string_view text) {
    const bool negativeYear = Take(text, '-');
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;
    if (!TakeDigits(text, 4, 9, year) || !Take(text, '-') || !TakeDigits(text, 2, 2, month) ||
        !Take(text, '-') || !TakeDigits(text, 2, 2, day)) {
        return std::nullopt;
    }
    if (negativeYear) {
        year = -year;
    }
    const std::optional<std::int64_t> days = DaySerial(year, month, day);
    if (!days) {
        return std::nullopt;
    }
    auto serial = static_cast<double>(*days);
    if (Take(text, 'T')) {
        std::int64_t hours = 0;
        std::int64_t minutes = 0;
        std::int64_t seconds = 0;
        double fraction = 0;
        if (!TakeDigits(text, 2, 2, hours) || !Take(text, ':') || !TakeDigits(text, 2, 2, minutes)) {
            return std::nullopt;
        }
        if (Take(text, ':') && (!TakeDigits(text, 2, 2, seconds) || !TakeFraction(text, fraction))) {
            return std::nullopt;
        }
        const bool endOfDay = hours == 24 && minutes == 0 && seconds == 0 && fraction == 0;
        if ((hours > 23 && !endOfDay) || minutes > 59 || seconds > 59) {
            return std::nullopt;
        }
        serial += (static_cast<double>(hours * 3600 + minutes * 60 + seconds) + fraction) / 86400.0;
    }
    if (!TakeTimeZone(text) || !text.empty()) {
        return std::nullopt;
    }
    return serial;
}

std::optional<double> DaysFromIsoDuration(std::string_view text) {
    const bool negative = Take(text, '-');
    if (!Take(text, 'P')) {
        return std::nullopt;
    }
    double days = 0;
    bool anyPart = false;
    double number = 0;
    std::string_view rest = text;
    if (TakeNumber(rest, number) && Take(rest, 'D')) {
        days += number;
        anyPart = true;
        text = rest;
    }
    if (Take(text, 'T')) {
        bool anyTimePart = false;
        constexpr struct {
            char unit;
            double perDay;
        } kUnits[] = {{'H', 24}, {'M', 24 * 60}, {'S', 24 * 60 * 60}};
        for (const auto& [unit, perDay] : kUnits) {
            rest = text;
            if (TakeNumber(rest, number) && Take(rest, unit)) {
                days += number / perDay;
                anyTimePart = true;
                text = rest;
            }
        }
        if (!anyTimePart) {
            return std::nullopt;
        }
        anyPart = true;
    }
    if (!anyPart || !text.empty()) {
        return std::nullopt;
    }
    return negative ? -days : days;
}

}  // namespace phonecheck::spreadsheet
