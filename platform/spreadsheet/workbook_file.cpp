#include "platform/spreadsheet/workbook_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "common/errors.h"
#include "common/whole_file.h"
#include "platform/spreadsheet/csv/csv_loader.h"
#include "platform/spreadsheet/ods/ods_loader.h"
#include "platform/spreadsheet/package/zip_package.h"
#include "platform/spreadsheet/xls/biff_version.h"
#include "platform/spreadsheet/xls/xls_loader.h"
#include "platform/spreadsheet/xlsx/xlsx_loader.h"

namespace phonecheck::spreadsheet {
namespace {

constexpr const char* kNoWorkbookRead =
    "The file is not a workbook this program can read; it reads .xlsx, .ods, binary .xls and .csv files";

// The workbook of a zip package, recognised by the parts it holds: an .xlsx package has a workbook part,
// an .ods package names its type in its "mimetype" part (or, without one, has a content part). Nothing
// when the package is neither.
std::optional<Workbook> LoadZipWorkbook(std::string_view bytes) {
    package::ZipPackage package(bytes);
    if (IsXlsxPackage(package)) {
        return LoadXlsxPackage(package);
    }
    if (IsOdsPackage(package)) {
        return LoadOdsPackage(package);
    }
    return std::nullopt;
}

std::string WhyUnreadable(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR ? "The file does not exist" : "The file cannot be read";
    }
    if (S_ISDIR(status.st_mode)) {
        return "The name is that of a folder, not of a file";
    }
    if (!S_ISREG(status.st_mode)) {
        return "The name is that of a device or pipe, not of a file";
    }
    return "The file cannot be read";
}

}  // namespace

Workbook LoadWorkbookBytes(std::string_view bytes) {
    // A workbook of Excel 2 to 4 is a bare record stream; the .xls loader names its format as unsupported.
    // An encrypted .xlsx is kept in a compound file too; the .xls loader names it as encrypted.
    if (IsCompoundFile(bytes) || xls::StartsWithOldBiffBof(bytes)) {
        return LoadXlsBytes(bytes);
    }
    if (package::IsZipFile(bytes)) {
        if (std::optional<Workbook> workbook = LoadZipWorkbook(bytes)) {
            return std::move(*workbook);
        }
    }
    // Anything else that is text is read as delimited text, each field as written.
    if (LooksLikeText(bytes)) {
        return LoadCsvBytes(bytes);
    }
    throw WorkbookLoadError(kNoWorkbookRead);
}

Workbook LoadWorkbookFile(const std::string& path) {
    try {
        const OpenedFile file = OpenRegularFile(path);
        // A binary workbook is read from the file where its stream lies; the other formats are read
        // whole.
        char start[8] = {};
        const ssize_t got = ::pread(file.descriptor.get(), start, sizeof start, 0);
        if (got > 0 && IsCompoundFile(std::string_view(start, static_cast<std::size_t>(got)))) {
            return LoadXlsOfFile(file.descriptor.get(), file.size);
        }
        return LoadWorkbookBytes(ReadOpenedFile(file, path));
    } catch (const FileOpenError&) {
        throw WorkbookLoadError(WhyUnreadable(path));
    } catch (const FileTooLargeError& error) {
        throw WorkbookLoadError("The file is larger than " + SizeText(error.maxBytes()));
    }
}

}  // namespace phonecheck::spreadsheet
