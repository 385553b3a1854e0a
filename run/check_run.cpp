#include "run/check_run.h"

#include "common/errors.h"
#include "readers/code_table.h"
#include "readers/cos_file.h"
#include "readers/directory.h"
#include "readers/int_text.h"
#include "readers/text_lines.h"
#include "run/busy_notice.h"

namespace phonecheck {
namespace {

bool runUnderWay = false;

class RunUnderWay {
  public:
    RunUnderWay() { runUnderWay = true; }
    ~RunUnderWay() { runUnderWay = false; }
    RunUnderWay(const RunUnderWay&) = delete;
    RunUnderWay& operator=(const RunUnderWay&) = delete;
};

}  // namespace

void RunCheck(RunHost& host) {
    if (runUnderWay) {
        return;
    }
    const RunUnderWay guard;

    const auto cosFile = host.AskForFile(InputKind::CosFile);
    if (!cosFile) {
        return;
    }
    LoadCosFile(*cosFile);

    const auto directoryFile = host.AskForFile(InputKind::DirectoryFile);
    if (!directoryFile) {
        return;
    }
    ReadDirectoryWithNotice(host, *directoryFile);

    const auto tabFile = host.AskForFile(InputKind::TabFile);
    if (!tabFile) {
        return;
    }
    host.ClearResults(CheckInputs(*cosFile, *directoryFile, *tabFile));
    const TextLines tabLines = ReadTextLines(*tabFile);
    std::size_t dataLines = 0;
    try {
        dataLines = ScanTabFile(tabLines, host.SelectedSource(), host);
    } catch (Error& failure) {
        failure.AddWhere("Tab file " + *tabFile);
        throw;
    }
    host.SetCountText(IntToText(host.ResultCount()));

    const std::vector<std::string> warnings = RunWarnings(*cosFile, *directoryFile, *tabFile, dataLines);
    if (!warnings.empty()) {
        host.ShowWarnings(warnings);
    }
}

std::vector<std::string> RunWarnings(const std::string& cosFile, const std::string& directoryFile,
                                     const std::string& tabFile, std::size_t tabDataLines) {
    std::vector<std::string> warnings = CosAndDirectoryWarnings(cosFile, directoryFile);
    if (tabDataLines == 0) {
        warnings.push_back("The Tab file " + tabFile +
                           " holds no data line (a line of at least 68 characters); is it the right file?");
    }
    return warnings;
}

std::vector<std::string> CosAndDirectoryWarnings(const std::string& cosFile,
                                                 const std::string& directoryFile) {
    std::vector<std::string> warnings;
    if (!CodeTableHasNumbers()) {
        warnings.push_back("The Cos.dat file " + cosFile +
                           " gives no code a telephone number; is it the right file?");
    }
    if (DirectoryCount <= 0) {
        warnings.push_back("Column B of the Directory file " + directoryFile +
                           " holds no four-digit number; is it the right file?");
    }
    return warnings;
}

}  // namespace phonecheck
