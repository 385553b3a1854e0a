// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Variant: the value that travels through automation calls. It holds one of the kinds the tool meets
// (empty, null, 32-bit integer, double, boolean, text, date, error code, object, a reference to another
// variant, a two-dimensional array of variants counted from 1). Texts are UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/automation/hresult.h"

namespace phonecheck::automation {

using VarType = std::uint16_t;
inline constexpr VarType VT_EMPTY = 0;
inline constexpr VarType VT_NULL = 1;  // a value that is not known; no conversion takes it
inline constexpr VarType VT_I4 = 3;
inline constexpr VarType VT_R8 = 5;
inline constexpr VarType VT_DATE = 7;
inline constexpr VarType VT_BSTR = 8;
inline constexpr VarType VT_DISPATCH = 9;
inline constexpr VarType VT_ERROR = 10;
inline constexpr VarType VT_BOOL = 11;
inline constexpr VarType VT_VARIANT = 12;
inline constexpr VarType VT_ARRAY = 0x2000;
inline constexpr VarType VT_BYREF = 0x4000;

class IDispatch;
class SafeArray;
using DispatchPtr = std::shared_ptr<IDispatch>;
using SafeArrayPtr = std::shared_ptr<SafeArray>;

class Variant {
  public:
    Variant() = default;  // VT_EMPTY

    static Variant Null();  // VT_NULL
    static Variant FromInt32(std::int32_t value);
    static Variant FromDouble(double value);
    static Variant FromBool(bool value);
    static Variant FromText(std::string value);
    static Variant FromDate(double serial);  // days since 1899-12-30, the fraction is the time of day
    static Variant FromError(HRESULT code);
    static Variant FromObject(DispatchPtr object);
    static Variant FromArray(SafeArrayPtr array);
    // VT_BYREF | VT_VARIANT: refers to target, which must outlive this variant; writes go to target.
    static Variant ReferenceTo(Variant& target);

    VarType Type() const;
    bool IsReference() const { return std::holds_alternative<Variant*>(m_value); }
    // The variant itself, or for a reference the variant it refers to (followed to the end).
    const Variant& Dereferenced() const;
    Variant& Dereferenced();

    // Accessors for the kind Type() names; calling one for another kind is a programming error.
    std::int32_t Int32() const { return std::get<std::int32_t>(m_value); }
    double Double() const { return std::get<double>(m_value); }
    bool Bool() const { return std::get<bool>(m_value); }
    const std::string& Text() const { return std::get<std::string>(m_value); }
    double Date() const { return std::get<DateValue>(m_value).serial; }
    HRESULT Error() const { return std::get<ErrorValue>(m_value).code; }
    const DispatchPtr& Object() const { return std::get<DispatchPtr>(m_value); }
    const SafeArrayPtr& Array() const { return std::get<SafeArrayPtr>(m_value); }

  private:
    struct DateValue {
        double serial;
    };
    struct ErrorValue {
        HRESULT code;
    };
    struct NullValue {};
    using Value = std::variant<std::monostate, NullValue, std::int32_t, double, bool, std::string, DateValue,
                               ErrorValue, DispatchPtr, SafeArrayPtr, Variant*>;
    explicit Variant(Value value) : m_value(std::move(value)) {}

    Value m_value;
};

// Where the elements of an array that holds no variants of its own come from: a large block of values
// that lie elsewhere already (the cells of a worksheet) is handed over without a variant being made for
// each element; a value is made when it is read.
class ArrayElementSource {
  public:
    virtual ~ArrayElementSource() = default;
    // The value at (row, column), both within the array's bounds and counted from 1.
    virtual Variant ValueAt(std::size_t row, std::size_t column) const = 0;
};

// A two-dimensional array of variants, rows first; both dimensions count from 1.
class SafeArray {
  public:
    // An array of rows x columns empty elements.
    SafeArray(std::size_t rows, std::size_t columns);
    // An array of rows x columns whose values source gives (it must stay valid as long as the array).
    SafeArray(std::size_t rows, std::size_t columns, std::shared_ptr<const ArrayElementSource> source);

    std::size_t Rows() const { return m_rows; }
    std::size_t Columns() const { return m_columns; }
    // The value of the element at (row, column), or nothing when either index lies outside the bounds.
    // Reads an array over a source without making its other elements.
    std::optional<Variant> ValueAt(std::size_t row, std::size_t column) const;
    // The element at (row, column), which may be written, or nullptr when either index lies outside the
    // bounds. An array over a source first makes all its elements from it, once.
    Variant* Element(std::size_t row, std::size_t column);
    const Variant* Element(std::size_t row, std::size_t column) const;

  private:
    void TakeElementsFromSource() const;

    std::size_t m_rows;
    std::size_t m_columns;
    mutable std::shared_ptr<const ArrayElementSource> m_source;
    mutable std::vector<Variant> m_elements;
};

}  // namespace phonecheck::automation
