// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// window_screenshot: not a test, the maker of the README's picture (scripts/screenshot.sh runs it under a
// virtual X server). Opens the real window as the program does, runs a check on the example inputs the
// way a user does (Start, then the three file dialogs answered through ModalAnswerer), and saves what the
// X server shows of the window as a PNG file.
// Usage: window_screenshot EXAMPLES_DIR OUTPUT.png
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <cstdio>

#include "tests/app/modal_answerer.h"
#include "tests/app/window_fixture.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: window_screenshot EXAMPLES_DIR OUTPUT.png\n");
        return 2;
    }
    const QString examplesDir = QString::fromLocal8Bit(argv[1]);
    const QString outputFile = QString::fromLocal8Bit(argv[2]);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    QGuiApplication::setDesktopFileName("io.github.phonecheck.phonecheck");
    phonecheck::testsupport::StartLikeTheProgram();
    const auto window = phonecheck::testsupport::ShowNewWindow();

    const QDir examples(examplesDir);
    phonecheck::testsupport::ModalAnswerer answerer;
    for (const char* name : {"Cos.dat", "Directory.xls", "Tab.txt"}) {
        answerer.ChooseFile(examples.absoluteFilePath(name));
    }
    QTest::mouseClick(window->BStart, Qt::LeftButton);
    if (!answerer.Problems().isEmpty() || window->ResultLines().empty()) {
        std::fprintf(stderr, "window_screenshot: the check of %s did not list the illegal phones: %s\n",
                     qPrintable(examplesDir), qPrintable(answerer.Problems()));
        return 1;
    }

    // Let the window draw its final state and the X server take it before the grab.
    QTest::qWait(500);
    const QPixmap picture = window->screen()->grabWindow(window->winId());
    if (picture.isNull() || !picture.save(outputFile, "PNG")) {
        std::fprintf(stderr, "window_screenshot: cannot write %s\n", qPrintable(outputFile));
        return 1;
    }
    std::printf("%s: %dx%d\n", qPrintable(outputFile), picture.width(), picture.height());
    return 0;
}
