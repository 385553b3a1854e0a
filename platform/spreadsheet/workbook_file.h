// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Opening a workbook file of any format the embedded application reads: binary .xls (a compound file),
// .xlsx and .ods (zip packages, told apart by the parts they hold), recognised from the file's content
// whatever its name, and delimited text, read only from a file whose name says it is text (.csv, .tsv,
// .txt), so that a text file of another kind given by mistake is not taken for a table.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "common/input_options.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::spreadsheet {

// The start of a file that is looked at to recognise its format (64 KiB): a file that is no workbook is
// refused after reading at most this much of it.
inline constexpr std::size_t kRecognisedStartBytes = 64 * 1024;

// The workbook in bytes, recognised by content: a compound file (or the bare record stream of Excel 2 to
// 4) is an .xls workbook, a zip package an .xlsx or .ods one by the parts it holds. Other bytes are text
// when their first kRecognisedStartBytes can be (LooksLikeText: no NUL byte, or UTF-16 with its
// byte-order mark); text is read as delimited text (csv_loader.h) when fileName ends in .csv, .tsv or
// .txt, in any case. fileName serves that rule only. WorkbookLoadError with a description: "The file is
// empty" for no bytes; "The file is text, not a workbook; to read it as delimited text, give it a name
// ending in .csv" for text under another name; under a text name, kUnmarkedUtf16 ("The file looks like
// UTF-16 text without a byte-order mark; ...") for a start that LooksLikeUnmarkedUtf16; "The file is not a
// workbook this program can read; it reads .xlsx, .ods, binary .xls and .csv files" for anything else; a
// workbook of Excel 2 to 4 is named as such; and the descriptions of each format's loader for a damaged,
// encrypted or oversized one.
Workbook LoadWorkbookBytes(std::string_view bytes, std::string_view fileName);

// The workbook in the file at path, recognised as LoadWorkbookBytes recognises it from its bytes and
// path, and read from the open file piece by piece (a zip package where its directory and parts lie),
// never held in memory whole. Text read from a pipe or standard input under a name that is no text name
// is refused with "The file is text read from a pipe or standard input, where delimited text cannot be
// recognised; give the file itself, named .csv, .tsv or .txt". WorkbookLoadError also when the file does not
// exist or cannot be read ("The file does not exist", "The file cannot be read (Permission denied)" with the
// system's reason, ...) or is larger than 1 GB ("The file is larger than 1 GB"). options say whether path
// may name a stream (as OpenInputFile takes one) and what notes the rows as they load; by default, a
// plain file that nobody watches.
Workbook LoadWorkbookFile(const std::string& path, const InputOptions& options = {});

}  // namespace phonecheck::spreadsheet
