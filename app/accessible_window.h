// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What a screen reader says of the main window: the window is a frame named by its caption, the result
// list is named, each command says what it does, and the busy notice is read only while it shows (the
// count box is named by its own caption label, labeled_edit.h). Nothing here changes what the window shows
// or how it is used with the keyboard.
#pragma once

class TForm1;

namespace phonecheck::app {

// The result list's accessible name.
inline constexpr const char* kResultListName = "Illegal phones";
// The accessible descriptions of the commands.
inline constexpr const char* kStartDescription =
    "Asks for the Cos.dat file, the Directory workbook and the Tab file, then lists the illegal phones and "
    "their count";
inline constexpr const char* kSortDescription = "Puts the list of illegal phones in text order";
inline constexpr const char* kSaveDescription =
    "Saves the list of illegal phones to a file: as a text list, or as a CSV or JSON report";

// Gives the controls of window (built, not yet shown) their accessible names and descriptions and exposes
// the window as a frame (accessible_frame.h). Throws nothing.
void MakeWindowAccessible(TForm1& window);

}  // namespace phonecheck::app
