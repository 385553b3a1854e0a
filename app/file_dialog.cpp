#include "app/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace phonecheck::app {

QString QtNameFilter(const QString& filter) {
    if (filter.isEmpty()) {
        return {};
    }
    const qsizetype bar = filter.indexOf('|');
    if (bar < 0) {
        return filter;
    }
    const QString description = filter.left(bar);
    const QString pattern = filter.mid(bar + 1);
    if (description.endsWith("(" + pattern + ")")) {
        return description;
    }
    return description + " (" + pattern + ")";
}

bool FileDialog::Execute() {
    QFileDialog dialog(m_owner, Title);
    dialog.setObjectName(m_purpose == Purpose::Open ? "OpenDialog" : "SaveDialog");
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setAcceptMode(m_purpose == Purpose::Open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    if (!Filter.isEmpty()) {
        dialog.setNameFilter(QtNameFilter(Filter));
    }
    dialog.setDefaultSuffix(DefaultExt);

    // The dialog starts where the proposed file lies, else in the folder the user last chose from.
    const QFileInfo proposed(FileName);
    if (!FileName.isEmpty() && proposed.isAbsolute()) {
        dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    } else {
        if (!m_lastFolder.isEmpty()) {
            dialog.setDirectory(m_lastFolder);
        }
        dialog.selectFile(FileName);
    }

    m_showing = &dialog;
    const bool chosen = dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty();
    m_showing = nullptr;
    if (!chosen) {
        return false;
    }
    FileName = QDir::cleanPath(QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath());
    m_lastFolder = QFileInfo(FileName).absolutePath();
    return true;
}

}  // namespace phonecheck::app
