/*
 * Ties the spreadsheet application's class registration to an object's lifetime: the constructor
 * initialises automation before registering, and the destructor undoes both in reverse order.
 */
#include "platform/spreadsheet/spreadsheet_session.h"

#include "platform/automation/class_registry.h"
#include "platform/spreadsheet/application.h"

namespace phonecheck::spreadsheet {

SpreadsheetSession::SpreadsheetSession() {
    automation::CoInitialize();
    RegisterSpreadsheetApplication();
}

SpreadsheetSession::~SpreadsheetSession() {
    automation::UnregisterClassObject(kApplicationProgId);
    automation::CoUninitialize();
}

}  // namespace phonecheck::spreadsheet
