#include "run/check_run.h"

#include "readers/cos_file.h"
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

// Shows the busy notice for its lifetime.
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

    const auto cosFile = host.AskForFile(kCosTitle, kCosFilter);
    if (!cosFile) {
        return;
    }
    LoadCosFile(*cosFile);

    const auto directoryFile = host.AskForFile(kDirectoryTitle, kDirectoryFilter);
    if (!directoryFile) {
        return;
    }
    {
        const BusyNotice busy(host);
        host.ProcessPendingMessages();
        ReadDirectoryFile(*directoryFile);
    }

    const auto tabFile = host.AskForFile(kTabTitle, kTabFilter);
    if (!tabFile) {
        return;
    }
    host.ClearResults();
    const TextLines tabLines = ReadTextLines(*tabFile);
    ScanTabFile(tabLines, host.SelectedSource(), host);
    host.SetCountText(IntToText(host.ResultCount()));
}

}  // namespace phonecheck
