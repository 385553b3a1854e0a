#include "run/check_run.h"

#include "common/errors.h"
#include "readers/code_table.h"
#include "readers/cos_file.h"
#include "readers/directory.h"
#include "readers/directory_file.h"
#include "readers/int_text.h"
#include "readers/text_lines.h"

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

// Shows the busy notice when made and hides it again when it goes, also when the Directory read throws:
// the failure's error box must not sit beside a notice saying the work goes on.
class BusyNotice {
  public:
    explicit BusyNotice(RunHost& host) : m_host(host) { m_host.SetBusyVisible(true); }
    ~BusyNotice() { m_host.SetBusyVisible(false); }
    BusyNotice(const BusyNotice&) = delete;
    BusyNotice& operator=(const BusyNotice&) = delete;

  private:
    RunHost& m_host;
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
    {
        // The notice is shown here and hidden at the end of this block (~BusyNotice), however it ends.
        const BusyNotice busy(host);
        host.ProcessPendingMessages();
        ReadDirectoryFile(*directoryFile);
    }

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
    std::vector<std::string> warnings;
    if (!CodeTableHasNumbers()) {
        warnings.push_back("The Cos.dat file " + cosFile +
                           " gives no code a telephone number; is it the right file?");
    }
    if (DirectoryCount <= 0) {
        warnings.push_back("Column B of the Directory file " + directoryFile +
                           " holds no four-digit number; is it the right file?");
    }
    if (tabDataLines == 0) {
        warnings.push_back("The Tab file " + tabFile +
                           " holds no data line (a line of at least 68 characters); is it the right file?");
    }
    return warnings;
}

}  // namespace phonecheck
