// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "cli/exchange_inputs.h"

#include <vector>

#include "common/errors.h"
#include "exchanges/exchanges_file.h"

namespace phonecheck::cli {

std::optional<std::string> TakeExchangeOf(CliOptions& options, const ExchangesFile& file) {
    try {
        const Exchange& exchange = FindExchange(file, options.exchange);
        std::vector<ExchangeKey> needed;
        // Fills an option only when the command line left it empty. An input that neither side
        // gives is noted by its key, so that all of them are judged together below.
        const auto take = [&](std::string& option, const std::optional<std::string>& value, ExchangeKey key) {
            if (option.empty()) {
                if (value) {
                    option = *value;
                } else {
                    needed.push_back(key);
                }
            }
        };
        take(options.cosFile, exchange.cos, ExchangeKey::Cos);
        take(options.directoryFile, exchange.directory, ExchangeKey::Directory);
        if (!options.stale) {
            take(options.tabFile, exchange.tab, ExchangeKey::Tab);
        }
        // MissingOrClashing names no missing input once an exchange is given, so this call has to
        // catch them.
        RequireExchangeKeys(file, exchange, needed);
        // The flag decides, not the value: StateMW may be the default or an explicit --source
        // state.
        if (!options.sourceGiven && exchange.source) {
            options.source = *exchange.source;
        }
    } catch (const Error& failure) {
        // Options may already be partly filled here, such as cosFile set before a later key
        // failed.
        return std::string(failure.what());
    }
    // Checked again because the exchange's values can bring a clash that the command line alone
    // did not have.
    return MissingOrClashing(options);
}

std::optional<std::string> TakeExchange(CliOptions& options, const std::string& exchangesPath) {
    if (options.exchange.empty()) {
        return std::nullopt;
    }
    try {
        return TakeExchangeOf(options, ReadExchangesFile(exchangesPath));
    } catch (const Error& failure) {
        return std::string(failure.what());
    }
}

}  // namespace phonecheck::cli
