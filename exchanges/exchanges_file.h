// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The exchanges file: the telephone exchanges an administrator names once, so that phonecheck-cli can
// check one of them by its name (--exchange NAME) or all of them (--all) without being given their files
// each time. It lives at $XDG_CONFIG_HOME/phonecheck/exchanges.conf (DefaultExchangesPath) and holds one
// INI section per exchange, read by the rules of Debian's inih (ini_line.h):
//
//   ; the exchanges phonecheck-cli --exchange NAME and --all check
//   [North]
//   cos = /srv/exchanges/north/Cos.dat
//   directory = /srv/directory/Directory.xlsx
//   tab = north/Tab.txt
//   source = t5401
//
// - The keys are cos, directory, tab and source, in any letter case (COS = ... is cos); each at most once
//   in a section. A key a section does not give is no fault of the file: the command line may give it,
//   and RequireExchangeKeys says what a check still lacks.
// - An exchange's name is what stands between the brackets, without the spaces around it, matched
//   exactly as written ([North] is not [north]); UTF-8 passes through as bytes.
// - A value is taken as inih trims it: without the white space around it, and cut at a ';' that follows
//   a space or tab (an inline comment), so a path holding " ;" cannot be given. source is state or
//   t5401, in any letter case.
// - A path is absolute or relative to the folder the exchanges file is in, not to the current folder; a
//   '~' is a name like any other, not the home folder.
// - A line that starts with ';' or '#' is a comment, of any length. Any other line holds at most 197
//   bytes, its comment included (inih's line buffer, 200 bytes as Debian builds it, less three for CR,
//   LF and the string's end, which read the file in earlier versions); a longer one is refused rather
//   than cut.
// - Refused too, each by its line: an indented line after a key (inih would add it to that key's value),
//   a key outside any section, a section named twice, text after a section's ']', an unknown key, an
//   empty value, and a file that is not text (NUL bytes, UTF-16).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/errors.h"
#include "run/tab_scan.h"

namespace phonecheck {

// One exchange, one section of the file: the files and the source it gives, the paths resolved against
// the file's folder. A key the section does not give is nothing.
struct Exchange {
    std::string name;  // as between the brackets, without the spaces around it
    std::optional<std::string> cos, directory, tab;
    std::optional<Source> source;
    std::size_t line = 0;  // of its [section], counted from 1
    bool operator==(const Exchange&) const = default;
};

struct ExchangesFile {
    std::string path;                 // as the reader was given it, and as every message names the file
    std::vector<Exchange> exchanges;  // in the order of the file
};

// A fault of the exchanges file, or a name or key it does not give. what() names the file and, where
// there is one, the line: "PATH line 7: unknown key 'tabfile' in [North] (cos, directory, tab or
// source)". Line() is that line (0 for a fault of the whole file).
class ExchangesFileError : public Error {
  public:
    explicit ExchangesFileError(const std::string& message, std::size_t line = 0, std::string detail = {})
        : Error(message, std::move(detail)), m_line(line) {}
    std::size_t Line() const { return m_line; }

  private:
    std::size_t m_line;
};

// The largest exchanges file read (1 MB): thousands of exchanges.
inline constexpr std::uint64_t kMaxExchangesFileBytes = std::uint64_t{1} << 20;

// Reads the exchanges file at path, a plain file (no pipe). Throws ExchangesFileError on the first fault
// of the file (header comment), and "Cannot read the exchanges file PATH: REASON" when it cannot be read
// (REASON the system's: "No such file or directory") or holds more than kMaxExchangesFileBytes; a file
// that changed while it was read throws FileChangedError (common/file_change.h).
ExchangesFile ReadExchangesFile(const std::string& path);

// The same over text, the bytes of a file read elsewhere; path names it in messages and is the folder
// relative paths are resolved against.
ExchangesFile ParseExchangesFile(const std::string& path, std::string_view text);

// The exchange of file named name, exactly as written. Throws ExchangesFileError "PATH: no exchange
// 'Nort' (North or South)", naming the file's first exchanges, when there is none.
const Exchange& FindExchange(const ExchangesFile& file, const std::string& name);

// The keys a check may take from an exchange.
enum class ExchangeKey { Cos, Directory, Tab, Source };

// Throws ExchangesFileError "PATH line 8: [South] gives no cos or tab (cos = FILE, tab = FILE)" when
// exchange, one of file's, gives none of some keys of needed (the keys a check still lacks after the
// command line's own options); does nothing when it gives them all.
void RequireExchangeKeys(const ExchangesFile& file, const Exchange& exchange,
                         const std::vector<ExchangeKey>& needed);

// Where the exchanges file is: $XDG_CONFIG_HOME/phonecheck/exchanges.conf, or
// $HOME/.config/phonecheck/exchanges.conf when XDG_CONFIG_HOME is unset, empty or not absolute. Throws
// ExchangesFileError when HOME is not absolute either.
std::string DefaultExchangesPath();

}  // namespace phonecheck
