// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck: the window program. Starts the automation apartment and the embedded spreadsheet
// application, shows the window, and runs until the window is closed. It takes no options: its command
// line does not reach Qt (qt_arguments.h).
#include <QApplication>

#include "app/Unit1.h"
#include "app/qt_arguments.h"
#include "app/window_fonts.h"
#include "platform/spreadsheet/spreadsheet_session.h"

int main(int argc, char** argv) {
    phonecheck::app::QtArguments qtArguments(argc, argv);
    QApplication application(qtArguments.Count(), qtArguments.Values());
    // Lets the desktop match the window to the installed desktop entry (and its icon); the name is also the
    // AppStream id in packaging/.
    QGuiApplication::setDesktopFileName("io.github.phonecheck.phonecheck");
    const phonecheck::spreadsheet::SpreadsheetSession spreadsheetSession;
    phonecheck::app::LoadWindowFonts();

    Form1 = new TForm1();
    Form1->show();
    QApplication::exec();
    delete Form1;
    Form1 = nullptr;
    return 0;
}
