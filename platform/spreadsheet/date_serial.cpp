/*
 * Turns ISO 8601 dates, times and durations into counts of days, with the time of day as the
 * fraction. Both parsers work through a string_view that the Take helpers shorten from the front
 * as they recognise each part, and both demand that nothing is left at the end. A text that does
 * not fit gives nullopt, not an exception. Dates become day numbers through DaysFromCivil, and the
 * difference to 1899-12-30 is the serial.
 */
#include "platform/spreadsheet/date_serial.h"

#include <charconv>
#include <cstdint>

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
    // Too few digits leave text where it was, though value has been overwritten. Digits beyond
    // maxDigits stay in text for the next step to accept or refuse.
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

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's days_from_civil).
std::int64_t DaysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) {
    // Years are counted from March, so that a leap day is the last day of its year and shifts no
    // month after it. January and February belong to the year before.
    year -= month <= 2 ? 1 : 0;
    // Integer division cuts towards zero; taking 399 off first makes it round down for negative
    // years, so that year -1 falls in era -1 and yearOfEra stays within 0 to 399.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // With March as month 0, (153 * m + 2) / 5 is the number of days before month m: 31 for April
    // (155 / 5), 61 for May (308 / 5).
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 400 years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01, which
    // therefore comes out as 0.
    return era * 146097 + dayOfEra - 719468;
}

bool IsLeapYear(std::int64_t year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

std::int64_t DaysInMonth(std::int64_t year, std::int64_t month) {
    constexpr std::int64_t kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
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
    // A point needs at least one digit after it, while a missing point is fine and leaves the
    // fraction 0.
    return count > 0;
}

// "Z", "+HH:MM", "-HHMM", "+HH" or nothing.
bool TakeTimeZone(std::string_view& text) {
    // The zone is checked for its form and range but not applied: 10:00+02:00 and 10:00Z give the
    // same serial, the time as written.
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
    // Only digits and points get this far, so no sign or exponent can be read. In 1.2.3 the
    // conversion stops at the second point, short of length, and the number is refused.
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
    // The month is tested first because DaysInMonth uses it as an index into its table.
    if (month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    // 1899-12-30 is day 0, so 1900-01-01 is 2 and 1970-01-01 is 25569. Earlier dates are negative,
    // and the time is still added: 1899-12-29T12:00 is -0.5.
    double serial = static_cast<double>(DaysFromCivil(year, month, day) - DaysFromCivil(1899, 12, 30));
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
        // 24:00:00 is allowed as the end of the day and adds a whole 1, so that 2024-01-01T24:00
        // equals 2024-01-02. A 60th second is refused.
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
    // Each part is tried on a copy, and text moves on only when the number and its unit both
    // match. In PT30M the 30 is read for H, given back, and read again for M.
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
        // The units are tried once each in this order, so PT5S3H leaves 3H over and is refused.
        // PT36H gives 1.5. Years and months have no unit here, so P1Y is refused too.
        for (const auto& [unit, perDay] : kUnits) {
            rest = text;
            if (TakeNumber(rest, number) && Take(rest, unit)) {
                days += number / perDay;
                anyTimePart = true;
                text = rest;
            }
        }
        // A T must be followed by at least one time part: P1DT is refused although its day was
        // read.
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
