// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window's file dialogs (OD1 for the three inputs, SD1 for Save): a title, a list of filters written
// as "description|pattern|description|pattern...", a file name and, for saving, a default extension,
// shown modally on request. They accept any name the user types, also of a file or folder that does not
// exist (the readers report those), never ask before replacing a file, and allow one file at a time. Qt's
// own dialog is used, the same on every desktop.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace phonecheck::app {

class FileDialog {
  public:
    enum class Purpose { Open, Save };

    FileDialog(QWidget* owner, Purpose purpose) : m_owner(owner), m_purpose(purpose) {}

    QString Title;
    // The filters the dialog offers, as QtNameFilters reads them ("DAT files (*.dat)|*.dat|All files
    // (*)|*"); the first is selected when the dialog opens. Empty shows all files.
    QString Filter;
    // Proposed in the name box when the dialog opens; the chosen file's full path after Execute.
    QString FileName;
    // Appended (after a ".") to a typed name that has no extension; empty appends nothing.
    QString DefaultExt;
    // For a dialog whose filters stand for different kinds of file (Save's text list and reports): the
    // default extension of each filter, in the order of Filter, used instead of DefaultExt while that
    // filter is selected. Empty: DefaultExt for every filter.
    QStringList FilterDefaultExts;
    // After Execute: the filter selected when the user chose the file, counted from 0 in the order of
    // Filter (0 when there is no filter list).
    int FilterIndex = 0;
    // The name under which the dialog remembers, across runs, the folder of the file last chosen
    // (remembered_folders.h); empty remembers it for this run alone, shared by every use of the dialog.
    QString RememberAs;
    // For the Open dialog of an input: the file chosen is remembered under RememberAs too, and proposed
    // the next time FileName is empty (also in a later run), so that Enter chooses it again.
    bool ProposeLastFile = false;

    // Shows the dialog and waits for the user. It starts in the folder of an absolute FileName, else with
    // the file remembered proposed (ProposeLastFile, when that file still exists), else in the folder
    // remembered (as RememberAs says; the home folder when it no longer exists), else in the current
    // folder. True when a file was chosen (FileName is then its full path, and its folder is
    // remembered, and FilterIndex the filter chosen), false when the user cancelled or closed the dialog
    // (FileName and FilterIndex unchanged).
    bool Execute();

  private:
    QWidget* m_owner;
    Purpose m_purpose;
    QString m_lastFolder;
};

// The Qt name filters of a filter list "description|pattern|description|pattern...", one per entry, in
// order. An entry's patterns are separated by ";" ("*.xlsx;*.ods"); Qt's name filter is the description
// followed by the patterns in brackets, separated by spaces ("Workbooks (*.xlsx *.ods)"). When the
// description already ends with a bracket that lists exactly these patterns (separated by ";", "," or
// spaces), that bracket is written in Qt's form instead of a second one being added ("DAT files
// (*.dat)|*.dat" gives "DAT files (*.dat)"). A last piece with no pattern after it (a whole filter without
// "|", say) is taken as a Qt name filter as it stands, and so is the description of an entry whose pattern
// is empty. Empty for an empty filter.
QStringList QtNameFilters(const QString& filter);

}  // namespace phonecheck::app
