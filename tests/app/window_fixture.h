// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What every window test needs: the application-wide set-up the program makes at start (fonts, the
// automation apartment, the embedded spreadsheet application) and a fresh window for each test.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "app/Unit1.h"

namespace phonecheck::testsupport {

// Makes the program's start-up set-up once per test process.
void StartLikeTheProgram();

// A new window, shown and active, with Form1 pointing to it; closed and destroyed with the pointer.
std::unique_ptr<TForm1> ShowNewWindow();

// Forgets the folders the file dialogs remember across runs, so that a test starts as on a new machine
// (the dialogs in the current folder).
void ForgetRememberedFolders();

// The result list of window, line by line.
QStringList ResultLinesOf(const TForm1& window);

// A Tab file data line without its label (columns 1-7 blank) whose sixteen status fields are the
// two-character pieces of fields, in order.
std::string TabDataLine(const std::string& fields);

// Every byte of the file at path (empty when it cannot be read).
std::string ReadFileBytes(const QString& path);

}  // namespace phonecheck::testsupport
