// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The folder each file dialog of the window last took a file from (the Cos.dat file's, the Directory's,
// the Tab file's, Save's), and for the three inputs the file itself, kept across runs in the user's
// configuration folder through Qt's settings in INI format: $XDG_CONFIG_HOME/phonecheck/phonecheck.ini
// (~/.config when unset), groups "Folders" and "Files". Nothing else is stored there. The README and the
// manual page name this file (window_commands_test checks the name).
#pragma once

#include <QSettings>
#include <QString>

namespace phonecheck::app {

// The settings the folders are kept in (the file above).
QSettings RememberedFolderSettings();

// The folder remembered under key: empty when none is, the home folder when it no longer exists.
QString RememberedFolder(const QString& key);

// Remembers folder under key for the next run.
void RememberFolder(const QString& key, const QString& folder);

// The file remembered under key (its full path); empty when none is.
QString RememberedFile(const QString& key);

// Remembers file (a full path) under key for the next run.
void RememberFile(const QString& key, const QString& file);

}  // namespace phonecheck::app
