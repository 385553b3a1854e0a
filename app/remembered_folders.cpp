// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/remembered_folders.h"

#include <QDir>
#include <QFileInfo>

namespace phonecheck::app {
namespace {

// Stores a folder and a file per key in one per-user INI file, under separate prefixes so that the
// same key can serve both. Each call opens its own short-lived settings object, whose destruction
// writes out pending changes.
QString SettingsKey(const QString& key) {
    return "Folders/" + key;
}

QString FileSettingsKey(const QString& key) {
    return "Files/" + key;
}

}  // namespace

QSettings RememberedFolderSettings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "phonecheck", "phonecheck");
}

QString RememberedFolder(const QString& key) {
    const QString folder = RememberedFolderSettings().value(SettingsKey(key)).toString();
    if (folder.isEmpty()) {
        return {};
    }
    // A vanished folder gives the home folder, while a key never stored gives an empty string
    // above, so callers can tell them apart.
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void RememberFolder(const QString& key, const QString& folder) {
    RememberedFolderSettings().setValue(SettingsKey(key), folder);
}

QString RememberedFile(const QString& key) {
    return RememberedFolderSettings().value(FileSettingsKey(key)).toString();
}

void RememberFile(const QString& key, const QString& file) {
    RememberedFolderSettings().setValue(FileSettingsKey(key), file);
}

}  // namespace phonecheck::app
