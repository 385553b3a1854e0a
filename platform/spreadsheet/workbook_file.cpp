// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook_file.h"

#include <optional>
#include <utility>

#include "common/ascii.h"
#include "common/errors.h"
#include "common/stream_inputs.h"
#include "common/whole_file.h"
#include "platform/spreadsheet/csv/csv_loader.h"
#include "platform/spreadsheet/ods/ods_loader.h"
#include "platform/spreadsheet/workbook/file_open_failure.h"
#include "platform/spreadsheet/workbook/file_piece.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/load_progress.h"
#include "platform/spreadsheet/xls/biff_version.h"
#include "platform/spreadsheet/xls/xls_loader.h"
#include "platform/spreadsheet/xlsx/xlsx_loader.h"
#include "platform/spreadsheet/zip/zip_package.h"

namespace phonecheck::spreadsheet {
namespace {

constexpr const char* kNoWorkbookRead =
    "The file is not a workbook this program can read; it reads .xlsx, .ods, binary .xls and .csv files";
constexpr const char* kEmpty = "The file is empty";
constexpr const char* kTextElsewhereNamed =
    "The file is text, not a workbook; to read it as delimited text, give it a name ending in .csv";
constexpr const char* kTextFromAStream =
    "The file is text read from a pipe or standard input, where delimited text cannot be recognised; give "
    "the file itself, named .csv, .tsv or .txt";

// True when the start of a file is that of a binary .xls workbook: a compound file, or the bare record
// stream of Excel 2 to 4 (the .xls loader names that format as unsupported). An encrypted .xlsx is kept
// in a compound file too; the .xls loader names it as encrypted.
bool IsXlsStart(std::string_view start) {
    return IsCompoundFile(start) || xls::StartsWithOldBiffBof(start);
}

// True when the last part of fileName ends in .csv, .tsv or .txt, in any case.
bool HasTextName(std::string_view fileName) {
    if (fileName.size() < 4) {
        return false;
    }
    const std::string_view extension = fileName.substr(fileName.size() - 4);
    return EqualIgnoringAsciiCase(extension, ".csv") || EqualIgnoringAsciiCase(extension, ".tsv") ||
           EqualIgnoringAsciiCase(extension, ".txt");
}

// Throws unless a file with this start and name is read as delimited text. fromStream: the bytes came
// from a pipe or standard input, whose name cannot be changed to say what they hold.
void CheckDelimitedText(std::string_view start, std::string_view fileName, bool fromStream) {
    if (!LooksLikeText(start)) {
        // Under a text name, UTF-16 that lost its mark is named as such, as the text loader names it.
        if (HasTextName(fileName) && LooksLikeUnmarkedUtf16(start)) {
            throw WorkbookLoadError(kUnmarkedUtf16);
        }
        throw WorkbookLoadError(kNoWorkbookRead);
    }
    if (!HasTextName(fileName)) {
        throw WorkbookLoadError(fromStream ? kTextFromAStream : kTextElsewhereNamed);
    }
}

// The workbook of a zip package, recognised by the parts it holds: an .xlsx package has a workbook part,
// an .ods package names its type in its "mimetype" part (or, without one, has a content part). Nothing
// when the package is neither.
std::optional<Workbook> LoadZipWorkbook(zip::ZipPackage&& package) {
    if (IsXlsxPackage(package)) {
        return LoadXlsxPackage(package);
    }
    if (IsOdsPackage(package)) {
        return LoadOdsPackage(package);
    }
    return std::nullopt;
}

// The recognition of a workbook's format, the same for both entries: from the start of its file (at most
// kRecognisedStartBytes) and its name. A compound file (or the bare record stream of Excel 2 to 4) is
// read by loadXls(); a zip package that is an .xlsx or .ods one from the package openZip() opens; anything
// else by loadText() once CheckDelimitedText lets it through (fromStream as there). Each entry hands in
// how it reads each format: from the bytes in memory, or from the open file.
template <typename LoadXls, typename OpenZip, typename LoadText>
Workbook LoadRecognised(std::string_view start, std::string_view fileName, bool fromStream,
                        const LoadXls& loadXls, const OpenZip& openZip, const LoadText& loadText) {
    if (IsXlsStart(start)) {
        return loadXls();
    }
    if (zip::IsZipFile(start)) {
        if (std::optional<Workbook> workbook = LoadZipWorkbook(openZip())) {
            return std::move(*workbook);
        }
    }
    CheckDelimitedText(start, fileName, fromStream);
    return loadText();
}

}  // namespace

Workbook LoadWorkbookBytes(std::string_view bytes, std::string_view fileName) {
    if (bytes.empty()) {
        throw WorkbookLoadError(kEmpty);
    }
    const std::string_view start = bytes.substr(0, kRecognisedStartBytes);
    return LoadRecognised(
        start, fileName, /*fromStream=*/false, [&] { return LoadXlsBytes(bytes); },
        [&] { return zip::ZipPackage(bytes); }, [&] { return LoadCsvBytes(bytes); });
}

Workbook LoadWorkbookFile(const std::string& path, const InputOptions& options) {
    const WatchedLoad watched(options.progress);
    return LoadingFile(path, options.streams, OpenFailureWording::Explained, [&]() -> Workbook {
        const OpenedFile file = OpenInputFile(path, options.streams);
        if (file.size == 0) {
            throw WorkbookLoadError(kEmpty);
        }
        const int descriptor = file.descriptor.get();
        const std::string start = ReadFilePiece(descriptor, 0, kRecognisedStartBytes);
        return LoadRecognised(
            start, path, !file.state || NamesStandardInput(path, options.streams),
            [&] { return LoadXlsOfFile(descriptor, file.size); },
            [&] { return zip::ZipPackage(zip::ZipPackage::OpenFile{descriptor}); },
            [&] { return LoadCsvOfFile(descriptor, kMaxWholeFileBytes); });
    });
}

}  // namespace phonecheck::spreadsheet
