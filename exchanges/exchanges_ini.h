// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The exchanges file's text read line by line, each line classed and cut by the INI rules of ini_line.h,
// private to the exchanges layer: every section, key and value checked on its line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchanges/exchanges_file.h"

namespace phonecheck {

// The exchanges of text, in file order; a UTF-8 byte-order mark at its start is passed over. text must
// hold no NUL byte. path names the file in messages, and relative paths are resolved against its folder.
// Throws ExchangesFileError on the first fault, by its line (exchanges_file.h lists them).
std::vector<Exchange> ReadExchangesIni(const std::string& path, std::string_view text);

}  // namespace phonecheck
