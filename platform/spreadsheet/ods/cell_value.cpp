#include "platform/spreadsheet/ods/cell_value.h"

#include "platform/spreadsheet/date_serial.h"
#include "platform/spreadsheet/error_text.h"
#include "platform/spreadsheet/load_errors.h"
#include "platform/spreadsheet/ods/namespaces.h"
#include "platform/spreadsheet/package/xml_values.h"

namespace phonecheck::spreadsheet::ods {
namespace {

bool IsNumberType(const std::optional<std::string>& type) {
    return type == "float" || type == "percentage" || type == "currency";
}

bool IsKnownType(const std::optional<std::string>& type) {
    return IsNumberType(type) || type == "date" || type == "time" || type == "boolean" || type == "string";
}

}  // namespace

CellAttributes ReadCellAttributes(const package::XmlReader& xml) {
    CellAttributes cell;
    cell.valueType = xml.Attribute("value-type", kOffice);
    cell.extensionValueType = xml.Attribute("value-type", kCalcExtension);
    if (IsNumberType(cell.valueType)) {
        cell.value = xml.Attribute("value", kOffice);
    } else if (cell.valueType == "date") {
        cell.dateValue = xml.Attribute("date-value", kOffice);
    } else if (cell.valueType == "time") {
        cell.timeValue = xml.Attribute("time-value", kOffice);
    } else if (cell.valueType == "boolean") {
        cell.booleanValue = xml.Attribute("boolean-value", kOffice);
    } else if (cell.valueType == "string") {
        cell.stringValue = xml.Attribute("string-value", kOffice);
    }
    cell.hasFormula = xml.Attribute("formula", kTable).has_value();
    return cell;
}

bool NeedsText(const CellAttributes& cell) {
    return cell.extensionValueType == "error" || (cell.valueType == "string" && !cell.stringValue) ||
           !IsKnownType(cell.valueType);
}

std::optional<CellValue> CellValueOf(const CellAttributes& cell, std::string text,
                                     const std::string& partName) {
    auto damaged = [&partName]() {
        ThrowDamaged(partName + " holds a cell whose value does not fit its type");
    };
    CellValue value;
    if (cell.extensionValueType == "error") {
        value.kind = CellKind::Error;
        value.errorCode = ErrorCodeFromText(package::TrimXmlSpace(text)).value_or(ErrorCode::Value);
        return value;
    }
    if (IsNumberType(cell.valueType)) {
        const std::optional<double> number = cell.value ? package::ParseXmlNumber(*cell.value) : std::nullopt;
        if (!number) {
            damaged();
        }
        value.kind = CellKind::Number;
        value.number = *number;
    } else if (cell.valueType == "date" || cell.valueType == "time") {
        const std::optional<double> serial =
            cell.valueType == "date"
                ? (cell.dateValue ? SerialFromIsoDateTime(package::TrimXmlSpace(*cell.dateValue))
                                  : std::nullopt)
                : (cell.timeValue ? DaysFromIsoDuration(package::TrimXmlSpace(*cell.timeValue))
                                  : std::nullopt);
        if (!serial) {
            damaged();
        }
        value.kind = CellKind::Date;
        value.number = *serial;
    } else if (cell.valueType == "boolean") {
        const std::optional<bool> boolean =
            cell.booleanValue ? package::ParseXmlBoolean(*cell.booleanValue) : std::nullopt;
        if (!boolean) {
            damaged();
        }
        value.kind = CellKind::Boolean;
        value.boolean = *boolean;
    } else if (cell.valueType == "string") {
        value.kind = CellKind::Text;
        value.text = cell.stringValue ? *cell.stringValue : std::move(text);
    } else if (!text.empty() || cell.hasFormula) {
        value.kind = CellKind::Text;
        value.text = std::move(text);
    } else {
        return std::nullopt;
    }
    return value;
}

}  // namespace phonecheck::spreadsheet::ods
