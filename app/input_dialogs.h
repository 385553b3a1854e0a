// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Open dialog of each input of the check: its title, the name its folder is remembered under, and its
// filter list, written as
// "description|pattern|description|pattern..." (QtNameFilters in file_dialog.h reads it; an entry's
// patterns are separated by ";"). The first entry is selected when the dialog opens, and every dialog
// also offers all files.
#pragma once

#include "run/check_inputs.h"

namespace phonecheck::app {

struct InputDialog {
    const char* title;
    const char* filter;
    const char* rememberAs;  // the name its folder is remembered under across runs (remembered_folders.h)
};

inline constexpr InputDialog kCosDialog = {"Open Cos.dat file", "DAT files (*.dat)|*.dat|All files (*)|*",
                                           "CosFile"};
inline constexpr InputDialog kDirectoryDialog = {
    "Open Directory file",
    "Excel files (*.xls)|*.xls|Other workbooks (*.xlsx, *.ods, *.csv)|*.xlsx;*.ods;*.csv|All files (*)|*",
    "DirectoryFile"};
inline constexpr InputDialog kTabDialog = {"Open Tab file", "Text files (*.txt)|*.txt|All files (*)|*",
                                           "TabFile"};

// The dialog that asks for the input of kind.
constexpr const InputDialog& InputDialogFor(InputKind kind) {
    switch (kind) {
        case InputKind::CosFile:
            return kCosDialog;
        case InputKind::DirectoryFile:
            return kDirectoryDialog;
        case InputKind::TabFile:
            break;
    }
    return kTabDialog;
}

}  // namespace phonecheck::app
