// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/xls_loader.h"

#include "common/errors.h"
#include "common/whole_file.h"
#include "platform/spreadsheet/workbook/file_open_failure.h"
#include "platform/spreadsheet/workbook/file_piece.h"
#include "platform/spreadsheet/xls/biff_decoder.h"
#include "platform/spreadsheet/xls/biff_version.h"
#include "platform/spreadsheet/xls/compound_file.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet {
namespace {

constexpr std::string_view kCompoundFileSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

}  // namespace

bool IsCompoundFile(std::string_view bytes) {
    return bytes.starts_with(kCompoundFileSignature);
}

Workbook LoadXlsBytes(std::string_view bytes) {
    if (!IsCompoundFile(bytes)) {
        if (xls::StartsWithOldBiffBof(bytes)) {
            throw WorkbookLoadError(xls::kOldBiff);
        }
        throw WorkbookLoadError(xls::kNotAWorkbook);
    }
    return xls::DecodeBiffStream(xls::ViewOf(xls::ReadWorkbookStream(bytes)));
}

Workbook LoadXlsOfFile(int fd, std::uint64_t fileSize) {
    // The start of the file tells a compound file from the bare record stream of Excel 2 to 4 and from
    // anything else, which LoadXlsBytes refuses by these bytes alone.
    const std::string start = ReadFilePiece(fd, 0, 16);
    if (!IsCompoundFile(start)) {
        return LoadXlsBytes(start);
    }
    return xls::DecodeBiffStream(xls::ViewOf(xls::ReadWorkbookStreamOfFile(fd, fileSize)));
}

Workbook LoadXlsFile(const std::string& path) {
    return LoadingFile(path, StreamInputs::Refused, OpenFailureWording::Plain, [&] {
        const OpenedFile file = OpenInputFile(path, StreamInputs::Refused);
        return LoadXlsOfFile(file.descriptor.get(), file.size);
    });
}

}  // namespace phonecheck::spreadsheet
