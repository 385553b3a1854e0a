// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli --exchange NAME: the inputs and the source that the command line leaves out, taken from
// the exchange's section of the exchanges file (exchanges/exchanges_file.h). What the command line gives
// wins; a fault of the file, an unknown name or an input neither gives is a usage error that names the
// file, the line and the key.
#pragma once

#include <optional>
#include <string>

#include "cli/cli_options.h"
#include "exchanges/exchanges_file.h"

namespace phonecheck::cli {

// Completes options from the exchange options.exchange in the exchanges file at exchangesPath: each of
// --cos, --directory and --tab (not --tab with --stale) that is empty, and the source unless --source was
// given. Gives what is wrong, as a usage error, or nothing when the options can run. Options without an
// exchange are left as they are and never read the file.
std::optional<std::string> TakeExchange(CliOptions& options, const std::string& exchangesPath);

// The same from the exchanges file already read: for --all, which takes each exchange of one file.
std::optional<std::string> TakeExchangeOf(CliOptions& options, const ExchangesFile& file);

}  // namespace phonecheck::cli
