// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/accessible_window.h"

#include <QPlainTextEdit>
#include <QPushButton>

#include "app/Unit1.h"
#include "app/accessible_frame.h"

namespace phonecheck::app {

// Puts the fixed texts on the list and the three buttons through the window's pointers, so
// BuildControls calls it after creating them.
void MakeWindowAccessible(TForm1& window) {
    window.Memo1->setAccessibleName(kResultListName);
    window.BStart->setAccessibleDescription(kStartDescription);
    window.Bsort->setAccessibleDescription(kSortDescription);
    window.Bsave->setAccessibleDescription(kSaveDescription);
    // Label1, still hidden here, joins the frame's children once SetBusyVisible shows it.
    ExposeAsFrame(&window);
}

}  // namespace phonecheck::app
