// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The application title: what the error box and the task bar call the program. It is derived from the
// executable's file name, so a renamed copy of the program is titled after its new name.
#pragma once

#include <QString>
#include <string>

namespace phonecheck::app {

// The title for the executable at executablePath, a path in the local 8-bit encoding (as the system
// names the file): its file name without the folder, cut before the first ".", every character after the
// first in lower case by Unicode's rules ("/opt/PhoneCheck.bin" gives "Phonecheck", "PHÖNE" gives
// "Phöne"). The first character stays as it is, also when it is not ASCII or lies outside the Basic
// Multilingual Plane. Bytes that are not valid in the local encoding show as U+FFFD.
QString ApplicationTitle(const std::string& executablePath);

}  // namespace phonecheck::app
