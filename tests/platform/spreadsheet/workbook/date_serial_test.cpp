// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// ISO 8601 dates, times and durations as date serials, and numbers shown as dates in either date system.
#include "platform/spreadsheet/workbook/date_serial.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace phonecheck::spreadsheet {
namespace {

struct SerialCase {
    std::string text;
    std::optional<double> serial;
};

void ExpectSerial(const std::optional<double>& got, const SerialCase& c) {
    if (!c.serial) {
        EXPECT_FALSE(got.has_value()) << c.text << " gave " << got.value_or(0);
        return;
    }
    ASSERT_TRUE(got.has_value()) << c.text;
    EXPECT_NEAR(*got, *c.serial, 1e-9) << c.text;
}

TEST(DateSerialTest, DatesAndTimes) {
    const SerialCase cases[] = {
        {"1899-12-30", 0},
        {"1899-12-29", -1},
        {"1900-03-01", 61},
        {"1904-01-01", k1904DateOffset},
        {"2024-03-15", 45366},
        {"2024-03-15T12:30:00", 45366 + 12.5 / 24},
        {"2024-03-15T12:30", 45366 + 12.5 / 24},
        {"2024-03-15T06:00:00.5", 45366.25 + 0.5 / 86400},
        {"2024-03-15T12:00:00Z", 45366.5},
        {"2024-03-15T12:00:00+05:30", 45366.5},
        {"2024-03-15T12:00:00-0800", 45366.5},
        {"2024-03-15T24:00:00", 45367},
        {"2024-02-29", 45351},
        {"2000-02-29", 36585},
        {"-0001-12-31", -693960},              // the day before year 0, a leap year
        {"12024-01-01", 45292 + 25 * 146097},  // 2024-01-01 and 10000 years
        {"2023-02-29", std::nullopt},
        {"1900-02-29", std::nullopt},
        {"2024-13-01", std::nullopt},
        {"2024-00-10", std::nullopt},
        {"2024-04-31", std::nullopt},
        {"2024-03-15T24:00:01", std::nullopt},
        {"2024-03-15T12:60", std::nullopt},
        {"2024-03-15T12:30:60", std::nullopt},
        {"2024-03-15T12", std::nullopt},
        {"2024-03-15T12:30:00.", std::nullopt},
        {"2024-03-15 12:30", std::nullopt},
        {"2024-3-15", std::nullopt},
        {"24-03-15", std::nullopt},
        {"2024-03-15T12:30:00+5", std::nullopt},
        {"2024-03-15x", std::nullopt},
        {"", std::nullopt},
    };
    for (const SerialCase& c : cases) {
        ExpectSerial(SerialFromIsoDateTime(c.text), c);
    }
}

// The calendar at its edges: the turn of the centuries and their leap days, the first and last days of
// four-digit years, and years far beyond them (the calendar repeats every 400 years, 146,097 days).
TEST(DateSerialTest, CalendarEdges) {
    const SerialCase cases[] = {
        {"1899-12-31", 1},
        {"1900-01-01", 2},
        {"1900-02-28", 60},
        {"1900-03-01", 61},  // no 1900-02-29 before it
        {"1904-01-01", 1462},
        {"1904-02-29", 1521},
        {"1970-01-01", 25569},
        {"2000-03-01", 36586},
        {"2100-02-28", 73109},
        {"2100-03-01", 73110},
        {"2400-02-29", 182682},
        {"9999-12-31", 2958465},
        {"0001-01-01", -693593},
        {"0000-02-29", -693900},
        {"0000-03-01", -693899},
        {"-0400-02-29", -693900 - 146097},
        {"-32768-01-01", -12662225},
        {"32768-01-01", 11274307},
        {"100000-03-01", 35830351},
        {"999999999-12-31", 365241806040},
        {"-999999999-01-01", -365243193593},
        {"2100-02-29", std::nullopt},
        {"-0100-02-29", std::nullopt},
        {"1999-02-29", std::nullopt},
        {"2024-06-31", std::nullopt},
        {"2024-12-32", std::nullopt},
        {"2024-01-00", std::nullopt},
        {"2024-99-01", std::nullopt},
        {"1000000000-01-01", std::nullopt},  // ten digits of year
    };
    for (const SerialCase& c : cases) {
        ExpectSerial(SerialFromIsoDateTime(c.text), c);
    }
}

TEST(DateSerialTest, Durations) {
    const SerialCase cases[] = {
        {"PT12H30M00S", 12.5 / 24},
        {"PT12H30M", 12.5 / 24},
        {"PT36H", 1.5},
        {"P1DT2H", 1 + 2.0 / 24},
        {"P2D", 2},
        {"PT0.5S", 0.5 / 86400},
        {"PT1.5H", 1.5 / 24},
        {"-PT6H", -0.25},
        {"PT00H00M00S", 0},
        {"P1Y", std::nullopt},
        {"P1M", std::nullopt},
        {"P1W", std::nullopt},
        {"PT", std::nullopt},
        {"P", std::nullopt},
        {"PT1H30", std::nullopt},
        {"PT30M1H", std::nullopt},
        {"PT.5S", std::nullopt},
        {"12:30:00", std::nullopt},
        {"", std::nullopt},
    };
    for (const SerialCase& c : cases) {
        ExpectSerial(DaysFromIsoDuration(c.text), c);
    }
}

// A number whose format shows a date is a Date, moved by the 1904 offset in a workbook counting from
// 1904; any other number stays a Number as it is, in either date system.
TEST(DateSerialTest, NumbersOfDateFormatsAreDates) {
    const struct {
        double number;
        bool dateFormat;
        bool dates1904;
        CellKind kind;
        double value;
    } cases[] = {
        {45366.5, false, false, CellKind::Number, 45366.5},
        {45366.5, false, true, CellKind::Number, 45366.5},
        {45366.5, true, false, CellKind::Date, 45366.5},
        {43904.5, true, true, CellKind::Date, 45366.5},  // 2024-03-15 12:00 counted from 1904
        {0, true, true, CellKind::Date, 1462},           // 1904-01-01
        {-1, true, false, CellKind::Date, -1},
    };
    for (const auto& c : cases) {
        const CellValue value = NumberOrDate(c.number, c.dateFormat, c.dates1904);
        EXPECT_EQ(value.kind, c.kind) << c.number << " " << c.dateFormat << " " << c.dates1904;
        EXPECT_EQ(value.number, c.value) << c.number << " " << c.dateFormat << " " << c.dates1904;
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
