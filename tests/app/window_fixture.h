// What every window test needs: the application-wide set-up the program makes at start (fonts, the
// automation apartment, the embedded spreadsheet application) and a fresh window for each test.
#pragma once

#include <memory>

#include "app/Unit1.h"

namespace phonecheck::testsupport {

// Makes the program's start-up set-up once per test process.
void StartLikeTheProgram();

// A new window, shown and active, with Form1 pointing to it; closed and destroyed with the pointer.
std::unique_ptr<TForm1> ShowNewWindow();

}  // namespace phonecheck::testsupport
