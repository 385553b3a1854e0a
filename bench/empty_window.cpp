// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The yardstick of the window's start (window_start.sh): the least a Qt Widgets program does to show a
// window, a QApplication and one empty QWidget shown, then the event loop until it is closed.
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle("Empty window");
    window.show();
    return QApplication::exec();
}
