// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The fonts of the window. The window is laid out for a small sans-serif bitmap face whose text height is
// 13 pixels at 8 points; where the desktop has it installed by another package (the Wine fonts) it is
// loaded from there, else a metric-compatible scalable family stands in. Sizes are given in pixels so the
// layout does not depend on the screen's reported dots per inch; Qt scales them with the screen.
#pragma once

#include <QFont>

namespace phonecheck::app {

// Loads the stand-in faces into the application (once; later calls do nothing). Call after the
// QApplication exists and before the window is built.
void LoadWindowFonts();

// The window font: the buttons, the radio group, the count box and its caption (8 points, 11 pixels).
QFont WindowFont();
// The result list's font: regular, 10 points (13 pixels).
QFont MemoFont();
// The busy notice's font: bold, 10 points (13 pixels).
QFont NoticeFont();

}  // namespace phonecheck::app
