#include "app/error_box.h"

#include <QCoreApplication>
#include <QFile>
#include <QMessageBox>
#include <exception>

#include "app/application_title.h"
#include "common/error_text.h"

namespace phonecheck::app {

void ShowErrorBox(QWidget* parent, const std::string& message) {
    const std::string title =
        ApplicationTitle(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
    QMessageBox box(QMessageBox::Critical, QString::fromLocal8Bit(title),
                    QString::fromLocal8Bit(ErrorBoxText(message)), QMessageBox::Ok, parent);
    box.setObjectName("ErrorBox");
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void CallHandler(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        ShowErrorBox(parent, failure.what());
    }
}

}  // namespace phonecheck::app
