// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The check run's surroundings on the command line: the files come from the arguments in the order the
// run asks for them; results and warnings are collected in memory, nothing is shown while it runs but a
// progress line on a terminal during a long Directory read.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "cli/cli_options.h"
#include "cli/progress_line.h"
#include "common/input_options.h"
#include "run/run_host.h"

namespace phonecheck::cli {

class CliHost : public RunHost {
  public:
    // inputs: how the check opens its inputs, and the progress of the Directory workbook's loading that the
    // progress line shows (when given); both must outlive the host.
    CliHost(const CliOptions& options, const InputOptions& inputs) : m_options(options), m_inputs(inputs) {}

    std::optional<std::string> AskForFile(InputKind kind) override;
    // Shown: a progress line on standard error after a second, when it is a terminal; hidden: cleared.
    void SetBusyVisible(bool visible) override;
    void ProcessPendingMessages() override {}
    // The command line protects every file it was given, so the inputs of the list are not kept.
    void ClearResults(const CheckInputs& /*inputs*/) override {
        m_resultCount = 0;
        m_phones.clear();
    }
    // The numbers themselves are not kept: the report is made from the phones or the stale entries.
    void AppendResult(const std::string& /*line*/) override { ++m_resultCount; }
    void AppendIllegalPhone(const IllegalPhone& phone) override;
    int ResultCount() const override { return m_resultCount; }
    void SetCountText(const std::string& text) override { m_count = text; }
    Source SelectedSource() const override { return m_options.source; }
    StreamInputs InputStreams() const override { return m_inputs.streams; }
    void ShowWarnings(const std::vector<std::string>& warnings) override { m_warnings = warnings; }

    // The illegal phones of the check with where each was found, in the order found.
    std::vector<IllegalPhone>& Phones() { return m_phones; }
    // The count the run wrote; empty when it did not finish.
    const std::string& CountText() const { return m_count; }
    // The warnings of the finished run; empty when there were none.
    const std::vector<std::string>& Warnings() const { return m_warnings; }

  private:
    const CliOptions& m_options;
    InputOptions m_inputs;
    int m_resultCount = 0;
    std::vector<IllegalPhone> m_phones;
    std::string m_count;
    std::vector<std::string> m_warnings;
    std::unique_ptr<ProgressLine> m_progress;
};

}  // namespace phonecheck::cli
