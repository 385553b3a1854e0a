// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The main window, "Check for illegal phones": the result list (Memo1), the commands Start, Sort and Save,
// the count box (LE1), the busy notice (Label1) and the source choice (RG1). Start runs the check run
// with the window as its host; Sort and Save act on the result list alone. Each line of the list keeps
// the facts of its illegal phone (ListedCheck), which the line's tooltip and accessible description
// show and which Save writes as a CSV or JSON report. Every finished check is recorded in the history of
// checks, its exchange its Cos.dat file: each line then says since when it has been listed, and the lines
// new since the exchange's check before are set in bold. Every handler is called through CallHandler, so
// a failure ends up in the error box and the window goes on.
#pragma once

#include <QWidget>
#include <cstdint>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "app/file_dialog.h"
#include "app/labeled_edit.h"
#include "app/radio_group.h"
#include "readers/check_state.h"
#include "remember/report_history.h"
#include "report/listed_check.h"
#include "run/run_host.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TForm1 : public QWidget, public phonecheck::RunHost {
  public:
    // The controls, in the order the window declares them. The window owns them all.
    QPlainTextEdit* Memo1;
    phonecheck::app::FileDialog OD1;
    QPushButton* BStart;
    QPushButton* Bsort;
    QPushButton* Bsave;
    phonecheck::app::FileDialog SD1;
    phonecheck::app::LabeledEdit* LE1;
    QLabel* Label1;
    phonecheck::app::RadioGroup* RG1;

    // Builds the window and its controls and runs FormCreate, all before the window is first shown.
    explicit TForm1(QWidget* parent = nullptr);

    // The handlers. Each takes the object that raised the event and ignores it.
    void FormCreate(QObject* Sender);
    void BStartClick(QObject* Sender);
    void BsortClick(QObject* Sender);
    void BsaveClick(QObject* Sender);

    // The result list: the lines of Memo1, in order.
    std::vector<std::string> ResultLines() const;

    // The check run's view of the window.
    std::optional<std::string> AskForFile(phonecheck::InputKind kind) override;
    void SetBusyVisible(bool visible) override;
    void ProcessPendingMessages() override;
    void ClearResults(const phonecheck::CheckInputs& inputs) override;
    void AppendResult(const std::string& line) override;
    void AppendIllegalPhone(const phonecheck::IllegalPhone& phone) override;
    int ResultCount() const override;
    void SetCountText(const std::string& text) override;
    phonecheck::Source SelectedSource() const override;
    std::optional<std::string> KeepFinishedRun(const std::vector<std::string>& warnings) override;
    void ShowWarnings(const std::vector<std::string>& warnings) override;

    // What the checks of this window read, as the last one left it.
    const phonecheck::CheckState& LastCheckState() const { return m_checkState; }

  protected:
    // The list's tooltips: a line's facts when the mouse rests on it.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildControls();
    void WireEvents();
    // The facts of the line the text cursor stands on become the list's accessible description, and a
    // tooltip beside the cursor when the list has the keyboard focus.
    void DescribeCursorLine();
    // The facts of the line (from 0) of the list, as text; empty for a line without them or none.
    QString LineFacts(int line) const;
    // The line of the list that the viewport's point pos lies on; -1 below the last line or when the
    // list is empty.
    int LineAt(const QPoint& pos) const;
    // What Save asks before it writes the list of a check that failed before its end (ListedCheck::
    // Incomplete): how many phones the check listed before it stopped, and whether to save them anyway.
    std::string IncompleteListQuestion() const;
    // Replaces the whole result list, drawing the memo once at the end; the lines new since the
    // exchange's check before are set in bold.
    void PutResultLines(const std::vector<std::string>& lines);
    // Sets in bold each line of the list that the history of checks finds new since the exchange's check
    // before this one (ListedCheck::IsNew).
    void MarkNewLines();

    // The check the result list shows, line by line, with each line's illegal phone, and its files,
    // onto which Save never writes.
    phonecheck::ListedCheck m_listed;
    // What the checks of this window read: each check rebuilds it as far as it gets, so that a check
    // cancelled or failed half way leaves what the earlier steps read, as the next check finds it.
    phonecheck::CheckState m_checkState;
    // When the check the list shows began listing (seconds since 1970, UTC), as the history records it.
    std::int64_t m_checkedAt = 0;
    // The history of checks for the check under way, opened and its inputs hashed beside it from the
    // moment the list is emptied; taken when the check went through to its end.
    std::future<phonecheck::ReportHistory> m_history;
};

// The program's one window, made at start-up.
extern TForm1* Form1;
