// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/automation/variant.h"

#include <utility>

namespace phonecheck::automation {

// The factories name the alternative of Value they store, and Type() later reports the kind from
// that alternative alone. An integer 1, a double 1.0 and a boolean true therefore stay three
// different kinds.
Variant Variant::Null() {
    return Variant(Value(NullValue{}));
}
Variant Variant::FromInt32(std::int32_t value) {
    return Variant(Value(value));
}
Variant Variant::FromDouble(double value) {
    return Variant(Value(value));
}
Variant Variant::FromBool(bool value) {
    return Variant(Value(value));
}
Variant Variant::FromText(std::string value) {
    return Variant(Value(std::move(value)));
}
Variant Variant::FromDate(double serial) {
    return Variant(Value(DateValue{serial}));
}
Variant Variant::FromError(HRESULT code) {
    return Variant(Value(ErrorValue{code}));
}
// The variant shares ownership, so the object lives at least as long as a variant that holds it. A
// null pointer still gives a variant of type VT_DISPATCH.
Variant Variant::FromObject(DispatchPtr object) {
    return Variant(Value(std::move(object)));
}
Variant Variant::FromArray(SafeArrayPtr array) {
    return Variant(Value(std::move(array)));
}
Variant Variant::ReferenceTo(Variant& target) {
    return Variant(Value(&target));
}

// Maps the stored alternative to its type code. A reference reports VT_BYREF | VT_VARIANT
// (0x400C), not its target's type, so code that wants the target's kind calls Dereferenced()
// first. An alternative added to Value needs an operator here.
VarType Variant::Type() const {
    struct Visitor {
        VarType operator()(std::monostate) const { return VT_EMPTY; }
        VarType operator()(NullValue) const { return VT_NULL; }
        VarType operator()(std::int32_t) const { return VT_I4; }
        VarType operator()(double) const { return VT_R8; }
        VarType operator()(bool) const { return VT_BOOL; }
        VarType operator()(const std::string&) const { return VT_BSTR; }
        VarType operator()(DateValue) const { return VT_DATE; }
        VarType operator()(ErrorValue) const { return VT_ERROR; }
        VarType operator()(const DispatchPtr&) const { return VT_DISPATCH; }
        VarType operator()(const SafeArrayPtr&) const { return VT_ARRAY | VT_VARIANT; }
        VarType operator()(Variant*) const { return VT_BYREF | VT_VARIANT; }
    };
    return std::visit(Visitor{}, m_value);
}

const Variant& Variant::Dereferenced() const {
    const Variant* current = this;
    while (current->IsReference()) {
        current = std::get<Variant*>(current->m_value);
    }
    return *current;
}

Variant& Variant::Dereferenced() {
    // std::as_const selects the const overload; without it this function would call itself
    // forever. The cast only gives back the write access the caller already had.
    return const_cast<Variant&>(std::as_const(*this).Dereferenced());
}

SafeArray::SafeArray(std::size_t rows, std::size_t columns)
    : m_rows(rows), m_columns(columns), m_elements(rows * columns) {}

SafeArray::SafeArray(std::size_t rows, std::size_t columns, std::shared_ptr<const ArrayElementSource> source)
    : m_rows(rows), m_columns(columns), m_source(std::move(source)) {}

std::optional<Variant> SafeArray::ValueAt(std::size_t row, std::size_t column) const {
    if (row < 1 || row > m_rows || column < 1 || column > m_columns) {
        return std::nullopt;
    }
    // While a source is set, m_elements is empty, so the source has to be asked before the vector
    // is indexed.
    if (m_source) {
        return m_source->ValueAt(row, column);
    }
    // Rows lie one after another: with 3 columns, element (2, 3) is at (2 - 1) * 3 + (3 - 1) = 5.
    return m_elements[(row - 1) * m_columns + (column - 1)];
}

void SafeArray::TakeElementsFromSource() const {
    if (!m_source) {
        return;
    }
    // The elements are built aside in the row order that the index formula expects. If the source
    // throws halfway, the array still has its source and is unchanged.
    std::vector<Variant> elements;
    elements.reserve(m_rows * m_columns);
    for (std::size_t row = 1; row <= m_rows; ++row) {
        for (std::size_t column = 1; column <= m_columns; ++column) {
            elements.push_back(m_source->ValueAt(row, column));
        }
    }
    m_elements = std::move(elements);
    // Dropping the source makes later calls return at once, so values written through Element()
    // are not overwritten.
    m_source.reset();
}

Variant* SafeArray::Element(std::size_t row, std::size_t column) {
    if (row < 1 || row > m_rows || column < 1 || column > m_columns) {
        return nullptr;
    }
    // Runs after the bounds check, so an index outside the array does not make all the elements.
    TakeElementsFromSource();
    return &m_elements[(row - 1) * m_columns + (column - 1)];
}

const Variant* SafeArray::Element(std::size_t row, std::size_t column) const {
    // Even this const read can fill m_elements and drop the source, which is why both are mutable.
    // No lock is taken.
    return const_cast<SafeArray*>(this)->Element(row, column);
}

}  // namespace phonecheck::automation
