// The application title: what the error box and the task bar call the program. It is derived from the
// executable's file name, so a renamed copy of the program is titled after its new name.
#pragma once

#include <string>

namespace phonecheck::app {

// The title for the executable at executablePath: its file name without the folder, cut before the first
// ".", every character after the first in lower case ("/opt/PhoneCheck.bin" gives "Phonecheck").
// Letters are lowered as ASCII; other bytes stay as they are.
std::string ApplicationTitle(const std::string& executablePath);

}  // namespace phonecheck::app
