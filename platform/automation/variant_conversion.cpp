// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/automation/variant_conversion.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "platform/automation/automation_errors.h"

namespace phonecheck::automation {

std::optional<std::int64_t> WholeNumberOfText(double value) {
    // NaN and the infinities fail the first comparison, so the cast below only sees values that
    // fit. The limit matches the 15 digits of the general form: 10^15 has 16 and is written 1E+15.
    // -0 is left out because its text is "-0", which an integer cannot give.
    if (std::fabs(value) < 1e15 && value == std::trunc(value) && !(value == 0 && std::signbit(value))) {
        return static_cast<std::int64_t>(value);
    }
    return std::nullopt;
}

namespace {

std::string DoubleText(double value) {
    if (!std::isfinite(value)) {
        // NaN is neither above nor below 0, so it falls through to the last choice.
        return value > 0 ? "INF" : (value < 0 ? "-INF" : "NAN");
    }
    // A whole number of at most 15 digits (a telephone number, a row number) is written as an integer,
    // which is what "%.15G" gives for it, without the general conversion's cost.
    if (const std::optional<std::int64_t> whole = WholeNumberOfText(value)) {
        char digits[24];
        const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, *whole);
        return std::string(digits, end.ptr);
    }
    // Otherwise as printf's "%.15G" writes it (15 significant digits, trailing zeros dropped, an exponent of
    // at least two digits), without printf's arbitrary-precision path: the digits are the same.
    char buffer[64];
    // Rounding to 15 digits hides binary noise: 0.1 + 0.2 gives "0.3". The longest results (sign,
    // 15 digits, point, exponent or leading zeros) stay far below 64 characters, so the error code
    // needs no check.
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    std::string text;
    text.reserve(static_cast<std::size_t>(written.ptr - buffer) + 4);
    // The separator is a string, since a locale may use more than one byte for it; the reserve
    // above leaves room for that. std::to_chars itself ignores the locale and writes '.' and 'e',
    // which the loop replaces.
    const char* decimalPoint = std::localeconv()->decimal_point;  // the user's locale, no grouping
    for (const char* c = buffer; c != written.ptr; ++c) {
        if (*c == '.') {
            text += decimalPoint;
        } else {
            text += *c == 'e' ? 'E' : *c;
        }
    }
    return text;
}

constexpr double kFirstDate = -657434.0;         // 0100-01-01
constexpr double kLastDate = 2958465.999994213;  // 9999-12-31 23:59:59.5
// Serial 25569 is 1970-01-01, day 0 of std::chrono::sys_days; subtracting it moves a serial to
// that count.
constexpr std::int64_t kDaysFrom1899To1970 = 25569;

HRESULT DateText(double serial, std::string* text) {
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(serial >= kFirstDate && serial <= kLastDate)) {
        return E_INVALIDARG;
    }
    // The whole part counts days from 1899-12-30 (also below 0); the fraction is the time of day.
    auto wholeDays = static_cast<std::int64_t>(std::trunc(serial));
    // The fraction counts forward from midnight even below 0, hence the absolute value: -1.25 is
    // day -1 (1899-12-29) at 0.25 * 86400 = 21600 seconds, 06:00.
    auto seconds = static_cast<std::int64_t>(std::llround(std::fabs(serial - std::trunc(serial)) * 86400.0));
    // Rounding can reach a full day: 1.999999 gives 86399.91, rounded to 86400, and becomes day 2
    // at 0 seconds instead of hour 24.
    if (seconds >= 86400) {
        seconds -= 86400;
        wholeDays += serial < 0 ? -1 : 1;
    }
    const std::chrono::year_month_day date{
        std::chrono::sys_days{std::chrono::days{wholeDays - kDaysFrom1899To1970}}};
    // std::tm counts years from 1900 and months from 0, hence the two subtractions.
    std::tm moment{};
    moment.tm_year = static_cast<int>(date.year()) - 1900;
    moment.tm_mon = static_cast<int>(static_cast<unsigned>(date.month())) - 1;
    moment.tm_mday = static_cast<int>(static_cast<unsigned>(date.day()));
    moment.tm_hour = static_cast<int>(seconds / 3600);
    moment.tm_min = static_cast<int>(seconds / 60 % 60);
    moment.tm_sec = static_cast<int>(seconds % 60);

    const char* format = "%x %X";
    // Day 0 is tested first, so serial 0 is written as the time of midnight and not as a date.
    // Serial 2.0 gives the date alone, 2.5 both parts. The test uses the day after the carry
    // above.
    if (wholeDays == 0) {
        format = "%X";
    } else if (seconds == 0) {
        format = "%x";
    }
    char buffer[128];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format, &moment);
    text->assign(buffer, length);
    return S_OK;
}

// Expects a variant that is already dereferenced: a reference has a type of its own and would end
// in the default case. On failure the text is left as it was.
HRESULT ToText(const Variant& source, std::string* text) {
    switch (source.Type()) {
        case VT_EMPTY:
            text->clear();
            return S_OK;
        case VT_I4:
            *text = std::to_string(source.Int32());
            return S_OK;
        case VT_R8:
            *text = DoubleText(source.Double());
            return S_OK;
        case VT_BOOL:
            *text = source.Bool() ? "True" : "False";
            return S_OK;
        case VT_BSTR:
            *text = source.Text();
            return S_OK;
        case VT_DATE:
            return DateText(source.Date(), text);
        default:
            return DISP_E_TYPEMISMATCH;
    }
}

HRESULT RoundToInt32(double value, std::int32_t* result) {
    const double rounded = std::nearbyint(value);  // the default rounding mode: half to even
    // The range is tested after rounding and before the cast, which is undefined for values that
    // do not fit. 2147483647.4 rounds down and passes, 2147483647.5 rounds to 2147483648 and
    // overflows; NaN fails the test as well. Halves go to the even neighbour: 2.5 gives 2, 3.5
    // gives 4.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() &&
          rounded <= std::numeric_limits<std::int32_t>::max())) {
        return DISP_E_OVERFLOW;
    }
    *result = static_cast<std::int32_t>(rounded);
    return S_OK;
}

HRESULT ToInt32(const Variant& source, std::int32_t* result) {
    switch (source.Type()) {
        case VT_EMPTY:
            *result = 0;
            return S_OK;
        case VT_I4:
            *result = source.Int32();
            return S_OK;
        case VT_R8:
            return RoundToInt32(source.Double(), result);
        case VT_DATE:
            // The time of day takes part in the rounding: serial 1.75 gives 2.
            return RoundToInt32(source.Date(), result);
        case VT_BOOL:
            *result = source.Bool() ? -1 : 0;
            return S_OK;
        case VT_BSTR: {
            const std::string& text = source.Text();
            char* end = nullptr;
            // strtoll sets errno on overflow but does not clear it, so an older ERANGE would be
            // taken for this call's.
            errno = 0;
            const long long value = std::strtoll(text.c_str(), &end, 10);
            // The whole text must be used up, so "12.5" and "12 " are mismatches. Empty text needs
            // its own test, because there end equals the end of the text although no digit was
            // read.
            if (text.empty() || end != text.c_str() + text.size()) {
                return DISP_E_TYPEMISMATCH;
            }
            // Covers both limits: 3000000000 fits long long but not 32 bits, while longer numbers
            // are reported through ERANGE.
            if (errno == ERANGE || value < std::numeric_limits<std::int32_t>::min() ||
                value > std::numeric_limits<std::int32_t>::max()) {
                return DISP_E_OVERFLOW;
            }
            *result = static_cast<std::int32_t>(value);
            return S_OK;
        }
        default:
            return DISP_E_TYPEMISMATCH;
    }
}

// Codes other than DISP_E_OVERFLOW share one message, including the E_INVALIDARG of a date out of
// range.
void ThrowConversionFailure(HRESULT status) {
    throw VariantError(status == DISP_E_OVERFLOW ? "Variant overflow" : "Invalid variant type conversion");
}

}  // namespace

HRESULT VariantChangeTypeEx(Variant& result, const Variant& source, LCID /*locale*/, std::uint16_t /*flags*/,
                            VarType targetType) {
    // The value is converted into a local first and result is assigned only on success, so result
    // may be the same variant as source and keeps its old value on failure. A result that is
    // itself a reference is replaced, not written through.
    const Variant& value = source.Dereferenced();
    if (targetType == VT_BSTR) {
        std::string text;
        const HRESULT status = ToText(value, &text);
        if (status == S_OK) {
            result = Variant::FromText(std::move(text));
        }
        return status;
    }
    if (targetType == VT_I4) {
        std::int32_t number = 0;
        const HRESULT status = ToInt32(value, &number);
        if (status == S_OK) {
            result = Variant::FromInt32(number);
        }
        return status;
    }
    return DISP_E_BADVARTYPE;
}

std::string VariantToText(const Variant& value) {
    // What VariantChangeTypeEx does for VT_BSTR, without a variant in between: the Directory reader
    // turns every cell of a column into text this way.
    std::string text;
    const HRESULT status = ToText(value.Dereferenced(), &text);
    if (Failed(status)) {
        ThrowConversionFailure(status);
    }
    return text;
}

std::int32_t VariantToInt32(const Variant& value) {
    Variant number;
    const HRESULT status = VariantChangeTypeEx(number, value, LOCALE_USER_DEFAULT, 0, VT_I4);
    if (Failed(status)) {
        ThrowConversionFailure(status);
    }
    // Int32() requires a VT_I4 variant; number is one only after a successful conversion, so the
    // status has to be checked first.
    return number.Int32();
}

}  // namespace phonecheck::automation
