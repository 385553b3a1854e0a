// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/error_box.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <exception>

#include "app/application_title.h"
#include "common/error_box_text.h"
#include "common/errors.h"

namespace phonecheck::app {

namespace {

QString WindowTitle() {
    return ApplicationTitle(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
}

// Makes box modal to the whole application and its texts plain: a file name that looks like markup is
// shown as it is written.
void Prepare(QMessageBox& box, const char* objectName) {
    box.setObjectName(objectName);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
}

}  // namespace

void ShowErrorBox(QWidget* parent, const std::string& message, const std::string& detail) {
    QMessageBox box(QMessageBox::Critical, WindowTitle(), QString::fromLocal8Bit(ErrorBoxText(message)),
                    QMessageBox::Ok, parent);
    Prepare(box, "ErrorBox");
    if (!detail.empty()) {
        box.setDetailedText(QString::fromLocal8Bit(detail));
    }
    box.exec();
}

void ShowWarningBox(QWidget* parent, const std::vector<std::string>& warnings) {
    QStringList paragraphs;
    for (const std::string& warning : warnings) {
        paragraphs.append(QString::fromLocal8Bit(warning));
    }
    const QString text = paragraphs.join("\n\n");
    QMessageBox box(QMessageBox::Warning, WindowTitle(), text, QMessageBox::Ok, parent);
    Prepare(box, "WarningBox");
    box.exec();
}

bool AskQuestionBox(QWidget* parent, const std::string& question) {
    QMessageBox box(QMessageBox::Question, WindowTitle(), QString::fromLocal8Bit(question),
                    QMessageBox::Yes | QMessageBox::No, parent);
    Prepare(box, "QuestionBox");
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CallHandler(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Error& failure) {
        ShowErrorBox(parent, failure.what(), failure.Detail());
    } catch (const std::exception& failure) {
        ShowErrorBox(parent, failure.what());
    }
}

}  // namespace phonecheck::app
