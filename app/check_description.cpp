// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/check_description.h"

#include <QFile>
#include <QStringList>

#include "common/input_kind.h"

namespace phonecheck::app {

QString CheckDescription(const CheckInputs& inputs, Source source, const QDateTime& checkedAt) {
    // Month names in English, as every text of the window, whatever the user's locale.
    QStringList lines{"Checked " + checkedAt.toString("d MMM yyyy 'at' HH:mm")};
    for (const InputKind kind : {InputKind::CosFile, InputKind::DirectoryFile, InputKind::TabFile}) {
        const std::string& name = inputs.NameOf(kind);
        if (!name.empty()) {
            lines << QString::fromUtf8(InputKindName(kind)) + ": " +
                         QFile::decodeName(QByteArray::fromStdString(name));
        }
    }
    lines << QString("Source: ") + (source == Source::T5401 ? "T5401" : "State (MW)");
    return lines.join('\n');
}

}  // namespace phonecheck::app
