// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The yardstick for the XML loaders: the file read, its zip package opened and the named parts unpacked
// and passed through the XML reader node by node, nothing kept. What a loader does on top of this (the
// cells, the shared strings, the in-memory Workbook) is what the .xlsx and .ods benchmarks weigh.
#pragma once

#include <initializer_list>
#include <string>

namespace phonecheck::bench {

// The parts of an .xlsx workbook of one sheet that its loader reads for the cells.
inline constexpr std::initializer_list<const char*> kXlsxCellParts = {"xl/sharedStrings.xml",
                                                                      "xl/worksheets/sheet1.xml"};

// One pass of the XML reader over the named parts of the zip package at path. Gives the number of nodes
// read. Throws the package's and the reader's failures when the file is no zip package, lacks a part or
// a part is not well-formed XML.
long BareXmlPass(const std::string& path, std::initializer_list<const char*> parts);

}  // namespace phonecheck::bench
