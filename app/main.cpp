// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck: the window program. Answers --help and --version without a display
// (program_options.h); otherwise starts the automation apartment and the embedded spreadsheet
// application, shows the window, and runs until the window is closed. No other option is taken: its
// command line does not reach Qt (qt_arguments.h), and without a display it ends with one plain line
// (display_failure.h).
#include <QApplication>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Unit1.h"
#include "app/display_failure.h"
#include "app/program_options.h"
#include "app/qt_arguments.h"
#include "app/window_fonts.h"
#include "platform/spreadsheet/model/spreadsheet_session.h"

namespace {

// The application object, made while a failure to open the display is turned into one plain line.
std::unique_ptr<QApplication> MakeApplication(phonecheck::app::QtArguments& qtArguments) {
    const phonecheck::app::DisplayFailureGuard guard;
    return std::make_unique<QApplication>(qtArguments.Count(), qtArguments.Values());
}

}  // namespace

int main(int argc, char** argv) {
    if (const std::optional<std::string> answer =
            phonecheck::app::AnswerToOptions(argc, argv, PHONECHECK_VERSION)) {
        std::fputs(answer->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    phonecheck::app::QtArguments qtArguments(argc, argv);
    const std::unique_ptr<QApplication> application = MakeApplication(qtArguments);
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
