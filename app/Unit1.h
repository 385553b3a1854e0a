// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The main window, "Check for illegal phones": the result list (Memo1), the commands Start, Sort and Save,
// the count box (LE1), the busy notice (Label1) and the source choice (RG1). Start runs the check run
// with the window as its host; Sort and Save act on the result list alone. Every handler is called
// through CallHandler, so a failure ends up in the error box and the window goes on.
#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "app/file_dialog.h"
#include "app/labeled_edit.h"
#include "app/radio_group.h"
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
    int ResultCount() const override;
    void SetCountText(const std::string& text) override;
    phonecheck::Source SelectedSource() const override;
    void ShowWarnings(const std::vector<std::string>& warnings) override;

  private:
    void BuildControls();
    void WireEvents();
    // Replaces the whole result list, drawing the memo once at the end.
    void PutResultLines(const std::vector<std::string>& lines);

    // The files of the check the result list shows; Save never writes onto one of them.
    phonecheck::CheckInputs m_listInputs;
};

// The program's one window, made at start-up.
extern TForm1* Form1;
