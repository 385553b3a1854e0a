// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The text of a string item of an .xlsx part: a shared string (<si>) or an inline string (<is>). Plain
// text is one <t> element; rich text is a series of runs (<r>), each with its formatting (<rPr>, left
// out) and its <t>. Phonetic guides (<rPh>) show readings above the text and are not part of it.
#pragma once

#include <string>

#include "platform/spreadsheet/xml/xml_reader.h"

namespace phonecheck::spreadsheet::xlsx {

// From the start of a string item element: gives its text (every <t> outside phonetic guides, in order,
// with the _xHHHH_ escapes decoded; white space as stored, whatever xml:space says) and moves on to the
// item's end. Throws "The workbook is too large to load: ..." for a text past kMaxCellTextBytes, and the
// failures of XmlReader::Next().
std::string ReadStringItem(xml::XmlReader& xml);

}  // namespace phonecheck::spreadsheet::xlsx
