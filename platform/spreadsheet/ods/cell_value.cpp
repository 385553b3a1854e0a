// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/ods/cell_value.h"

#include "platform/spreadsheet/ods/namespaces.h"
#include "platform/spreadsheet/workbook/cell_error_text.h"
#include "platform/spreadsheet/workbook/date_serial.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_values.h"

namespace phonecheck::spreadsheet::ods {
namespace {

// Turns the attributes and text of one OpenDocument cell into a typed cell value. The steps depend
// on their order: ReadCellAttributes copies what the start tag says, NeedsText tells the caller
// whether the content has to be read as well, and CellValueOf decides from both. CellValueOf looks
// first for a formula without a stored result, then for an error marker, and then goes by the
// declared type. A value that is missing or cannot be parsed is reported as damage, not replaced
// by a default.
bool IsNumberType(const std::optional<std::string>& type) {
    return type == "float" || type == "percentage" || type == "currency";
}

// A missing type compares unequal to each of these names, so it counts as unknown, just like a
// type not listed.
bool IsKnownType(const std::optional<std::string>& type) {
    return IsNumberType(type) || type == "date" || type == "time" || type == "boolean" || type == "string";
}

// Whether a formula cell stores no result: its type's value attribute is missing, or it has no type and
// no paragraph.
bool HasNoResult(const CellAttributes& cell, bool paragraphs) {
    if (!cell.hasFormula) {
        return false;
    }
    if (IsNumberType(cell.valueType)) {
        return !cell.value;
    }
    if (cell.valueType == "date") {
        return !cell.dateValue;
    }
    if (cell.valueType == "time") {
        return !cell.timeValue;
    }
    if (cell.valueType == "boolean") {
        return !cell.booleanValue;
    }
    // A formula of type string ends here with false, since its result may stand in the text, even
    // an empty one.
    return !IsKnownType(cell.valueType) && !paragraphs;
}

}  // namespace

CellAttributes ReadCellAttributes(const xml::XmlReader& xml) {
    CellAttributes cell;
    // The values are copied into strings, so the result stays usable after the reader moves on.
    // Matching goes by namespace as well as name, because value-type occurs in two namespaces with
    // different meanings.
    xml.ForEachAttribute([&cell](std::string_view name, std::string_view ns, std::string_view value) {
        if (ns == kOffice) {
            if (name == "value-type") {
                cell.valueType = value;
            } else if (name == "value") {
                cell.value = value;
            } else if (name == "date-value") {
                cell.dateValue = value;
            } else if (name == "time-value") {
                cell.timeValue = value;
            } else if (name == "boolean-value") {
                cell.booleanValue = value;
            } else if (name == "string-value") {
                cell.stringValue = value;
            }
        } else if (ns == kTable) {
            if (name == "formula") {
                cell.hasFormula = true;
            } else if (name == "number-columns-repeated") {
                cell.columnsRepeated = value;
            }
        } else if (ns == kCalcExtension && name == "value-type") {
            cell.extensionValueType = value;
        }
    });
    return cell;
}

bool NeedsText(const CellAttributes& cell) {
    // These cases must cover each branch of CellValueOf that uses text or paragraphs; the caller
    // skips the content of other cells.
    return cell.extensionValueType == "error" || (cell.valueType == "string" && !cell.stringValue) ||
           !IsKnownType(cell.valueType);
}

std::optional<CellValue> CellValueOf(const CellAttributes& cell, std::string text, bool paragraphs,
                                     TextStore& texts, const std::string& partName) {
    // Throws, so the branches below may dereference their optional right after calling it.
    auto damaged = [&partName]() {
        ThrowDamaged(partName + " holds a cell whose value does not fit its type");
    };
    // Has to come before the type branches, which would report a formula's missing value as
    // damage.
    if (HasNoResult(cell, paragraphs)) {
        return CellValue::Uncomputed();
    }
    // Tested before the string branch, because such a cell is typed as a string and would
    // otherwise become the plain text "#DIV/0!".
    if (cell.extensionValueType == "error") {
        return CellValue::Error(ErrorCodeOfErrorCell(xml::TrimXmlSpace(text)));
    }
    if (IsNumberType(cell.valueType)) {
        const std::optional<double> number = cell.value ? xml::ParseXmlNumber(*cell.value) : std::nullopt;
        if (!number) {
            damaged();
        }
        return CellValue::Number(*number);
    }
    if (cell.valueType == "date" || cell.valueType == "time") {
        const std::optional<double> serial =
            cell.valueType == "date"
                ? (cell.dateValue ? SerialFromIsoDateTime(xml::TrimXmlSpace(*cell.dateValue)) : std::nullopt)
                : (cell.timeValue ? DaysFromIsoDuration(xml::TrimXmlSpace(*cell.timeValue)) : std::nullopt);
        if (!serial) {
            damaged();
        }
        return CellValue::Date(*serial);
    }
    if (cell.valueType == "boolean") {
        const std::optional<bool> boolean =
            cell.booleanValue ? xml::ParseXmlBoolean(*cell.booleanValue) : std::nullopt;
        if (!boolean) {
            damaged();
        }
        return CellValue::Boolean(*boolean);
    }
    if (cell.valueType == "string") {
        // The attribute wins whenever it is present, even if empty; the text stands in only when
        // it is absent.
        return CellValue::Text(texts.Add(cell.stringValue ? *cell.stringValue : text));
    }
    // A formula that gets here with empty text had a paragraph, or it would have been Uncomputed
    // above; its result is an empty text, not an empty cell.
    if (!text.empty() || cell.hasFormula) {
        return CellValue::Text(texts.Add(text));
    }
    return std::nullopt;
}

}  // namespace phonecheck::spreadsheet::ods
