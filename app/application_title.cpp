// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/application_title.h"

namespace phonecheck::app {

QString ApplicationTitle(const std::string& executablePath) {
    const std::size_t slash = executablePath.rfind('/');
    std::string name = slash == std::string::npos ? executablePath : executablePath.substr(slash + 1);
    const std::size_t dot = name.find('.');
    if (dot != std::string::npos) {
        name.erase(dot);
    }
    const QString title = QString::fromLocal8Bit(name);
    if (title.isEmpty()) {
        return title;
    }
    // The first character is one UTF-16 unit, or two for a surrogate pair.
    const qsizetype first =
        title.front().isHighSurrogate() && title.size() > 1 && title[1].isLowSurrogate() ? 2 : 1;
    return title.left(first) + title.mid(first).toLower();
}

}  // namespace phonecheck::app
