// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/ods/content_part.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/spreadsheet/ods/cell_text.h"
#include "platform/spreadsheet/ods/cell_value.h"
#include "platform/spreadsheet/ods/namespaces.h"
#include "platform/spreadsheet/workbook/cell_reference.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"
#include "platform/spreadsheet/xml/xml_reader.h"
#include "platform/spreadsheet/xml/xml_values.h"

namespace phonecheck::spreadsheet::ods {
namespace {

using xml::XmlNode;
using xml::XmlReader;

// Streams the content part of an OpenDocument spreadsheet into a workbook, one worksheet for each
// table directly inside the spreadsheet element. ReadContentPart finds the tables and gives each a
// fresh SheetBuilder and TableReader; the reader gathers a row's cells, widened by their column
// repeats, and then writes that row as often as its row repeat says. Each reading step starts on
// an element's start tag and leaves the reader at its end, which the depth comparisons in the
// loops rely on. The text store, the cell budget and the repeat budget are shared by the sheets,
// so limits apply to the workbook as a whole.
bool Is(const XmlReader& xml, const char* ns, std::string_view localName) {
    return xml.LocalName() == localName && xml.NamespaceUri() == ns;
}

// The copies repeat counts have made so far in the workbook.
class RepeatBudget {
  public:
    // Takes count more copies; throws "The workbook is too large to load: ..." past kMaxRepeatedCells.
    void Take(std::uint64_t count) {
        // Compares with what is left instead of adding first, as a huge count from the file could
        // wrap the sum around. m_copies stays within the limit, so the subtraction cannot go below
        // zero.
        if (count > kMaxRepeatedCells - m_copies) {
            ThrowTooLarge("its repeated cells make more than " + std::to_string(kMaxRepeatedCells) +
                          " copies");
        }
        m_copies += count;
    }

  private:
    std::uint64_t m_copies = 0;
};

// Reads one table. The row position starts at 0 and is not reset, so each table needs its own
// instance, while the referenced objects must outlive it.
class TableReader {
  public:
    TableReader(XmlReader& xml, const std::string& partName, SheetBuilder& cells, TextStore& texts,
                RepeatBudget& repeats)
        : m_xml(xml), m_partName(partName), m_cells(cells), m_texts(texts), m_repeats(repeats) {}

    // From the start of <table:table> to its end.
    void Read() {
        const int tableDepth = m_xml.Depth();
        while (m_xml.Next()) {
            if (m_xml.Node() == XmlNode::EndElement && m_xml.Depth() == tableDepth) {
                return;
            }
            if (m_xml.Node() != XmlNode::StartElement) {
                continue;
            }
            // Rows are accepted at whatever depth they turn up, which is how those inside row
            // groups are found: the group elements are simply entered, and other elements are
            // skipped whole.
            if (Is(m_xml, kTable, "table-row")) {
                ReadRow();
            } else if (!(Is(m_xml, kTable, "table-rows") || Is(m_xml, kTable, "table-header-rows") ||
                         Is(m_xml, kTable, "table-row-group"))) {
                m_xml.SkipElement();  // columns, forms, shapes, named ranges of the table
            }
            // Row groups: their rows are read as they come.
        }
    }

  private:
    std::uint64_t RepeatCount(const char* attribute) const {
        return RepeatCountOf(m_xml.Attribute(attribute, kTable));
    }

    // A repeat count's value: 1 when the attribute is missing.
    std::uint64_t RepeatCountOf(const std::optional<std::string>& text) const {
        if (!text) {
            return 1;
        }
        const std::optional<std::uint64_t> count = xml::ParseXmlUnsigned(*text);
        // Zero is refused along with unreadable numbers; the later columns - 1 and rows - 1 would
        // wrap around on it.
        if (!count || *count == 0) {
            ThrowDamaged(m_partName + " holds an invalid repeat count");
        }
        return *count;
    }

    // From the start of <table:table-row> to its end: its cells, then the row repeated.
    void ReadRow() {
        // Read now, while the reader still stands on the row's start tag; the count is used after
        // the cells have been read.
        const std::uint64_t rows = RepeatCount("number-rows-repeated");
        const int rowDepth = m_xml.Depth();
        m_rowCells.clear();
        std::uint64_t column = 0;  // the columns passed so far in this row
        while (m_xml.Next()) {
            if (m_xml.Node() == XmlNode::EndElement && m_xml.Depth() == rowDepth) {
                break;
            }
            if (m_xml.Node() != XmlNode::StartElement) {
                continue;
            }
            // Covered cells count too, since they take up columns and the cells after them would
            // otherwise move left.
            if (m_xml.Depth() == rowDepth + 1 &&
                (Is(m_xml, kTable, "table-cell") || Is(m_xml, kTable, "covered-table-cell"))) {
                ReadCell(column);
            } else {
                m_xml.SkipElement();
            }
        }
        PutRow(rows);
    }

    void ReadCell(std::uint64_t& column) {
        // Taken before the content is read or skipped, since both move the reader off the start
        // tag.
        const CellAttributes attributes = ReadCellAttributes(m_xml);
        const std::uint64_t columns = RepeatCountOf(attributes.columnsRepeated);
        std::string text;
        bool paragraphs = false;
        if (NeedsText(attributes)) {
            text = ReadCellText(m_xml, &paragraphs);
        } else {
            m_xml.SkipElement();
        }
        // Converted once per cell element, so a repeated text is added to the store a single time,
        // however many copies follow.
        std::optional<CellValue> value =
            CellValueOf(attributes, std::move(text), paragraphs, m_texts, m_partName);
        // Empty cells just move the position. Their count may run far past the last column without
        // failing: the inner min keeps the sum from overflowing, and the outer one stops at the
        // limit, where a later cell with a value is refused.
        if (!value) {
            column =
                std::min<std::uint64_t>(column + std::min<std::uint64_t>(columns, kMaxColumns), kMaxColumns);
            return;
        }
        if (columns > kMaxColumns - column) {
            ThrowTooLarge("a sheet goes past column " + std::to_string(kMaxColumns));
        }
        // The cell itself is not a copy: a repeat count of 5 takes 4 from the budget.
        m_repeats.Take(columns - 1);
        for (std::uint64_t i = 0; i < columns; ++i) {
            // column counts the columns already passed, while stored columns start at 1: after 2
            // columns, a cell repeated 3 times lands in 3, 4 and 5.
            m_rowCells.emplace_back(static_cast<std::uint32_t>(column + i + 1), *value);
        }
        column += columns;
    }

    void PutRow(std::uint64_t rows) {
        // Rows without values store nothing and may run past the last row, so a long empty tail
        // costs no budget.
        if (m_rowCells.empty()) {
            m_row = std::min<std::uint64_t>(m_row + std::min<std::uint64_t>(rows, kMaxRows), kMaxRows);
            return;
        }
        if (rows > kMaxRows - m_row) {
            ThrowTooLarge("a sheet goes past row " + std::to_string(kMaxRows));
        }
        // The row as read is already paid for, so only its repeats count here. A cell repeated
        // over 4 columns and 3 rows took 3 copies in ReadCell and takes 2 * 4 = 8 here, 11 beside
        // the original.
        m_repeats.Take((rows - 1) * m_rowCells.size());
        // Asks for the whole block of rows at once, so a block that is too large fails before its
        // first cell is put.
        if (!m_cells.Budget().CellsFit(rows * m_rowCells.size())) {
            WorkbookBudget::ThrowTooManyCells();
        }
        for (std::uint64_t r = 0; r < rows; ++r) {
            // Raised before the cells are put, because stored rows start at 1.
            ++m_row;
            for (const auto& [column, value] : m_rowCells) {
                m_cells.Put(static_cast<std::uint32_t>(m_row), column, value);
            }
        }
    }

    XmlReader& m_xml;
    const std::string& m_partName;
    SheetBuilder& m_cells;
    TextStore& m_texts;
    RepeatBudget& m_repeats;
    std::uint64_t m_row = 0;  // the rows passed so far
    // The current row's values with their columns, counted from 1; empty cells leave gaps in the
    // numbering.
    std::vector<std::pair<std::uint32_t, CellValue>> m_rowCells;
};

}  // namespace

Workbook ReadContentPart(ByteSource& part) {
    Workbook workbook;
    WorkbookBudget budget;
    RepeatBudget repeats;
    XmlReader xml(part);
    int spreadsheetDepth = -1;  // the depth of <office:spreadsheet> while inside it
    bool spreadsheet = false;
    while (xml.Next()) {
        // Once the spreadsheet element has ended, the depth returns to -1, so a table after it is
        // not taken for a sheet.
        if (xml.Node() == XmlNode::EndElement && xml.Depth() == spreadsheetDepth) {
            spreadsheetDepth = -1;
        }
        if (xml.Node() != XmlNode::StartElement) {
            continue;
        }
        if (Is(xml, kOffice, "spreadsheet") && spreadsheetDepth < 0) {
            spreadsheetDepth = xml.Depth();
            // Stays set after the element ends, unlike the depth, so that the check at the end can
            // tell a document without a spreadsheet from one whose spreadsheet has no tables.
            spreadsheet = true;
        } else if (spreadsheetDepth >= 0 && xml.Depth() == spreadsheetDepth + 1 && Is(xml, kTable, "table")) {
            std::string name = xml.Attribute("name", kTable).value_or("");
            // An unnamed table is named after its place: the third table becomes "Sheet3".
            if (name.empty()) {
                name = "Sheet" + std::to_string(workbook.worksheets.size() + 1);
            }
            SheetBuilder cells(std::move(name), budget);
            TableReader(xml, part.Name(), cells, workbook.texts, repeats).Read();
            // Finish comes after Read has put the table's cells; a table without values still
            // becomes a worksheet, which keeps the numbering of the sheets after it.
            workbook.worksheets.push_back(cells.Finish());
        } else if (spreadsheetDepth >= 0 && xml.Depth() == spreadsheetDepth + 1) {
            xml.SkipElement();  // calculation settings, named expressions, database ranges
        }
    }
    if (!spreadsheet) {
        throw WorkbookLoadError(kNotAWorkbook);
    }
    return workbook;
}

}  // namespace phonecheck::spreadsheet::ods
