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

// Shows a modal box with one OK button and waits until the user closed it. The texts are plain: a file
// name that looks like markup is shown as it is written.
void ShowBox(QWidget* parent, QMessageBox::Icon icon, const char* objectName, const QString& text,
             const QString& detail) {
    QMessageBox box(icon, WindowTitle(), text, QMessageBox::Ok, parent);
    box.setObjectName(objectName);
    box.setTextFormat(Qt::PlainText);
    if (!detail.isEmpty()) {
        box.setDetailedText(detail);
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

}  // namespace

void ShowErrorBox(QWidget* parent, const std::string& message, const std::string& detail) {
    ShowBox(parent, QMessageBox::Critical, "ErrorBox", QString::fromLocal8Bit(ErrorBoxText(message)),
            QString::fromLocal8Bit(detail));
}

void ShowWarningBox(QWidget* parent, const std::vector<std::string>& warnings) {
    QStringList paragraphs;
    for (const std::string& warning : warnings) {
        paragraphs.append(QString::fromLocal8Bit(warning));
    }
    ShowBox(parent, QMessageBox::Warning, "WarningBox", paragraphs.join("\n\n"), {});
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
