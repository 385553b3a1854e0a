// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/remembered_folders.h"

#include <QDir>
#include <QFileInfo>

namespace phonecheck::app {
namespace {

QString SettingsKey(const QString& key) {
    return "Folders/" + key;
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
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void RememberFolder(const QString& key, const QString& folder) {
    RememberedFolderSettings().setValue(SettingsKey(key), folder);
}

}  // namespace phonecheck::app
