// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/remembered_folders.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace phonecheck::app {
namespace {

QString SettingsKey(const QString& key) {
    return "Folders/" + key;
}

QSettings Settings() {
    return QSettings(QSettings::IniFormat, QSettings::UserScope, "phonecheck", "phonecheck");
}

}  // namespace

QString RememberedFolder(const QString& key) {
    const QString folder = Settings().value(SettingsKey(key)).toString();
    if (folder.isEmpty()) {
        return {};
    }
    return QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void RememberFolder(const QString& key, const QString& folder) {
    Settings().setValue(SettingsKey(key), folder);
}

}  // namespace phonecheck::app
