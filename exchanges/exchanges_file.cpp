// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchanges/exchanges_file.h"

#include <algorithm>

#include "common/whole_file.h"
#include "common/xdg_dirs.h"
#include "exchanges/exchanges_ini.h"

namespace phonecheck {
namespace {

// How many exchanges' names a message lists before "or N more".
constexpr std::size_t kNamesListed = 5;

// Refuses text that is not text: UTF-16 (inih reads 8-bit text) and NUL bytes, by the line of the first.
void RequireText(const std::string& path, std::string_view text) {
    // These are the byte order marks of UTF-16, little and big endian. They are tested before the
    // NUL bytes because plain letters in UTF-16 are full of NULs, and the message about the
    // encoding helps more.
    if (text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF")) {
        throw ExchangesFileError(path + ": written in UTF-16; save it as UTF-8");
    }
    const std::size_t nul = text.find('\0');
    if (nul != std::string_view::npos) {
        const std::size_t line =
            1 + static_cast<std::size_t>(std::count(text.begin(), text.begin() + nul, '\n'));
        throw ExchangesFileError(
            path + " line " + std::to_string(line) + ": a NUL byte; the file is not text", line);
    }
}

// "North", "North or South", "North, South or East", ..., the first kNamesListed and "or 3 more".
std::string NamesText(const std::vector<Exchange>& exchanges) {
    if (exchanges.empty()) {
        return "it names none";
    }
    // Seven exchanges give 5 listed and 2 more.
    const std::size_t listed = std::min(exchanges.size(), kNamesListed);
    const std::size_t more = exchanges.size() - listed;
    std::string text;
    for (std::size_t i = 0; i < listed; ++i) {
        // The last name takes " or " only when nothing follows it. With seven names the commas go
        // on to the fifth and the text ends in "or 2 more", so "or" appears once.
        const bool last = i + 1 == listed && more == 0;
        text += (i == 0 ? "" : last ? " or " : ", ") + exchanges[i].name;
    }
    return more == 0 ? text : text + " or " + std::to_string(more) + " more";
}

const char* KeyName(ExchangeKey key) {
    switch (key) {
        case ExchangeKey::Cos:
            return "cos";
        case ExchangeKey::Directory:
            return "directory";
        case ExchangeKey::Tab:
            return "tab";
        case ExchangeKey::Source:
            break;
    }
    return "source";
}

// Tells whether the exchange's section set the key, not whether the file it names exists.
bool Gives(const Exchange& exchange, ExchangeKey key) {
    switch (key) {
        case ExchangeKey::Cos:
            return exchange.cos.has_value();
        case ExchangeKey::Directory:
            return exchange.directory.has_value();
        case ExchangeKey::Tab:
            return exchange.tab.has_value();
        case ExchangeKey::Source:
            break;
    }
    return exchange.source.has_value();
}

}  // namespace

// Failures to open and files over kMaxExchangesFileBytes both leave as ExchangesFileError, so a
// caller handles one type for reading and parsing. The line is 0 because no line of the file is to
// blame.
ExchangesFile ReadExchangesFile(const std::string& path) {
    std::string text;
    try {
        text = ReadWholeFile(path, StreamInputs::Refused, kMaxExchangesFileBytes);
    } catch (const FileOpenError& failure) {
        throw ExchangesFileError("Cannot read the exchanges file " + path + ": " + failure.Reason(), 0,
                                 failure.Detail());
    } catch (const FileTooLargeError& failure) {
        throw ExchangesFileError(
            "Cannot read the exchanges file " + path + ": it holds more than " + SizeText(failure.MaxBytes()),
            0, failure.Detail());
    }
    return ParseExchangesFile(path, text);
}

ExchangesFile ParseExchangesFile(const std::string& path, std::string_view text) {
    // Must come first, since the INI reader expects 8-bit text without NULs.
    RequireText(path, text);
    return ExchangesFile{path, ReadExchangesIni(path, text)};
}

// The name must match exactly, case included. The result refers into file.exchanges, so it holds
// only while file lives and its list is unchanged.
const Exchange& FindExchange(const ExchangesFile& file, const std::string& name) {
    const auto found = std::find_if(file.exchanges.begin(), file.exchanges.end(),
                                    [&](const Exchange& exchange) { return exchange.name == name; });
    if (found == file.exchanges.end()) {
        throw ExchangesFileError(file.path + ": no exchange '" + name + "' (" + NamesText(file.exchanges) +
                                 ")");
    }
    return *found;
}

void RequireExchangeKeys(const ExchangesFile& file, const Exchange& exchange,
                         const std::vector<ExchangeKey>& needed) {
    std::vector<ExchangeKey> missing;
    // Going through the keys in this fixed order, and not through needed, keeps the message the
    // same however the caller orders its keys, and names a key once even if needed repeats it.
    for (const ExchangeKey key :
         {ExchangeKey::Cos, ExchangeKey::Directory, ExchangeKey::Tab, ExchangeKey::Source}) {
        if (std::find(needed.begin(), needed.end(), key) != needed.end() && !Gives(exchange, key)) {
            missing.push_back(key);
        }
    }
    if (missing.empty()) {
        return;
    }
    std::string names;
    std::string lines;
    for (std::size_t i = 0; i < missing.size(); ++i) {
        const std::string name = KeyName(missing[i]);
        // With cos, tab and source missing, names becomes "cos, tab or source" and lines becomes
        // "cos = FILE, tab = FILE, source = state|t5401", which shows the user what to add.
        names += (i == 0 ? "" : i + 1 == missing.size() ? " or " : ", ") + name;
        lines +=
            (i == 0 ? "" : ", ") + name + (missing[i] == ExchangeKey::Source ? " = state|t5401" : " = FILE");
    }
    // The line is the one stored with the exchange, as a missing key has no line of its own.
    throw ExchangesFileError(file.path + " line " + std::to_string(exchange.line) + ": [" + exchange.name +
                                 "] gives no " + names + " (" + lines + ")",
                             exchange.line);
}

// Only builds the path; whether a file is there shows when it is read.
std::string DefaultExchangesPath() {
    const std::optional<std::string> configHome = ConfigHome();
    if (!configHome) {
        throw ExchangesFileError(
            "No place for the exchanges file: neither XDG_CONFIG_HOME nor HOME names an absolute folder");
    }
    return *configHome + "/phonecheck/exchanges.conf";
}

}  // namespace phonecheck
