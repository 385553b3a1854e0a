// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The error box, the warning box and the question box: how a failure that escapes one of the window's
// handlers, the warnings of a check run, and a question before a doubtful step reach the user. Qt does not
// let exceptions travel through its event loop, so every handler is called through CallHandler, which stands
// where the message loop would catch the failure: it shows the box and the window goes on.
#pragma once

#include <functional>
#include <string>
#include <vector>

class QWidget;

namespace phonecheck::app {

// Shows message (ErrorBoxText: with "." appended where due) in a modal box with the error icon and one OK
// button, titled with the application title; returns when the user closed it. A non-empty detail (where
// and why) goes into the box's details part, shown on the user's request; an empty one leaves the box
// without a details part. Texts are in the local 8-bit encoding and shown as plain text.
void ShowErrorBox(QWidget* parent, const std::string& message, const std::string& detail = {});

// Shows the warnings of a check run, one paragraph each (separated by a blank line), in one modal box
// with the warning icon and one OK button, titled with the application title; returns when the user
// closed it. Texts as for ShowErrorBox. The box always fits the available part of parent's screen: when
// the paragraphs would make it taller than that, the box's text says how many warnings there are and the
// paragraphs stand in a read-only text area below it (kWarningTextName) that scrolls.
void ShowWarningBox(QWidget* parent, const std::vector<std::string>& warnings);
// The object name of the warning box's scrolling text area.
inline constexpr const char* kWarningTextName = "WarningText";

// Asks question in a modal box with the question icon and the buttons Yes and No, titled with the
// application title; No is the default button and the answer of Escape. Returns whether the user pressed
// Yes. Texts as for ShowErrorBox.
bool AskQuestionBox(QWidget* parent, const std::string& question);

// Runs handler; a std::exception that escapes it ends it there and is shown by ShowErrorBox, with
// Error::Detail() as the detail for an Error. Whatever the handler changed before the failure stays
// changed.
void CallHandler(QWidget* parent, const std::function<void()>& handler);

}  // namespace phonecheck::app
