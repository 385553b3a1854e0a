// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

#include "app/remembered_folders.h"

namespace phonecheck::app {

namespace {

// The patterns a list names, separated by ";", "," or spaces.
QStringList PatternList(const QString& patterns) {
    static const QRegularExpression kSeparators("[;,\\s]+");
    return patterns.split(kSeparators, Qt::SkipEmptyParts);
}

QString QtNameFilter(const QString& description, const QString& pattern) {
    const QStringList patterns = PatternList(pattern);
    if (patterns.isEmpty()) {
        return description;
    }
    const QString bracket = "(" + patterns.join(' ') + ")";
    const qsizetype open = description.lastIndexOf('(');
    // The text between the brackets is size - open - 2 long: for "DAT files (*.dat)", size 17 and
    // open 10 give the 5 characters "*.dat".
    if (open >= 0 && description.endsWith(')') &&
        PatternList(description.mid(open + 1, description.size() - open - 2)) == patterns) {
        return description.left(open) + bracket;
    }
    return description.isEmpty() ? bracket : description + " " + bracket;
}

}  // namespace

QStringList QtNameFilters(const QString& filter) {
    QStringList nameFilters;
    if (filter.isEmpty()) {
        return nameFilters;
    }
    const QStringList pieces = filter.split('|');
    // Steps over pairs; with an odd number of pieces the last has no partner and must not be read
    // at i + 1.
    for (qsizetype i = 0; i < pieces.size(); i += 2) {
        nameFilters << (i + 1 < pieces.size() ? QtNameFilter(pieces[i], pieces[i + 1]) : pieces[i]);
    }
    return nameFilters;
}

bool FileDialog::Execute() {
    QFileDialog dialog(m_owner, Title);
    dialog.setObjectName(m_purpose == Purpose::Open ? "OpenDialog" : "SaveDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(m_purpose == Purpose::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    const QStringList nameFilters = QtNameFilters(Filter);
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        dialog.selectNameFilter(nameFilters.constFirst());
    }
    // A typed name without an extension gets the one of the filter selected at that moment.
    const auto defaultExtOf = [this, &nameFilters](const QString& nameFilter) {
        // Finds the filter by its text, so of two entries with the same text the first one's
        // extension is used. A list in FilterDefaultExts shorter than the filters falls back to
        // DefaultExt for the rest.
        const qsizetype index = nameFilters.indexOf(nameFilter);
        return index >= 0 && index < FilterDefaultExts.size() ? FilterDefaultExts[index] : DefaultExt;
    };
    // Sets the suffix for the filter selected at the start, since the signal below reports only
    // later choices. With no filters, value(0) is an empty string, which is not found, and
    // DefaultExt applies.
    dialog.setDefaultSuffix(defaultExtOf(nameFilters.value(0)));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog, &defaultExtOf](const QString& nameFilter) {
                         dialog.setDefaultSuffix(defaultExtOf(nameFilter));
                     });

    // The dialog starts where the proposed file lies, else with the file last chosen for this input, else
    // in the folder the user last chose from.
    QString proposedName = FileName;
    if (proposedName.isEmpty() && ProposeLastFile && !RememberAs.isEmpty()) {
        const QString lastFile = RememberedFile(RememberAs);
        // A remembered file that has since been deleted or moved is not proposed; the remembered
        // folder is then used instead.
        if (!lastFile.isEmpty() && QFileInfo(lastFile).isAbsolute() && QFileInfo::exists(lastFile)) {
            proposedName = lastFile;
        }
    }
    const QFileInfo proposed(proposedName);
    if (!proposedName.isEmpty() && proposed.isAbsolute()) {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    } else {
        const QString lastFolder = RememberAs.isEmpty() ? m_lastFolder : RememberedFolder(RememberAs);
        if (!lastFolder.isEmpty()) {
            dialog.setDirectory(lastFolder);
        }
        // FileName is empty or relative here; a relative name is proposed within the folder set
        // above.
        dialog.selectFile(FileName);
    }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    // Members change only from here on, which keeps a cancelled dialog without effect on them.
    FileName = QDir::cleanPath(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    // Without a filter list indexOf gives -1, which becomes 0.
    FilterIndex = std::max(0, static_cast<int>(nameFilters.indexOf(dialog.selectedNameFilter())));
    m_lastFolder = QFileInfo(FileName).absolutePath();
    if (!RememberAs.isEmpty()) {
        RememberFolder(RememberAs, m_lastFolder);
        if (ProposeLastFile) {
            RememberFile(RememberAs, FileName);
        }
    }
    return true;
}

}  // namespace phonecheck::app
