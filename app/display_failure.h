// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Qt ends a program that cannot open a display with an abort and a page of advice ("Reinstalling the
// application may fix this problem"). While the application object is made, this guard holds Qt's
// messages back; when Qt gives up, it prints one plain line instead, with Qt's first reason, and ends the
// program with exit status 1. When the display opens, the messages held back are passed on as Qt would
// have printed them.
#pragma once

namespace phonecheck::app {

class DisplayFailureGuard {
  public:
    DisplayFailureGuard();
    ~DisplayFailureGuard();
    DisplayFailureGuard(const DisplayFailureGuard&) = delete;
    DisplayFailureGuard& operator=(const DisplayFailureGuard&) = delete;
};

}  // namespace phonecheck::app
