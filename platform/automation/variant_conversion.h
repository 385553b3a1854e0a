// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Turning a variant into another kind, the way automation clients read values: into text (for cell
// values) and into a 32-bit integer. Numbers and dates are written in the user's locale (the C library's
// current LC_NUMERIC and LC_TIME, so a program that wants the user's locale calls setlocale first).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/automation/dispatch.h"

namespace phonecheck::automation {

// Converts source (a reference is followed) into targetType, VT_BSTR or VT_I4, into result.
// To text: empty gives the empty text; an integer its decimal digits; a double at most 15 significant
// digits with the locale's decimal separator, no grouping, exponent form for large and tiny values
// (1E+20, 1.5E-07); a boolean "True" or "False"; a date the locale's date, time, or date and time (the
// date alone at midnight, the time alone on day 0). An error value, a null, an object or an array
// cannot be converted: DISP_E_TYPEMISMATCH. A date outside the years 100 to 9999 gives E_INVALIDARG.
// To a 32-bit integer: numbers are rounded half to even (DISP_E_OVERFLOW when out of range), true is -1,
// empty is 0, a text must be a decimal integer.
HRESULT VariantChangeTypeEx(Variant& result, const Variant& source, LCID locale, std::uint16_t flags,
                            VarType targetType);

// The text of value as VariantChangeTypeEx gives it; throws VariantError ("Invalid variant type
// conversion") when it cannot be converted.
std::string VariantToText(const Variant& value);

// The integer whose decimal digits (after "-" when negative) are the text of a double, when the text
// is one: a whole number below 10^15 in magnitude, other than -0. Lets a reader that looks only at the
// digits of a cell's text skip making it.
std::optional<std::int64_t> WholeNumberOfText(double value);

// The 32-bit integer of value; throws VariantError ("Invalid variant type conversion", or "Variant
// overflow" when out of range).
std::int32_t VariantToInt32(const Variant& value);

}  // namespace phonecheck::automation
