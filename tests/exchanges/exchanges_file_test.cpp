// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The exchanges file: a right file read whole, values as inih trims them, every fault of a file as one
// table (text in, message out), the files that cannot be read, an exchange found by its name, the keys a
// check still lacks, and where the file is looked for.
#include "exchanges/exchanges_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <optional>
#include <ostream>

#include "tests/support/case_name.h"
#include "tests/support/run_as_other_user.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {

// An exchange as a failure shows it.
void PrintTo(const Exchange& exchange, std::ostream* out) {
    // Quotes mark a value that is given, so an empty string prints as '' and stays apart from a
    // key that is absent, printed as none.
    const auto shown = [](const std::optional<std::string>& value) {
        return value ? "'" + *value + "'" : "none";
    };
    *out << "[" << exchange.name << "] line " << exchange.line << ": cos " << shown(exchange.cos)
         << ", directory " << shown(exchange.directory) << ", tab " << shown(exchange.tab) << ", source "
         << (!exchange.source                    ? "none"
             : *exchange.source == Source::T5401 ? "t5401"
                                                 : "state");
}

namespace {

using testsupport::TempDir;

// The message of the ExchangesFileError action throws, or "no failure".
template <class Action>
std::string FailureOf(Action&& action) {
    // Only ExchangesFileError is caught. An exception of another type leaves this function and
    // fails the test by itself, so it cannot pass for an expected message. An action that returns
    // normally gives "no failure", which lets success and refusal be checked with the same
    // EXPECT_EQ.
    try {
        action();
    } catch (const ExchangesFileError& failure) {
        return failure.what();
    }
    return "no failure";
}

Exchange MakeExchange(std::string name, std::size_t line, std::optional<std::string> cos,
                      std::optional<std::string> directory, std::optional<std::string> tab,
                      std::optional<Source> source) {
    Exchange exchange;
    exchange.name = std::move(name);
    exchange.line = line;
    exchange.cos = std::move(cos);
    exchange.directory = std::move(directory);
    exchange.tab = std::move(tab);
    exchange.source = source;
    return exchange;
}

TEST(ExchangesFileTest, ReadsAWholeFileAsWritten) {
    const TempDir dir;
    // The text mixes what a reader has to put up with: a byte order mark, CRLF line ends, keys in
    // mixed case, spaces inside the brackets, ':' for '=', and a last line without a line end. The
    // cos line of South is indented and still accepted because it follows a section line; the same
    // indent after a key is a fault (ContinuedValue below). Adding or removing a line here shifts
    // the line numbers expected below.
    const std::string path =
        dir.Write("exchanges.conf",
                  "\xEF\xBB\xBF; the exchanges phonecheck-cli --exchange NAME and --all check\r\n"
                  "[North]\r\n"
                  "cos = /srv/exchanges/north/Cos.dat\r\n"
                  "Directory = /srv/directory/Directory.xlsx\r\n"
                  "TAB = north/Tab.txt\r\n"
                  "source = T5401\r\n"
                  "\r\n"
                  "# South is judged by the default source\r\n"
                  "[ South ]\r\n"
                  "  cos = south/Cos.dat\r\n"
                  "directory=/srv/directory/Directory.xlsx\r\n"
                  "tab: ../south/Tab.txt\r\n"
                  "[\xC3\x96stra v\xC3\xA4xeln]\r\n"
                  "source = state\r\n"
                  "[New estate, its name longer than inih keeps of a section's name]\r\n"
                  "cos = estate/Cos.dat\r\n"
                  "[Spare]");
    const ExchangesFile file = ReadExchangesFile(path);
    EXPECT_EQ(file.path, path);
    const std::string folder = dir.Path() + "/";
    const std::vector<Exchange> expected = {
        MakeExchange("North", 2, "/srv/exchanges/north/Cos.dat", "/srv/directory/Directory.xlsx",
                     folder + "north/Tab.txt", Source::T5401),
        MakeExchange("South", 9, folder + "south/Cos.dat", "/srv/directory/Directory.xlsx",
                     folder + "../south/Tab.txt", std::nullopt),
        MakeExchange("\xC3\x96stra v\xC3\xA4xeln", 13, std::nullopt, std::nullopt, std::nullopt,
                     Source::StateMW),
        MakeExchange("New estate, its name longer than inih keeps of a section's name", 15,
                     folder + "estate/Cos.dat", std::nullopt, std::nullopt, std::nullopt),
        MakeExchange("Spare", 17, std::nullopt, std::nullopt, std::nullopt, std::nullopt),
    };
    EXPECT_EQ(file.exchanges, expected);
}

TEST(ExchangesFileTest, AnEmptyFileNamesNoExchange) {
    const TempDir dir;
    // A file without exchanges is read without an exception. It is only a later FindExchange that
    // fails on it, with "it names none".
    EXPECT_TRUE(ReadExchangesFile(dir.Write("exchanges.conf", "")).exchanges.empty());
    EXPECT_TRUE(ReadExchangesFile(dir.Write("exchanges.conf", "; nothing yet\n\n")).exchanges.empty());
}

struct ValueCase {
    std::string name;
    std::string line;      // the cos line of [North]
    std::string expected;  // the path taken, relative ones in the exchanges file's folder
};

void PrintTo(const ValueCase& valueCase, std::ostream* out) {
    *out << valueCase.name;
}

class ExchangesValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ExchangesValueTest, IsTakenAsInihTrimsIt) {
    const TempDir dir;
    const ExchangesFile file =
        ReadExchangesFile(dir.Write("exchanges.conf", "[North]\n" + GetParam().line + "\n"));
    ASSERT_EQ(file.exchanges.size(), 1u);
    const std::string& expected = GetParam().expected;
    // Relative results are written in the table without their folder, since the scratch folder is
    // known only at run time. "~/Cos.dat" does not start with '/', so it is expected as a folder
    // named "~" below the scratch folder.
    EXPECT_EQ(file.exchanges[0].cos, expected.starts_with('/') ? expected : dir.Path() + "/" + expected);
}

// The longest line read: 197 bytes.
const std::string kLongestPath = "/srv/" + std::string(186, 'x');

// A ';' starts a comment only after white space: " ;" and a tab with ';' cut the value, while
// "a;b" stays whole. A '#' within a value cuts nothing, even after a space. The first separator
// splits the line, so the second '=' of "cos = /srv/a=b" belongs to the value. In the last case
// "cos = " takes 6 bytes and the path 5 + 186 = 191, which makes 197.
INSTANTIATE_TEST_SUITE_P(
    Values, ExchangesValueTest,
    ::testing::Values(ValueCase{"InlineCommentIsCut", "cos = /srv/Cos.dat ; the old one", "/srv/Cos.dat"},
                      ValueCase{"TabThenSemicolonIsAComment", "cos = /srv/Cos.dat\t;old", "/srv/Cos.dat"},
                      ValueCase{"SemicolonWithinAPathStays", "cos = /srv/a;b/Cos.dat", "/srv/a;b/Cos.dat"},
                      ValueCase{"HashWithinAPathStays", "cos = /srv/a #2/Cos.dat", "/srv/a #2/Cos.dat"},
                      ValueCase{"EqualsSignWithinAPathStays", "cos = /srv/a=b", "/srv/a=b"},
                      ValueCase{"SpacesAroundGoInsideStay", "cos =   /srv/my files/Cos.dat  ",
                                "/srv/my files/Cos.dat"},
                      ValueCase{"ColonSeparatesToo", "cos: /srv/Cos.dat", "/srv/Cos.dat"},
                      ValueCase{"TildeIsNoHomeFolder", "cos = ~/Cos.dat", "~/Cos.dat"},
                      ValueCase{"Utf8PassesAsBytes", "cos = v\xC3\xA4xel/Cos.dat", "v\xC3\xA4xel/Cos.dat"},
                      ValueCase{"LongestLineIsWhole", "cos = " + kLongestPath, kLongestPath}),
    testsupport::CaseName());

// Line is 0 for a fault of the file as a whole, as in the Utf16 case, whose message then has no "
// line N" part.
struct FaultCase {
    std::string name;
    std::string text;
    std::size_t line;     // ExchangesFileError::Line()
    std::string message;  // what() after the file's path
};

void PrintTo(const FaultCase& faultCase, std::ostream* out) {
    *out << faultCase.name;
}

class ExchangesFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(ExchangesFaultTest, IsRefusedByFileLineAndKey) {
    const TempDir dir;
    const std::string path = dir.Write("exchanges.conf", GetParam().text);
    try {
        // If the read succeeds, ADD_FAILURE on the next line records it; without that the test
        // would pass without having checked anything.
        ReadExchangesFile(path);
        ADD_FAILURE() << "read without a failure";
    } catch (const ExchangesFileError& failure) {
        // The path is a std::string, so this compares the characters of what() and not two
        // pointers. The whole message has to match, including the path it starts with.
        EXPECT_EQ(failure.what(), path + GetParam().message);
        EXPECT_EQ(failure.Line(), GetParam().line);
    }
}

const std::string kNorth = "[North]\ncos = /srv/north/Cos.dat\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, ExchangesFaultTest,
    ::testing::Values(
        FaultCase{"UnknownKey",
                  "; exchanges\n[South]\ntab = /srv/south/Tab.txt\n\n" + kNorth + "tabfile = Tab.txt\n", 7,
                  " line 7: unknown key 'tabfile' in [North] (cos, directory, tab or source)"},
        FaultCase{"UnknownSource", "[South]\ncos = a\nsource = t54\n", 3,
                  " line 3: source 't54' in [South] is not state or t5401"},
        FaultCase{"KeyGivenTwiceInAnyCase", kNorth + "tab = a\nCOS = /srv/Cos.dat\n", 4,
                  " line 4: 'COS' given twice in [North] (first at line 2)"},
        FaultCase{"ExchangeNamedTwice", "\n" + kNorth + "[South]\n[ North ]\n", 5,
                  " line 5: [North] named twice (first at line 2)"},
        FaultCase{"KeyBeforeAnyExchange", "; exchanges\ncos = a\n" + kNorth, 2,
                  " line 2: a key outside any [exchange] ('cos'); give it under its exchange's [NAME]"},
        FaultCase{"NoEqualsSign", kNorth + "tab /srv/Tab.txt\n", 3, " line 3: no '=' (key = value)"},
        FaultCase{"EqualsSignOnlyInAComment", kNorth + "tab ; = x\n", 3, " line 3: no '=' (key = value)"},
        FaultCase{"NoKeyBeforeEqualsSign", kNorth + "= /srv/Tab.txt\n", 3, " line 3: no key before the '='"},
        FaultCase{"EmptyValue", kNorth + "tab =\n", 3, " line 3: empty value of 'tab' in [North]"},
        FaultCase{"ValueOnlyAComment", kNorth + "tab = ; later\n", 3,
                  " line 3: empty value of 'tab' in [North]"},
        FaultCase{"LineLongerThanInihReads", kNorth + "tab = /" + std::string(191, 'x') + "\n", 3,
                  " line 3: the line is longer than 197 bytes"},
        FaultCase{"ContinuedValue", kNorth + "  tab = /srv/Tab.txt\n", 3,
                  " line 3: a continued value (an indented line after a key); give each value on one line"},
        FaultCase{"ContinuedAfterBlankAndComment", kNorth + "\n; the tab\n\t/srv/Tab.txt\n", 5,
                  " line 5: a continued value (an indented line after a key); give each value on one line"},
        FaultCase{"IndentedExchangeAfterAKey", kNorth + " [South]\n", 3,
                  " line 3: a continued value (an indented line after a key); give each value on one line"},
        FaultCase{"UnclosedName", "[North\ncos = a\n", 1,
                  " line 1: no ']' after the exchange's name ([NAME])"},
        FaultCase{"CommentBeforeClosingBracket", kNorth + "[South ;old]\n", 3,
                  " line 3: no ']' after the exchange's name ([NAME])"},
        FaultCase{"NoName", kNorth + "[ ]\n", 3, " line 3: no exchange's name between '[' and ']'"},
        FaultCase{"KeyAfterTheName", "[North] cos = /srv/Cos.dat\n", 1,
                  " line 1: 'cos = /srv/Cos.dat' after [North]; give each key on a line of its own"},
        FaultCase{"FirstFaultOfSeveral", kNorth + "tab\ncolour = red\n[North]\n", 3,
                  " line 3: no '=' (key = value)"},
        FaultCase{"LinesCountedAcrossCrLf", "[North]\r\ncos = a\r\n\r\ndirectory: b\r\nsource = \r\n", 5,
                  " line 5: empty value of 'source' in [North]"},
        FaultCase{"NulByte", kNorth + "tab = /srv/Tab.txt\n" + std::string("; \0\n", 4), 4,
                  " line 4: a NUL byte; the file is not text"},
        FaultCase{"Utf16", std::string("\xFF\xFE[\0N\0]\0", 8), 0, ": written in UTF-16; save it as UTF-8"}),
    testsupport::CaseName());

TEST(ExchangesFileTest, AFileThatCannotBeReadIsNamedWithTheReason) {
    const TempDir dir;
    const std::string missing = dir.PathOf("exchanges.conf");
    EXPECT_EQ(FailureOf([&] { ReadExchangesFile(missing); }),
              "Cannot read the exchanges file " + missing + ": No such file or directory");
    // Some systems let a folder be opened for reading and fail only at the read, so this case
    // needs the same message form as a file that fails to open.
    EXPECT_EQ(FailureOf([&] { ReadExchangesFile(dir.Path()); }),
              "Cannot read the exchanges file " + dir.Path() + ": Is a directory");
    // One byte over the limit is the smallest size that must be refused. The content is a single
    // long comment, and the size is the reason reported.
    const std::string large = dir.Write("large.conf", std::string(kMaxExchangesFileBytes + 1, ';'));
    EXPECT_EQ(FailureOf([&] { ReadExchangesFile(large); }),
              "Cannot read the exchanges file " + large + ": it holds more than 1 MB");

    const std::string closed = dir.Write("closed.conf", kNorth);
    ::chmod(closed.c_str(), 0);
    ::chmod(dir.Path().c_str(), 0755);
    // Root may read a file whatever its mode, so the read is made as another user. The file has
    // mode 0 while the folder was opened to 0755, so that the refusal comes from the file itself
    // and not from its folder. The action returns a number, so the message is compared inside it
    // and 0 stands for a match.
    const int outcome = testsupport::RunAsOtherUser([&] {
        return FailureOf([&] { ReadExchangesFile(closed); }) ==
                       "Cannot read the exchanges file " + closed + ": Permission denied"
                   ? 0
                   : 1;
    });
    EXPECT_EQ(outcome, 0);
}

// The file of the example, read from a scratch folder.
class ExchangeLookupTest : public ::testing::Test {
  protected:
    // dir has to be declared before file: members are initialised in the order of declaration, and
    // the initialiser of file writes into dir.
    const TempDir dir;
    const ExchangesFile file = ReadExchangesFile(dir.Write("exchanges.conf",
                                                           "[North]\n"
                                                           "cos = /srv/exchanges/north/Cos.dat\n"
                                                           "directory = /srv/directory/Directory.xlsx\n"
                                                           "tab = /srv/exchanges/north/Tab.txt\n"
                                                           "source = t5401\n"
                                                           "\n"
                                                           "; no tab yet\n"
                                                           "[South]\n"
                                                           "cos = /srv/exchanges/south/Cos.dat\n"
                                                           "directory = /srv/directory/Directory.xlsx\n"));
};

TEST_F(ExchangeLookupTest, FindsAnExchangeByItsExactName) {
    EXPECT_EQ(FindExchange(file, "South").cos, "/srv/exchanges/south/Cos.dat");
    EXPECT_EQ(FindExchange(file, "North").line, 1u);
    // Neither a beginning of a name nor another case of it is accepted, although key names are
    // read in any case.
    EXPECT_EQ(FailureOf([&] { FindExchange(file, "Nort"); }),
              file.path + ": no exchange 'Nort' (North or South)");
    EXPECT_EQ(FailureOf([&] { FindExchange(file, "south"); }),
              file.path + ": no exchange 'south' (North or South)");
}

TEST_F(ExchangeLookupTest, AnUnknownNameListsTheFirstFiveExchanges) {
    // Built by hand, since FindExchange needs only the path and the list. With seven names, five
    // are listed and 7 - 5 = 2 are counted as "more"; North and South above are few enough to be
    // listed in full.
    ExchangesFile many{"exchanges.conf", {}};
    for (const char* name : {"A", "B", "C", "D", "E", "F", "G"}) {
        many.exchanges.push_back(
            MakeExchange(name, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    }
    EXPECT_EQ(FailureOf([&] { FindExchange(many, "H"); }),
              "exchanges.conf: no exchange 'H' (A, B, C, D, E or 2 more)");
    EXPECT_EQ(FailureOf([&] {
                  FindExchange(ExchangesFile{"exchanges.conf", {}}, "H");
              }),
              "exchanges.conf: no exchange 'H' (it names none)");
}

TEST_F(ExchangeLookupTest, SaysWhichKeysACheckStillLacks) {
    const Exchange& south = FindExchange(file, "South");
    EXPECT_EQ(
        FailureOf([&] {
            // Three keys are asked for and South gives cos and directory, so the message names tab
            // alone. The line is that of [South], where the missing key would be added.
            RequireExchangeKeys(file, south, {ExchangeKey::Cos, ExchangeKey::Directory, ExchangeKey::Tab});
        }),
        file.path + " line 8: [South] gives no tab (tab = FILE)");
    EXPECT_EQ(FailureOf([&] {
                  // The keys are asked for as source, tab but reported as tab, source. The message
                  // follows a fixed order (cos, directory, tab, source), whatever the order of the
                  // request; the next check asks for three keys backwards to show the same.
                  RequireExchangeKeys(file, south, {ExchangeKey::Source, ExchangeKey::Tab});
              }),
              file.path + " line 8: [South] gives no tab or source (tab = FILE, source = state|t5401)");
    // ParseExchangesFile takes the text itself, and the path given with it appears only in
    // messages, so no file is written here.
    const ExchangesFile bare = ParseExchangesFile("exchanges.conf", "[Spare]\n");
    EXPECT_EQ(
        FailureOf([&] {
            RequireExchangeKeys(bare, bare.exchanges.at(0),
                                {ExchangeKey::Tab, ExchangeKey::Directory, ExchangeKey::Cos});
        }),
        "exchanges.conf line 1: [Spare] gives no cos, directory or tab (cos = FILE, directory = FILE, tab = "
        "FILE)");
    // What a check needs and the exchange gives, or what the command line gave instead, is no failure.
    EXPECT_EQ(FailureOf([&] {
                  RequireExchangeKeys(file, south, {ExchangeKey::Cos, ExchangeKey::Directory});
              }),
              "no failure");
    EXPECT_EQ(
        FailureOf([&] { RequireExchangeKeys(file, FindExchange(file, "North"), {ExchangeKey::Source}); }),
        "no failure");
}

// XDG_CONFIG_HOME and HOME set for one test and given back after it.
class ExchangesPathTest : public ::testing::Test {
  protected:
    ExchangesPathTest() {
        for (std::size_t i = 0; i < 2; ++i) {
            // The value is copied into a std::string at once, because the pointer from getenv may
            // no longer hold after a later setenv. A variable that is not set leaves nullopt,
            // which differs from one set to an empty string.
            if (const char* value = std::getenv(kNames[i])) {
                m_saved[i] = value;
            }
        }
    }
    // Runs after a failed assertion too, so a test that sets HOME to "home" does not pass that on
    // to the next test in the same process.
    ~ExchangesPathTest() override {
        for (std::size_t i = 0; i < 2; ++i) {
            Set(kNames[i], m_saved[i]);
        }
    }
    static void Set(const char* name, const std::optional<std::string>& value) {
        // nullopt removes the variable, while an empty string sets it to nothing. The tests need
        // both states, and so does the restoring of the old values.
        if (value) {
            ::setenv(name, value->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }

    // Two separate folders, so that the path returned shows which of the two variables it was
    // built from.
    const TempDir home;
    const TempDir configHome;

  private:
    // m_saved uses the same index as this list, so entry 0 of both belongs to XDG_CONFIG_HOME and
    // entry 1 to HOME.
    static constexpr const char* kNames[2] = {"XDG_CONFIG_HOME", "HOME"};
    std::optional<std::string> m_saved[2];
};

TEST_F(ExchangesPathTest, IsInTheConfigurationFolder) {
    Set("HOME", home.Path());
    Set("XDG_CONFIG_HOME", configHome.Path());
    EXPECT_EQ(DefaultExchangesPath(), configHome.Path() + "/phonecheck/exchanges.conf");
    // A slash at the end of the folder must not be doubled in the path.
    Set("XDG_CONFIG_HOME", configHome.Path() + "/");
    EXPECT_EQ(DefaultExchangesPath(), configHome.Path() + "/phonecheck/exchanges.conf");
    // Unset, empty and relative values of XDG_CONFIG_HOME are treated alike: each is passed over
    // and the path comes from HOME with "/.config" added.
    for (const std::optional<std::string>& notAbsolute :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("config")}) {
        Set("XDG_CONFIG_HOME", notAbsolute);
        EXPECT_EQ(DefaultExchangesPath(), home.Path() + "/.config/phonecheck/exchanges.conf");
    }
    // XDG_CONFIG_HOME still holds "config" from the last round of the loop. With HOME relative as
    // well, no absolute folder is left and the call has to fail; this check depends on running
    // after the loop.
    Set("HOME", "home");
    EXPECT_EQ(FailureOf([] { DefaultExchangesPath(); }),
              "No place for the exchanges file: neither XDG_CONFIG_HOME nor HOME names an absolute folder");
}

}  // namespace
}  // namespace phonecheck
