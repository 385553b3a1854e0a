// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/app/window_fixture.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <fstream>
#include <sstream>

#include "app/remembered_folders.h"
#include "app/window_fonts.h"
#include "platform/spreadsheet/model/spreadsheet_session.h"
#include "tests/support/temp_dir.h"

namespace phonecheck::testsupport {

void StartLikeTheProgram() {
    static bool started = false;
    if (started) {
        return;
    }
    started = true;
    // The folders the dialogs remember go to a configuration folder of the test's own, never the user's;
    // Qt's settings take the folder from the environment at their first use. The history of checks, of the
    // window and of phonecheck-cli started beside it, goes to a data folder of the test's own too.
    static const TempDir configuration;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(configuration.Path()));
    static const TempDir data;
    qputenv("XDG_DATA_HOME", QByteArray::fromStdString(data.Path()));
    // Like the program's, the session lasts until the process ends.
    static const spreadsheet::SpreadsheetSession spreadsheetSession;
    app::LoadWindowFonts();
}

void ForgetRememberedFolders() {
    app::RememberedFolderSettings().clear();
}

std::unique_ptr<TForm1> ShowNewWindow() {
    auto window = std::make_unique<TForm1>();
    Form1 = window.get();
    window->show();
    QApplication::setActiveWindow(window.get());
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the window did not become active");
    }
    return window;
}

QStringList ResultLinesOf(const TForm1& window) {
    QStringList lines;
    for (const std::string& line : window.ResultLines()) {
        lines << QString::fromStdString(line);
    }
    return lines;
}

std::string TabDataLine(const std::string& fields) {
    std::string line(7, ' ');
    for (std::size_t i = 0; i < 16; ++i) {
        line += fields.substr(2 * i, 2) + (i < 15 ? "  " : "");
    }
    return line;
}

std::string ReadFileBytes(const QString& path) {
    std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace phonecheck::testsupport
