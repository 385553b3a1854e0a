// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What value a cell of an OpenDocument spreadsheet holds, from the attributes of its element and, where
// they do not say it, its text. A cell's value is typed by office:value-type; a formula cell holds the
// result the file stores, which is never recalculated.
#pragma once

#include <optional>
#include <string>

#include "platform/spreadsheet/workbook/workbook.h"
#include "platform/spreadsheet/xml/xml_reader.h"

namespace phonecheck::spreadsheet::ods {

// The attributes of a cell element (<table:table-cell> or <table:covered-table-cell>) that say what it
// holds.
struct CellAttributes {
    std::optional<std::string> valueType;           // office:value-type
    std::optional<std::string> extensionValueType;  // calcext:value-type, LibreOffice's own
    std::optional<std::string> value;               // office:value (float, percentage, currency)
    std::optional<std::string> dateValue;           // office:date-value
    std::optional<std::string> timeValue;           // office:time-value
    std::optional<std::string> booleanValue;        // office:boolean-value
    std::optional<std::string> stringValue;         // office:string-value
    bool hasFormula = false;                        // table:formula
    std::optional<std::string> columnsRepeated;     // table:number-columns-repeated
};

// Reads the attributes of the cell element the reader stands on, in one pass over them.
CellAttributes ReadCellAttributes(const xml::XmlReader& xml);

// True when the cell's value depends on its text (cell_text.h), which must then be read.
bool NeedsText(const CellAttributes& cell);

// The cell's value, or nothing for a cell that holds none (an empty or merely formatted cell). text is
// the cell's text when NeedsText, else ignored, and paragraphs whether it holds a paragraph (cell_text.h);
// the text of a Text value is added to texts. By office:value-type:
//   float, percentage, currency  office:value             -> Number (a percentage as its fraction)
//   date                         office:date-value         -> Date, the ISO date as a 1900 serial
//   time                         office:time-value         -> Date, the ISO duration as days (PT12H: 0.5)
//   boolean                      office:boolean-value      -> Boolean
//   string                       office:string-value, else the text -> Text
//   none (or unknown)            the text, when there is any or the cell has a formula -> Text
// A formula (table:formula) whose result the file does not store is Uncomputed: of a type above without
// its value attribute, or of no type and without a paragraph (a program that writes workbooks without
// calculating them writes <table:table-cell table:formula="of:=A1*2"/>).
// OpenDocument has no error values: LibreOffice writes a formula's error result as a string cell whose
// text is the error ("#DIV/0!"), marked calcext:value-type="error". Such a cell is an Error: #NULL!,
// #DIV/0!, #VALUE!, #REF!, #NAME?, #NUM!, #N/A by its text, and #VALUE! for LibreOffice's own errors
// ("Err:502"), which the binary format has no code for. Without the marker (other programs) the text
// stays text. Throws WorkbookLoadError "The workbook is damaged: <partName> holds a cell whose value does
// not fit its type" when the value attribute is missing or invalid.
std::optional<CellValue> CellValueOf(const CellAttributes& cell, std::string text, bool paragraphs,
                                     TextStore& texts, const std::string& partName);

}  // namespace phonecheck::spreadsheet::ods
