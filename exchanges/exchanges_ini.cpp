// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "exchanges/exchanges_ini.h"

#include <array>
#include <map>
#include <optional>

#include "common/ascii.h"
#include "common/platform.h"
#include "exchanges/ini_line.h"

namespace phonecheck {
namespace {

constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// The longest line but a comment the file takes: inih's line buffer, 200 bytes as Debian builds it, less
// three for CR, LF and the string's end, which has always held the file's lines.
constexpr std::size_t kLongestLine = 197;

// The keys of a section, in the order of ExchangeKey.
constexpr std::array<std::string_view, 4> kKeyNames = {"cos", "directory", "tab", "source"};

// The key called name, in any letter case; nothing for another name.
std::optional<ExchangeKey> KeyNamed(std::string_view name) {
    for (std::size_t i = 0; i < kKeyNames.size(); ++i) {
        if (EqualIgnoringAsciiCase(name, kKeyNames[i])) {
            return static_cast<ExchangeKey>(i);
        }
    }
    return std::nullopt;
}

// The source called value, in any letter case, as --source names them; nothing for another value.
std::optional<Source> SourceNamed(std::string_view value) {
    if (EqualIgnoringAsciiCase(value, "state")) {
        return Source::StateMW;
    }
    if (EqualIgnoringAsciiCase(value, "t5401")) {
        return Source::T5401;
    }
    return std::nullopt;
}

// value, a path given in the exchanges file at path: as it is when absolute, else in the file's folder.
std::string ResolvedPath(const std::string& path, std::string_view value) {
    const std::size_t slash = path.find_last_of(kFolderSeparators);
    if (IsAbsolutePath(value) || slash == std::string::npos) {
        return std::string(value);  // a file named without a folder is in the current one, as value is
    }
    return path.substr(0, slash + 1) + std::string(value);
}

// The reading of one file: the lines not yet read, the line read last, the exchanges so far.
class ExchangesReading {
  public:
    ExchangesReading(const std::string& path, std::string_view text) : m_path(path), m_rest(text) {
        if (m_rest.starts_with(kUtf8ByteOrderMark)) {
            m_rest.remove_prefix(kUtf8ByteOrderMark.size());
        }
    }

    // Every line in turn, then the exchanges; throws ExchangesFileError on the first fault.
    std::vector<Exchange> Read() {
        while (!m_rest.empty()) {
            const std::string_view line = NextLine();
            const IniLineKind kind = KindOfIniLine(line, m_afterKey);
            // A comment may be of any length; every other line has always been held to inih's buffer.
            if (kind != IniLineKind::Blank && kind != IniLineKind::Comment && line.size() > kLongestLine) {
                Fail("the line is longer than " + std::to_string(kLongestLine) + " bytes");
            }
            TakeLine(line, kind);
        }
        return std::move(m_exchanges);
    }

  private:
    // The next line without its line end (LF or CR LF), counted.
    std::string_view NextLine() {
        const std::size_t end = m_rest.find('\n');
        std::string_view line = m_rest.substr(0, end);
        m_rest = end == std::string_view::npos ? std::string_view() : m_rest.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        ++m_line;
        return line;
    }

    // Refuses the lines inih would misread or take in silence; notes a section and a key's line.
    void TakeLine(std::string_view line, IniLineKind kind) {
        switch (kind) {
            case IniLineKind::Blank:
            case IniLineKind::Comment:
                return;
            case IniLineKind::Continuation:
                Fail("a continued value (an indented line after a key); give each value on one line");
            case IniLineKind::Section:
                StartSection(line);
                return;
            case IniLineKind::UnclosedSection:
                Fail("no ']' after the exchange's name ([NAME])");
            case IniLineKind::Key: {
                m_afterKey = true;  // as inih remembers the key for a continued value
                const IniKeyLine key = SplitKeyLine(line);
                TakeValue(std::string(key.name), key.value);
                return;
            }
            case IniLineKind::NoSeparator:
                Fail("no '=' (key = value)");
        }
    }

    void StartSection(std::string_view line) {
        const IniSectionLine section = SplitSectionLine(line);
        const std::string name(TrimIniSpace(section.name));
        const std::string_view rest = TrimIniSpace(section.rest);
        if (name.empty()) {
            Fail("no exchange's name between '[' and ']'");
        }
        if (!rest.empty() && rest.front() != ';') {
            Fail("'" + std::string(rest) + "' after [" + name + "]; give each key on a line of its own");
        }
        const auto [first, added] = m_sectionLines.emplace(name, m_line);
        if (!added) {
            Fail("[" + name + "] named twice (first at line " + std::to_string(first->second) + ")");
        }
        Exchange exchange;
        exchange.name = name;
        exchange.line = m_line;
        m_exchanges.push_back(std::move(exchange));
        m_keyLines = {};
        m_afterKey = false;
    }

    void TakeValue(const std::string& name, std::string_view value) {
        if (name.empty()) {
            Fail("no key before the '='");
        }
        if (m_exchanges.empty()) {
            Fail("a key outside any [exchange] ('" + name + "'); give it under its exchange's [NAME]");
        }
        Exchange& exchange = m_exchanges.back();
        const std::optional<ExchangeKey> key = KeyNamed(name);
        if (!key) {
            Fail("unknown key '" + name + "' in [" + exchange.name + "] (cos, directory, tab or source)");
        }
        std::size_t& keyLine = m_keyLines[static_cast<std::size_t>(*key)];
        if (keyLine != 0) {
            Fail("'" + name + "' given twice in [" + exchange.name + "] (first at line " +
                 std::to_string(keyLine) + ")");
        }
        if (value.empty()) {
            Fail("empty value of '" + name + "' in [" + exchange.name + "]");
        }
        keyLine = m_line;
        switch (*key) {
            case ExchangeKey::Cos:
                exchange.cos = ResolvedPath(m_path, value);
                return;
            case ExchangeKey::Directory:
                exchange.directory = ResolvedPath(m_path, value);
                return;
            case ExchangeKey::Tab:
                exchange.tab = ResolvedPath(m_path, value);
                return;
            case ExchangeKey::Source:
                exchange.source = SourceNamed(value);
                if (!exchange.source) {
                    Fail("source '" + std::string(value) + "' in [" + exchange.name +
                         "] is not state or t5401");
                }
                return;
        }
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw ExchangesFileError(m_path + " line " + std::to_string(m_line) + ": " + what, m_line);
    }

    const std::string& m_path;
    std::string_view m_rest;  // the lines not yet read
    std::size_t m_line = 0;   // the line read last, counted from 1
    bool m_afterKey = false;  // a key line came since the last section line
    std::vector<Exchange> m_exchanges;
    std::map<std::string, std::size_t> m_sectionLines;       // each exchange's name: the line of its section
    std::array<std::size_t, kKeyNames.size()> m_keyLines{};  // the last section's keys: their lines, or 0
};

}  // namespace

std::vector<Exchange> ReadExchangesIni(const std::string& path, std::string_view text) {
    return ExchangesReading(path, text).Read();
}

}  // namespace phonecheck
