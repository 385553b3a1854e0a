// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Answers the modal dialogs that a click opens (file dialogs, error and warning boxes), the way a user
// would, and records what each dialog showed. Answers are queued before the click; a poller picks up each
// modal dialog as it appears. A dialog that arrives when no answer is left, or that is not of the expected
// kind, is closed (so a test never hangs) and recorded as unexpected. The answerer made last does the
// answering: making a new one retires the one before.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>

class QFileDialog;

namespace phonecheck::testsupport {

// What a dialog showed when it was answered.
struct SeenDialog {
    QString kind;  // "file", "message" or "other"
    QString title;
    QStringList nameFilters;     // file dialogs
    QString selectedNameFilter;  // file dialogs: the filter selected when the dialog opened
    QString proposedName;        // file dialogs: the text of the name box when the dialog opened
    QString folder;              // file dialogs: the folder shown
    QString text;                // message boxes
    QString detail;              // message boxes: the details part (empty when the box has none)
    Qt::TextFormat textFormat = Qt::AutoText;  // message boxes: how the text is shown
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;    // message boxes: the buttons' texts
    QString defaultButton;  // message boxes: the text of the default button (empty when none)
};

class ModalAnswerer : public QObject {
  public:
    ModalAnswerer();
    ~ModalAnswerer() override;

    // A file dialog: type name into the name box (relative to folder when folder is not empty) and accept.
    // beforeAccept, when given, runs after the name is typed and before the dialog is accepted.
    void ChooseFile(const QString& name, const QString& folder = {}, std::function<void()> beforeAccept = {});
    // A file dialog: pick nameFilter in its file-type box as the user does (which gives the dialog's
    // filterSelected), then choose name as ChooseFile does. A dialog that lacks the filter is unexpected.
    void ChooseFileOfType(const QString& name, const QString& nameFilter, const QString& folder = {});
    // A file dialog: press Enter in its name box, as it was proposed when it opened; a dialog whose name
    // box is empty or that does not close on Enter is unexpected.
    void AcceptProposedFile();
    // A file dialog: cancel it.
    void CancelFileDialog();
    // A message box: press its OK button. beforePress, when given, runs while the box is showing, just
    // before the button is pressed.
    void PressOk(std::function<void()> beforePress = {});
    // A message box: press its button which (QMessageBox::Yes, No...), as PressOk presses OK. A box without
    // that button is unexpected.
    void PressButton(QMessageBox::StandardButton which, std::function<void()> beforePress = {});

    // Every dialog seen, in order.
    const std::vector<SeenDialog>& Seen() const { return m_seen; }
    // Answers still queued (a dialog that was expected but never came).
    std::size_t Pending() const { return m_answers.size(); }
    // Dialogs that came unexpected or of the wrong kind.
    const QStringList& Unexpected() const { return m_unexpected; }
    // What went otherwise than queued (unexpected dialogs, answers never used); empty when all went well.
    QString Problems() const;

  private:
    using Answer = std::function<void(QWidget*)>;
    void Poll();
    // Types name into dialog's name box (relative to folder when not empty) and accepts it.
    void Accept(QFileDialog* dialog, const QString& name, const QString& folder,
                const std::function<void()>& beforeAccept);

    static ModalAnswerer* s_current;

    QTimer m_timer;
    std::deque<Answer> m_answers;
    std::vector<SeenDialog> m_seen;
    QStringList m_unexpected;
};

}  // namespace phonecheck::testsupport
