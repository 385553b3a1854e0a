// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// ListedCheck: what the window knows of the check its result list shows, line by line. Each line keeps
// the illegal phone it stands for (its code, Tab file line and field, status), also when Sort moves it,
// so that the window can explain a line and save the check as the same CSV or JSON report that
// phonecheck-cli writes for those inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "report/report.h"
#include "run/check_inputs.h"
#include "run/tab_scan.h"

namespace phonecheck {

// Since when the entry of a listed line (its number under its code) has been listed, by the history of
// checks of its exchange.
struct ListedSince {
    std::int64_t firstSeen = 0;  // the first check of its unbroken series: seconds since 1970, UTC
    std::uint32_t checks = 0;    // the checks of that series, this one included
    bool isNew = false;          // the exchange's check before this one did not list it
};

class ListedCheck {
  public:
    // A check begins listing: the lines are emptied; inputs are its files by the names it was given, and
    // source the source its Tab file is scanned under.
    void Begin(const CheckInputs& inputs, Source source);
    // A line for phone, at the end; gives the line's text (the number in decimal).
    const std::string& AddPhone(const IllegalPhone& phone);
    // A line that stands for no phone of a check (text put into the list otherwise): it has no facts.
    void AddLine(const std::string& text);
    // The check's count is written: it went through to its end.
    void MarkFinished() { m_finished = m_begun; }
    // Whether the lines are those of a check that began listing and failed before its end: the phones
    // it listed before it stopped, not all that the inputs hold.
    bool Incomplete() const { return m_begun && !m_finished; }
    // The warnings of the finished check (none unless given).
    void SetWarnings(const std::vector<std::string>& warnings) { m_warnings = warnings; }
    // What the history of checks says of each line, one per line in the list's order now, and when the
    // exchange's check before this one was made (nothing for its first): Explain adds it to each line's
    // facts, Report gives it as first_seen. Ignored unless it holds one for every line.
    void SetSince(const std::vector<ListedSince>& perLine, std::optional<std::int64_t> previousCheckAt);

    // Puts the lines in the text order of the window's Sort (SortResultLines); lines with the same text
    // keep their order, so that a number listed under two codes is saved as phonecheck-cli --sort does.
    void SortLines();

    // The lines' texts, in order.
    std::vector<std::string> Lines() const;
    // The files of the listed check, which saving the list must not overwrite (none before a check).
    const CheckInputs& Inputs() const { return m_inputs; }
    // The source the listed check scanned its Tab file under.
    Source ListedSource() const { return m_source; }
    std::size_t LineCount() const { return m_lines.size(); }
    // What line index (from 0) stands for, in one line of text, or empty for a line without facts or an
    // index past the end: PhoneFacts (report.h) of its phone, then what the history says of it:
    // "; new since the check of 10 Dec 2026" or "; listed since 12 May 2026 (6 checks)".
    std::string Explain(std::size_t index) const;
    // Whether line index is new since the exchange's check before this one, by the history.
    bool IsNew(std::size_t index) const;

    // The report of the listed check, its entries in the list's order. Throws Error("Not saved: ...")
    // when the list shows no check that went through to its end (no check yet, one that failed after it
    // began listing, or lines that stand for no phone): a report of it would describe a check that was
    // never made.
    RunReport Report() const;

  private:
    struct Line {
        std::string text;
        std::optional<IllegalPhone> phone;
        std::optional<ListedSince> since;
    };
    std::vector<Line> m_lines;
    bool m_begun = false;
    bool m_finished = false;
    Source m_source = Source::StateMW;
    CheckInputs m_inputs;
    std::vector<std::string> m_warnings;
    std::optional<std::int64_t> m_previousCheckAt;
};

}  // namespace phonecheck
