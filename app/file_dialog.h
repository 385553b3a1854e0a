// The window's file dialogs (OD1 for the three inputs, SD1 for Save): a title, one filter written as
// "description|pattern", a file name and, for saving, a default extension, shown modally on request.
// They accept any name the user types, also of a file or folder that does not exist (the readers report
// those), never ask before replacing a file, and allow one file at a time. Qt's own dialog is used, the
// same on every desktop.
#pragma once

#include <QString>

class QFileDialog;
class QWidget;

namespace phonecheck::app {

class FileDialog {
  public:
    enum class Purpose { Open, Save };

    FileDialog(QWidget* owner, Purpose purpose) : m_owner(owner), m_purpose(purpose) {}

    QString Title;
    // One entry, "DAT files (*.dat)|*.dat"; empty shows all files.
    QString Filter;
    // Proposed in the name box when the dialog opens; the chosen file's full path after Execute.
    QString FileName;
    // Appended (after a ".") to a typed name that has no extension; empty appends nothing.
    QString DefaultExt;

    // Shows the dialog and waits for the user. True when a file was chosen (FileName is then its full
    // path), false when the user cancelled or closed the dialog (FileName unchanged).
    bool Execute();

    // The dialog while Execute runs (for tests that answer it), else nullptr.
    QFileDialog* Showing() const { return m_showing; }

  private:
    QWidget* m_owner;
    Purpose m_purpose;
    QFileDialog* m_showing = nullptr;
    QString m_lastFolder;
};

// The Qt name filter for a "description|pattern" filter: the description, followed by the pattern in
// brackets unless the description already ends with it ("DAT files (*.dat)|*.dat" gives "DAT files
// (*.dat)"). Empty for an empty filter.
QString QtNameFilter(const QString& filter);

}  // namespace phonecheck::app
