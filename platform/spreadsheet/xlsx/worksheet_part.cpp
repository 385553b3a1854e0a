// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xlsx/worksheet_part.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/spreadsheet/workbook/cell_error_text.h"
#include "platform/spreadsheet/workbook/cell_reference.h"
#include "platform/spreadsheet/workbook/date_serial.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xlsx/escaped_text.h"
#include "platform/spreadsheet/xlsx/string_item.h"
#include "platform/spreadsheet/xml/xml_reader.h"
#include "platform/spreadsheet/xml/xml_values.h"

namespace phonecheck::spreadsheet::xlsx {
namespace {

using xml::XmlNode;
using xml::XmlReader;

// Element depths inside a worksheet part: <worksheet> 0, <sheetData> 1, <row> 2, <c> 3, <v> 4.
constexpr int kSheetDataDepth = 1;
constexpr int kRowDepth = 2;
constexpr int kCellDepth = 3;

// A cell's type (its t attribute), known as soon as the attribute is read, so that the attribute's text
// need not outlive the reading of the cell's content.
enum class CellType : std::uint8_t {
    Number,
    SharedString,
    String,
    Boolean,
    Error,
    Date,
    InlineString,
    Unknown
};

CellType TypeOf(std::string_view type) {
    if (type == "n") {
        return CellType::Number;
    }
    if (type == "s") {
        return CellType::SharedString;
    }
    if (type == "str") {
        return CellType::String;
    }
    if (type == "b") {
        return CellType::Boolean;
    }
    if (type == "e") {
        return CellType::Error;
    }
    if (type == "d") {
        return CellType::Date;
    }
    if (type == "inlineStr") {
        return CellType::InlineString;
    }
    return CellType::Unknown;
}

// A cell's style (its s attribute) as read: whether it has one, and the format index it names, if it is
// one.
struct CellStyle {
    bool present = false;
    std::optional<std::uint64_t> index;
};

// What a <c> element holds besides its attributes.
struct CellContent {
    const std::string* value = nullptr;     // the text of <v>, when it has one
    std::optional<std::string> inlineText;  // the text of <is>
    bool formula = false;                   // it has an <f>
};

class SheetReader {
  public:
    SheetReader(XmlReader& xml, const std::string& partName, const SheetContext& context, SheetBuilder& cells)
        : m_xml(xml), m_partName(partName), m_context(context), m_cells(cells) {}

    void Read() {
        while (m_xml.Next()) {
            if (m_xml.Node() != XmlNode::StartElement) {
                continue;
            }
            if (m_xml.Depth() == kSheetDataDepth && m_xml.LocalName() == "sheetData") {
                m_inSheetData = true;
            } else if (m_xml.Depth() == kSheetDataDepth) {
                m_inSheetData = false;
            } else if (m_inSheetData && m_xml.Depth() == kRowDepth && m_xml.LocalName() == "row") {
                StartRow();
            } else if (m_inSheetData && m_xml.Depth() == kCellDepth && m_xml.LocalName() == "c") {
                ReadCell();
            }
        }
    }

  private:
    [[noreturn]] void Damaged(const std::string& what) const { ThrowDamaged(m_partName + " " + what); }

    // Adds a text of the sheet's own to the texts and gives the index a cell names it by.
    std::uint32_t OwnText(std::string_view text) {
        const std::uint32_t index = m_context.texts.Add(text);
        return m_context.pending == nullptr ? index : index | PendingSharedStrings::kOwnTextMark;
    }

    void StartRow() {
        const std::optional<std::string_view> number = m_xml.AttributeText("r");
        if (number) {
            const std::optional<std::uint64_t> row = xml::ParseXmlUnsigned(*number);
            if (!row || *row < 1 || *row > kMaxRows) {
                Damaged("holds an invalid row number");
            }
            m_row = static_cast<std::uint32_t>(*row);
        } else {
            if (m_row >= kMaxRows) {
                Damaged("holds a row past the last row");
            }
            ++m_row;
        }
        m_column = 0;
    }

    void ReadCell() {
        if (m_row == 0) {
            m_row = 1;  // a cell outside any row element: taken as standing in the first row
        }
        // The attributes' texts last until the reader moves on: the reference is parsed, the type and
        // style are taken in, before the content is read.
        std::optional<std::string_view> reference;
        CellType type = CellType::Number;
        CellStyle style;
        m_xml.ForEachAttribute([&](std::string_view name, std::string_view ns, std::string_view value) {
            if (!ns.empty()) {
                return;
            }
            if (name == "r") {
                reference = value;
            } else if (name == "t") {
                type = TypeOf(value);
            } else if (name == "s") {
                style.present = true;
                style.index = xml::ParseXmlUnsigned(value);
            }
        });
        CellPosition at;
        if (reference) {
            const std::optional<CellPosition> parsed = ParseCellAddress(*reference);
            if (!parsed || reference->find('$') != std::string_view::npos) {
                Damaged("holds an invalid cell reference");
            }
            at = *parsed;
        } else {
            if (m_column >= kMaxColumns) {
                Damaged("holds a cell past the last column");
            }
            at = CellPosition{m_row, m_column + 1};
        }
        m_column = at.column;

        const CellContent content = ReadContent();
        m_cells.Put(at.row, at.column, Value(type, style, content));
    }

    CellContent ReadContent() {
        CellContent content;
        while (m_xml.Node() != XmlNode::EndElement || m_xml.Depth() != kCellDepth) {
            if (!m_xml.Next()) {
                return content;  // cannot happen: the reader fails on a document cut short
            }
            if (m_xml.Node() != XmlNode::StartElement || m_xml.Depth() != kCellDepth + 1) {
                continue;
            }
            if (m_xml.LocalName() == "v") {
                xml::ReadElementText(m_xml, kMaxCellTextBytes, m_value);
                content.value = &m_value;
            } else if (m_xml.LocalName() == "is") {
                content.inlineText = ReadStringItem(m_xml);
            } else {
                content.formula = content.formula || m_xml.LocalName() == "f";
                m_xml.SkipElement();  // <f>, <extLst>
            }
        }
        return content;
    }

    // The cell's value, by its type, from its content.
    CellValue Value(CellType type, const CellStyle& style, const CellContent& content) {
        if (type == CellType::InlineString) {
            return InlineStringValue(content);
        }
        if (content.value == nullptr) {
            if (type == CellType::Unknown) {
                Damaged("holds a cell of an unknown type");
            }
            // Formatting only, or a formula whose result was never computed (a program that writes
            // workbooks without calculating them writes <c><f>...</f></c>).
            return content.formula ? CellValue::Uncomputed() : CellValue::Empty();
        }
        const std::string_view text = *content.value;
        switch (type) {
            case CellType::Number:
                if (xml::TrimXmlSpace(text).empty()) {
                    return content.formula ? CellValue::Uncomputed() : CellValue::Empty();
                }
                return NumberValue(text, style);
            case CellType::SharedString:
                return SharedStringValue(text);
            case CellType::String:
                return CellValue::Text(OwnText(DecodeEscapes(text)));
            case CellType::Boolean:
                return BooleanValue(text);
            case CellType::Error:
                return ErrorValue(text);
            case CellType::Date:
                return DateValue(text);
            case CellType::InlineString:
            case CellType::Unknown:
                break;
        }
        Damaged("holds a cell of an unknown type");
    }

    // t="inlineStr": the text of <is>, or else of <v>; Empty without either.
    CellValue InlineStringValue(const CellContent& content) {
        if (!content.inlineText && content.value == nullptr) {
            return CellValue::Empty();
        }
        return CellValue::Text(
            OwnText(content.inlineText ? *content.inlineText : DecodeEscapes(*content.value)));
    }

    // t="s": the index of a shared string, checked now or, while the shared strings are still being read,
    // kept for the check once they are.
    CellValue SharedStringValue(std::string_view text) {
        const std::optional<std::uint64_t> index = xml::ParseXmlUnsigned(text);
        if (!index || (m_context.pending == nullptr && *index >= m_context.sharedStringCount)) {
            Damaged("refers to a shared string that does not exist");
        }
        if (m_context.pending != nullptr) {
            m_context.pending->any = true;
            m_context.pending->largestIndex = std::max(m_context.pending->largestIndex, *index);
        }
        return CellValue::Text(static_cast<std::uint32_t>(*index));
    }

    CellValue BooleanValue(std::string_view text) const {
        const std::optional<bool> boolean = xml::ParseXmlBoolean(text);
        if (!boolean) {
            Damaged("holds an invalid truth value");
        }
        return CellValue::Boolean(*boolean);
    }

    // t="e": the error its text names (ErrorCodeOfErrorCell).
    static CellValue ErrorValue(std::string_view text) {
        return CellValue::Error(ErrorCodeOfErrorCell(xml::TrimXmlSpace(text)));
    }

    // t="d": an ISO 8601 date and time.
    CellValue DateValue(std::string_view text) const {
        const std::optional<double> serial = SerialFromIsoDateTime(xml::TrimXmlSpace(text));
        if (!serial) {
            Damaged("holds an invalid date");
        }
        return CellValue::Date(*serial);
    }

    CellValue NumberValue(std::string_view text, const CellStyle& style) const {
        const std::optional<double> number = xml::ParseXmlNumber(text);
        if (!number) {
            Damaged("holds an invalid number");
        }
        if (style.present && !style.index) {
            Damaged("holds an invalid cell format index");
        }
        const bool dateFormat =
            style.present && *style.index < m_context.dateStyles.size() && m_context.dateStyles[*style.index];
        return NumberOrDate(*number, dateFormat, m_context.dates1904);
    }

    XmlReader& m_xml;
    const std::string& m_partName;
    const SheetContext& m_context;
    SheetBuilder& m_cells;
    bool m_inSheetData = false;
    std::uint32_t m_row = 0;     // the current row, 1-based; 0 before the first
    std::uint32_t m_column = 0;  // the column of the row's last cell; 0 before its first
    std::string m_value;         // the text of the current cell's <v>, its room kept from cell to cell
};

}  // namespace

Worksheet ReadWorksheetPart(ByteSource& part, std::string name, const SheetContext& context,
                            WorkbookBudget& budget) {
    SheetBuilder cells(std::move(name), budget);
    XmlReader xml(part);
    SheetReader(xml, part.Name(), context, cells).Read();
    return cells.Finish();
}

}  // namespace phonecheck::spreadsheet::xlsx
