// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The exchanges file's text read through inih (ini_parse_stream), private to the exchanges layer. The
// reader hands inih one line at a time, so that it counts the lines itself (inih, as Debian builds it,
// tells its handler no line number), refuses a line too long for inih's buffer instead of letting it be
// cut, and notes each section's line (inih tells its handler of keys only). The handler checks each key
// and value inih gives, on the line the reader handed over last.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchanges/exchanges_file.h"

namespace phonecheck {

// The exchanges of text, in file order; a UTF-8 byte-order mark at its start is passed over. text must
// hold no NUL byte. path names the file in messages, and relative paths are resolved against its folder.
// Throws ExchangesFileError on the first fault, by its line (exchanges_file.h lists them).
std::vector<Exchange> ReadExchangesThroughInih(const std::string& path, std::string_view text);

}  // namespace phonecheck
