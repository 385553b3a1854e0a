// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/app/modal_answerer.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace phonecheck::testsupport {
namespace {

// Poll takes this snapshot before the answer runs, so it holds the dialog as it opened. The kind
// is decided by qobject_cast, and the fields of the other kinds keep their defaults. The name box
// is looked up by the object name it has in Qt's own widget dialog; where there is no such child,
// proposedName stays empty.
SeenDialog Describe(QWidget* modal) {
    SeenDialog seen;
    seen.title = modal->windowTitle();
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        seen.kind = "file";
        seen.nameFilters = dialog->nameFilters();
        seen.selectedNameFilter = dialog->selectedNameFilter();
        seen.folder = dialog->directory().absolutePath();
        if (auto* nameBox = dialog->findChild<QLineEdit*>("fileNameEdit")) {
            seen.proposedName = nameBox->text();
        }
    } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
        seen.kind = "message";
        seen.text = box->text();
        seen.detail = box->detailedText();
        seen.textFormat = box->textFormat();
        seen.icon = box->icon();
        for (QAbstractButton* button : box->buttons()) {
            // Qt marks a button's keyboard mnemonic with '&': "&Yes" is recorded as "Yes".
            seen.buttons << button->text().remove('&');
        }
        if (box->defaultButton()) {
            seen.defaultButton = box->defaultButton()->text().remove('&');
        }
    } else {
        seen.kind = "other";
    }
    return seen;
}

// Rejecting ends a dialog's exec() as a cancel does, so the code that opened it gets control back.
void Close(QWidget* modal) {
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

}  // namespace

ModalAnswerer* ModalAnswerer::s_current = nullptr;

ModalAnswerer::ModalAnswerer() {
    // Only the timer of the earlier answerer stops; its records stay readable, and two pollers do
    // not compete for one dialog.
    if (s_current) {
        s_current->m_timer.stop();
    }
    s_current = this;
    // A modal dialog runs its own event loop inside the click that opened it. The timer goes on
    // firing in that loop, which is how an answer gets in before the click returns.
    m_timer.setInterval(5);
    connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
    m_timer.start();
}

ModalAnswerer::~ModalAnswerer() {
    // A retired answerer must leave the pointer alone, since by then it names the newer one.
    if (s_current == this) {
        s_current = nullptr;
    }
}

void ModalAnswerer::ChooseFile(const QString& name, const QString& folder,
                               std::function<void()> beforeAccept) {
    m_answers.push_back([this, name, folder, beforeAccept](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            m_unexpected << "expected a file dialog, got " + modal->windowTitle();
            Close(modal);
            return;
        }
        Accept(dialog, name, folder, beforeAccept);
    });
}

void ModalAnswerer::ChooseFileOfType(const QString& name, const QString& nameFilter, const QString& folder) {
    m_answers.push_back([this, name, nameFilter, folder](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* typeBox = dialog ? dialog->findChild<QComboBox*>("fileTypeCombo") : nullptr;
        // An index of -1 covers three cases at once: no file dialog, no type box, and a box
        // without this filter.
        const int index = typeBox ? typeBox->findText(nameFilter) : -1;
        if (index < 0) {
            m_unexpected << "expected a file dialog offering " + nameFilter + ", got " + modal->windowTitle();
            Close(modal);
            return;
        }
        // What picking an entry of the box with the mouse or the keyboard does.
        typeBox->setCurrentIndex(index);
        // Setting the index from code does not send these two signals, which QComboBox keeps for a
        // user's choice, so they are sent by hand.
        emit typeBox->activated(index);
        emit typeBox->textActivated(nameFilter);
        Accept(dialog, name, folder, {});
    });
}

void ModalAnswerer::Accept(QFileDialog* dialog, const QString& name, const QString& folder,
                           const std::function<void()>& beforeAccept) {
    // The folder is set before the name, because a relative name is looked up in the folder shown.
    if (!folder.isEmpty()) {
        dialog->setDirectory(folder);
    }
    // As if the user typed name into the name box (which also selects it in the list when it exists).
    dialog->selectFile(name);
    if (beforeAccept) {
        beforeAccept();
    }
    // What pressing the dialog's Open or Save button does.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
    // A dialog that refuses the name stays open and would block the click for good, so it is
    // recorded and closed.
    if (dialog->isVisible()) {
        m_unexpected << "the file dialog did not accept " + name;
        Close(dialog);
    }
}

void ModalAnswerer::AcceptProposedFile() {
    m_answers.push_back([this](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        auto* nameBox = dialog ? dialog->findChild<QLineEdit*>("fileNameEdit") : nullptr;
        if (!nameBox || nameBox->text().isEmpty()) {
            m_unexpected << "expected a file dialog proposing a file, got " + modal->windowTitle();
            Close(modal);
            return;
        }
        QTest::keyClick(nameBox, Qt::Key_Return);
        if (dialog->isVisible()) {
            m_unexpected << "the file dialog did not take Enter for " + nameBox->text();
            Close(dialog);
        }
    });
}

void ModalAnswerer::CancelFileDialog() {
    m_answers.push_back([this](QWidget* modal) {
        if (!qobject_cast<QFileDialog*>(modal)) {
            m_unexpected << "expected a file dialog, got " + modal->windowTitle();
        }
        // For a file dialog this is the cancel asked for; for another kind it only keeps the test
        // from hanging.
        Close(modal);
    });
}

void ModalAnswerer::PressOk(std::function<void()> beforePress) {
    PressButton(QMessageBox::Ok, std::move(beforePress));
}

void ModalAnswerer::PressButton(QMessageBox::StandardButton which, std::function<void()> beforePress) {
    m_answers.push_back([this, which, beforePress](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QAbstractButton* button = box ? box->button(which) : nullptr;
        if (!button) {
            m_unexpected << QString("expected a message box with the button %1, got %2")
                                .arg(static_cast<int>(which))
                                .arg(modal->windowTitle());
            Close(modal);
            return;
        }
        if (beforePress) {
            beforePress();
        }
        button->click();
    });
}

QString ModalAnswerer::Problems() const {
    QStringList problems = m_unexpected;
    if (!m_answers.empty()) {
        problems << QString("%1 answer(s) never used").arg(m_answers.size());
    }
    return problems.join("; ");
}

// Each tick handles at most one dialog: record it, then give it the oldest answer. An answer is
// used up even when the dialog is of the wrong kind.
void ModalAnswerer::Poll() {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) {
        return;
    }
    m_seen.push_back(Describe(modal));
    if (m_answers.empty()) {
        m_unexpected << "unexpected dialog " + modal->windowTitle() + " " + m_seen.back().text;
        Close(modal);
        return;
    }
    // The answer leaves the queue before it runs, so Pending no longer counts it while its hooks
    // are at work.
    const Answer answer = std::move(m_answers.front());
    m_answers.pop_front();
    answer(modal);
}

}  // namespace phonecheck::testsupport
