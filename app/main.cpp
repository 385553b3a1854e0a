// phonecheck: the window program. Starts the automation apartment and the embedded spreadsheet
// application, shows the window, and runs until the window is closed.
#include <QApplication>

#include "app/Unit1.h"
#include "app/window_fonts.h"
#include "platform/automation/class_registry.h"
#include "platform/spreadsheet/application.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    // Lets the desktop match the window to the installed phonecheck.desktop entry (and its icon).
    QGuiApplication::setDesktopFileName("phonecheck");
    phonecheck::automation::CoInitialize();
    phonecheck::spreadsheet::RegisterSpreadsheetApplication();
    phonecheck::app::LoadWindowFonts();

    Form1 = new TForm1();
    Form1->show();
    QApplication::exec();
    delete Form1;
    Form1 = nullptr;

    phonecheck::automation::CoUninitialize();
    return 0;
}
