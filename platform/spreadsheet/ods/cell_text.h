// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The text a cell of an OpenDocument spreadsheet shows: its paragraphs (<text:p>, <text:h>), joined by
// line breaks. Inside a paragraph, white space in the XML is collapsed as OpenDocument prescribes (each
// run of spaces, tabs and line ends is one space; none at the start or end of the paragraph), while the
// elements that stand for white space add theirs as written: <text:s text:c="n"/> n spaces, <text:tab/>
// a tab, <text:line-break/> a line break. Spans, links and fields add their text; comments
// (<office:annotation>), notes and drawings inside a cell are not its text.
#pragma once

#include <string>

#include "platform/spreadsheet/xml/xml_reader.h"

namespace phonecheck::spreadsheet::ods {

// From the start of a cell element: gives the cell's text and moves on to the cell's end; sets
// *paragraphs, when given, to whether the cell holds a paragraph at all (<text:p/> is one, with no text).
// Throws "The workbook is too large to load: ..." for a text past kMaxCellTextBytes (sheet_builder.h),
// and the failures of XmlReader::Next().
std::string ReadCellText(xml::XmlReader& xml, bool* paragraphs = nullptr);

}  // namespace phonecheck::spreadsheet::ods
