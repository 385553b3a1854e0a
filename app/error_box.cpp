#include "app/error_box.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <exception>

#include "app/application_title.h"
#include "common/error_text.h"
#include "common/errors.h"

namespace phonecheck::app {

namespace {

QString WindowTitle() {
    return QString::fromLocal8Bit(
        ApplicationTitle(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString()));
}

}  // namespace

void ShowErrorBox(QWidget* parent, const std::string& message, const std::string& detail) {
    QMessageBox box(QMessageBox::Critical, WindowTitle(), QString::fromLocal8Bit(ErrorBoxText(message)),
                    QMessageBox::Ok, parent);
    box.setObjectName("ErrorBox");
    if (!detail.empty()) {
        box.setDetailedText(QString::fromLocal8Bit(detail));
    }
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowWarningBox(QWidget* parent, const std::vector<std::string>& warnings) {
    QStringList paragraphs;
    for (const std::string& warning : warnings) {
        paragraphs.append(QString::fromLocal8Bit(warning));
    }
    QMessageBox box(QMessageBox::Warning, WindowTitle(), paragraphs.join("\n\n"), QMessageBox::Ok, parent);
    box.setObjectName("WarningBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void CallHandler(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Error& failure) {
        ShowErrorBox(parent, failure.what(), failure.Detail());
    } catch (const std::exception& failure) {
        ShowErrorBox(parent, failure.what());
    }
}

}  // namespace phonecheck::app
