// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// RunHost: what the check run needs from its surroundings. The window implements it with its dialogs
// and controls, the command line with its arguments, tests with a recording fake; the run itself is
// written once (check_run.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/stream_inputs.h"
#include "run/check_inputs.h"
#include "run/tab_scan.h"

namespace phonecheck {

class RunHost : public ResultSink {
  public:
    // Asks for the input file of kind (the window with its dialog for that kind, starting with an empty
    // name; the command line from its option). Gives the chosen name, or nothing when the user cancelled.
    virtual std::optional<std::string> AskForFile(InputKind kind) = 0;
    // Shows or hides the busy notice ("Please Wait").
    virtual void SetBusyVisible(bool visible) = 0;
    // Lets the window messages that are pending run once (so the busy notice gets painted).
    virtual void ProcessPendingMessages() = 0;
    // The result list: emptied, appended to (AppendResult of ResultSink), counted. Once emptied it shows
    // the check of inputs, whose files saving the list must not overwrite.
    virtual void ClearResults(const CheckInputs& inputs) = 0;
    virtual int ResultCount() const = 0;
    // Writes the count box.
    virtual void SetCountText(const std::string& text) = 0;
    // The source selected at this moment.
    virtual Source SelectedSource() const = 0;
    // Which inputs besides a plain file the check opens (stream_inputs.h): the window, plain files only;
    // phonecheck-cli, pipes and standard input too (as its spreadsheet session does for the Directory).
    virtual StreamInputs InputStreams() const { return StreamInputs::Refused; }
    // Keeps the run that went through to its end, its count written, with the run's warnings (none or
    // more): the window records its check in the history of checks. Gives what else the user must be told
    // of it (that it could not be recorded, and why), which ShowWarnings shows after the run's warnings.
    virtual std::optional<std::string> KeepFinishedRun(const std::vector<std::string>& /*warnings*/) {
        return std::nullopt;
    }
    // Tells the user what makes the result of a complete run implausible (the wrong file chosen, say):
    // one text per warning, each naming its file, and then what KeepFinishedRun gave. Called once, after
    // the count is written and the run kept, and only when there is something to tell.
    virtual void ShowWarnings(const std::vector<std::string>& warnings) = 0;

    // Whether a check runs on this host now: RunCheck marks its run here for as long as it lasts, and does
    // nothing when called while one is under way (from the pending messages it lets run).
    bool CheckUnderWay() const { return m_checkUnderWay; }
    void SetCheckUnderWay(bool underWay) { m_checkUnderWay = underWay; }

  private:
    bool m_checkUnderWay = false;
};

}  // namespace phonecheck
