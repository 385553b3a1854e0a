// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// phonecheck-cli as a script sees it: exit codes, standard output and error, the written file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

#include "tests/cli/cli_fixture.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

TEST_F(CliTest, ListsTheIllegalPhones) {
    // dir_basic's column B holds 1234 (five times, in several forms), 123 and nothing else that qualifies.
    const Outcome outcome = RunCli({"--cos", cos, "--directory", kWorkbooks + "dir_basic.xls", "--tab", tab});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "815\n42\n9012\n1111\n2222\n");
}

TEST_F(CliTest, SortsInTextOrderAndWritesTheResultFile) {
    const std::string output = dir.PathOf("illegal.txt");
    const Outcome outcome = RunCli({"--cos", cos, "--directory=" + kWorkbooks + "dir_sheets_biff5.xls",
                                    "--tab", tab, "--sort", "--output", output});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(outcome.out, "");
    // dir_sheets' first worksheet holds 1111, 2222 and 3333.
    EXPECT_EQ(ReadFileBytes(output), "1234\r\n42\r\n815\r\n9012\r\n");
}

TEST_F(CliTest, ReadsDelimitedTextKeepingEveryFieldAsWritten) {
    // 0815 stays text: it is in the directory, where a guessed number 815 would have too few digits.
    const std::vector<std::string> directories = {
        dir.Write("directory.csv", "Name,Phone\r\nAnna,0815\r\n\"Ben, Jr.\",9012\r\n"),
        dir.Write("semicolons.txt", "\xEF\xBB\xBFName;Phone\nAnna;0815\nBen;\"9012\"\n"),
    };
    for (const std::string& directory : directories) {
        const Outcome outcome = RunCli({"--cos", cos, "--directory", directory, "--tab", tab});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.out, "1234\n42\n1111\n2222\n") << directory;
    }
}

TEST_F(CliTest, EmptyListGivesAnEmptyFile) {
    const std::string output = dir.Write("illegal.txt", "old contents");
    const std::string quiet = dir.Write("quiet.txt", DataLine(std::string(32, '0')).substr(0, 7) + "07");
    const Outcome outcome = RunCli(
        {"--cos", cos, "--directory", kWorkbooks + "dir_basic.xls", "--tab", quiet, "--output", output});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(ReadFileBytes(output), "");
}

// A failure prints no list; the last line of standard error is the message the window's error box shows,
// and the line before it says where and why.
TEST_F(CliTest, FailuresPrintTheMessageAfterWhereAndWhy) {
    const std::string missing = dir.PathOf("missing.dat");
    const std::string bad = dir.Write("bad.txt", DataLine(std::string(4, '0') + "  " + std::string(26, '0')));
    const std::string badCos = dir.Write("badcos.dat", "COS\r\n0815 2200\r\n0816 22G1\r\n");
    const std::string image = dir.Write("image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const std::string hexCell = dir.Write("hex.csv", "Name,Phone\r\nAnna,0815\r\nBen,12AB\r\n");
    const struct {
        std::vector<std::string> arguments;
        std::string message;
        std::string detail;  // empty: the message is the only line
    } cases[] = {
        {{"--cos", missing, "--directory", kWorkbooks + "dir_basic.xls", "--tab", tab},
         "Cannot open file " + missing + ".",
         "phonecheck-cli: " + missing + ": No such file or directory"},
        {{"--cos", dir.Path(), "--directory", kWorkbooks + "dir_basic.xls", "--tab", tab},
         "Cannot open file " + dir.Path() + ".",
         "phonecheck-cli: " + dir.Path() + ": Is a directory"},
        {{"--cos", badCos, "--directory", kWorkbooks + "dir_basic.xls", "--tab", tab},
         "'$22G1' is not a valid integer value.",
         "phonecheck-cli: Cos.dat file " + badCos +
             ", line 3: the code '22G1' (columns 6-9) is not a hexadecimal number"},
        {{"--cos", cos, "--directory", kWorkbooks + "dir_error.xls", "--tab", tab},
         "Invalid variant type conversion.",
         "phonecheck-cli: Directory file " + kWorkbooks + "dir_error.xls, cell B2 holds #DIV/0!"},
        {{"--cos", cos, "--directory", hexCell, "--tab", tab},
         "'12AB' is not a valid integer value.",
         "phonecheck-cli: Directory file " + hexCell + ", cell B3 holds the text '12AB'"},
        {{"--cos", cos, "--directory", dir.PathOf("none.xls"), "--tab", tab},
         "'" + dir.PathOf("none.xls") + "' cannot be opened. The file does not exist.",
         ""},
        {{"--cos", cos, "--directory", image, "--tab", tab},
         "'" + image +
             "' cannot be opened. The file is not a workbook this program can read; it reads .xlsx, .ods, "
             "binary .xls and .csv files.",
         ""},
        {{"--cos", cos, "--directory", kWorkbooks + "dir_basic.xls", "--tab", bad, "--source", "t5401"},
         "'$  ' is not a valid integer value.",
         "phonecheck-cli: Tab file " + bad +
             ", line 1, field 3 (code 2202): the status '  ' is not a hexadecimal number"},
        {{"--cos", cos, "--directory", kWorkbooks + "dir_basic.xls", "--tab", tab, "--output",
          dir.PathOf("no/such/folder.txt")},
         "Cannot create file " + dir.PathOf("no/such/folder.txt") + ".",
         "phonecheck-cli: " + dir.PathOf("no/such/folder.txt") + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = RunCli(c.arguments);
        EXPECT_EQ(outcome.exitCode, 1) << c.message;
        EXPECT_EQ(outcome.out, "") << c.message;
        EXPECT_EQ(outcome.LastErrorLine(), "phonecheck-cli: " + c.message);
        if (c.detail.empty()) {
            EXPECT_EQ(outcome.err, "phonecheck-cli: " + c.message + "\n");
        } else {
            EXPECT_EQ(outcome.err, c.detail + "\nphonecheck-cli: " + c.message + "\n");
        }
    }
}

// Inputs that make a result implausible give warnings on standard error; the list is printed as the run
// made it. With --strict a warning fails the check: exit 1, no list, the warning last.
TEST_F(CliTest, ImplausibleInputsWarnAndStrictFails) {
    const std::string empty = dir.Write("empty.txt", "");
    const std::string noNumbers = dir.Write("names.csv", "Name,Phone\nAnna,none\n");
    const std::string workbook = kWorkbooks + "dir_basic.xls";
    const auto noCode = [](const std::string& name) {
        return "phonecheck-cli: warning: The Cos.dat file " + name +
               " gives no code a telephone number; is it the right file?";
    };
    const auto noNumber = [](const std::string& name) {
        return "phonecheck-cli: warning: Column B of the Directory file " + name +
               " holds no four-digit number; is it the right file?";
    };
    const auto noDataLine = [](const std::string& name) {
        return "phonecheck-cli: warning: The Tab file " + name +
               " holds no data line (a line of at least 68 characters); is it the right file?";
    };
    // A binary workbook's first NUL stands in its eighth byte and ends the text of a text file.
    const auto workbookNul = [&](const std::string& kind) {
        return "phonecheck-cli: warning: " + kind + " " + workbook +
               ": a NUL byte on line 1 ends the text; the " +
               std::to_string(ReadFileBytes(workbook).size() - 9) + " bytes after it are not read";
    };
    const WarnedCase cases[] = {
        {"EmptyCosFile", empty, workbook, tab, "", {noCode(empty)}},
        {"TabFileAsCosFile", tab, workbook, tab, "", {noCode(tab)}},
        {"WorkbookAsCosFile", workbook, workbook, tab, "", {noCode(workbook), workbookNul("Cos.dat file")}},
        {"DirectoryWithoutNumbers",
         cos,
         noNumbers,
         tab,
         "815\n1234\n42\n9012\n1111\n2222\n",
         {noNumber(noNumbers)}},
        {"EmptyTabFile", cos, workbook, empty, "", {noDataLine(empty)}},
        {"CosFileAsTabFile", cos, workbook, cos, "", {noDataLine(cos)}},
        {"WorkbookAsTabFile", cos, workbook, workbook, "", {noDataLine(workbook), workbookNul("Tab file")}},
        {"AllWrong", empty, noNumbers, empty, "", {noCode(empty), noNumber(noNumbers), noDataLine(empty)}},
    };
    ExpectEachCase(cases);
    // --strict on plausible inputs changes nothing.
    const Outcome plausible = RunCli({"--cos", cos, "--directory", workbook, "--tab", tab, "--strict"});
    EXPECT_EQ(plausible.exitCode, 0);
    EXPECT_EQ(plausible.out, "815\n42\n9012\n1111\n2222\n");
    EXPECT_EQ(plausible.err, "phonecheck-cli: 5 illegal phones\n");
}

// Slips inside the right files, as an ordinary user makes them: a mark or encoding the readers read as
// meant, or what a reader passes over told as a warning that names the file and the place. The list stays
// as the rules make it; --strict fails on the warning.
TEST_F(CliTest, WhatAReaderPassesOverIsTold) {
    const std::string workbook = kWorkbooks + "dir_basic.xls";
    const std::string fullList = "815\n42\n9012\n1111\n2222\n";
    const auto labelled = [this](const std::string& label, const std::string& fields) {
        return DataLine(fields).replace(0, 4, label);
    };
    const std::string labelledTab =
        dir.Write("labelled.txt", "TAB DUMP\r\n" + labelled("2200", std::string(32, '0')) + "\r\n" +
                                      labelled("2210", std::string(32, '0')) + "\r\n");
    const std::string lineMissing =
        dir.Write("missing.txt", "TAB DUMP\r\n" + labelled("2200", std::string(32, '0')) + "\r\n" +
                                     labelled("2220", std::string(32, '0')) + "\r\n" +
                                     labelled("2230", std::string(32, '0')) + "\r\n");
    const std::string readme =
        dir.Write("README.md",
                  "# A project\n\nThis text is long enough to be taken for a data line of a Tab "
                  "file by its length alone, and it is not one.\n");
    const std::string cosText = ReadFileBytes(cos);
    const std::string cosWithNul = dir.Write("nul.dat", cosText.substr(0, 22) + '\0' + cosText.substr(22));
    const std::string tabWithNul =
        dir.Write("nul.txt", ReadFileBytes(tab) + std::string(1, '\0') + "garbage");
    const std::string cosWithMark = dir.Write("mark.dat", "\xEF\xBB\xBF" + cosText);
    std::string utf16Text = "\xFF\xFE";
    for (const char c : cosText) {
        utf16Text += std::string{c, '\0'};
    }
    const std::string utf16Cos = dir.Write("utf16.dat", utf16Text);
    const std::string stopped =
        dir.Write("stopped.dat", "0815 2200\r\n1234 2201\r\n0001 31A1\r\n" + cosText.substr(22));
    const std::string otherForms = dir.Write("forms.csv",
                                             "Name,Phone\r\nDesk,1234\r\nReception,815\r\n"
                                             "Fax,+49 30 1234-9012\r\nRoom,12\r\n");
    const std::string warning = "phonecheck-cli: warning: ";
    const WarnedCase cases[] = {
        {"LabelledTabFile", cos, workbook, labelledTab, fullList, {}},
        {"TabDataLineMissing",
         cos,
         workbook,
         lineMissing,
         fullList,
         {warning + "Tab file " + lineMissing +
          ", line 3 is labelled 2220 but holds the codes from 2210 on; is a data line missing or added above "
          "it? (2 data lines disagree with their labels)"}},
        {"TextThatIsNoTabFile",
         cos,
         workbook,
         readme,
         fullList,
         {warning + "Tab file " + readme +
          ", line 3, field 1 (code 2200): the status 'xt' holds a character that is no hexadecimal digit (14 "
          "status fields do); is it the right file?"}},
        {"NulInTheCosFile",
         cosWithNul,
         workbook,
         tab,
         "815\n",
         {warning + "Cos.dat file " + cosWithNul +
          ": a NUL byte on line 3 ends the text; the 44 bytes after it "
          "are not read"}},
        {"NulInTheTabFile",
         cos,
         workbook,
         tabWithNul,
         fullList,
         {warning + "Tab file " + tabWithNul +
          ": a NUL byte on line 3 ends the text; the 7 bytes after it are not read"}},
        {"CosFileWithAByteOrderMark", cosWithMark, workbook, tab, fullList, {}},
        {"CosFileSavedAsUtf16", utf16Cos, workbook, tab, fullList, {}},
        {"CodeAboveTheTableMidFile",
         stopped,
         workbook,
         tab,
         "815\n",
         {warning + "Cos.dat file " + stopped +
          ", line 3: the code 31A1 lies above 31A0 and ends the reading; the 4 lines with a number after it "
          "are "
          "not read"}},
        {"ListedNumbersInAnotherForm",
         cos,
         otherForms,
         tab,
         "815\n42\n9012\n1111\n2222\n",
         {warning + "Directory file " + otherForms +
              ", cell B3 holds the text '815': only cells of four digits count; write 0815 with its leading "
              "zero "
              "(815 is listed as an illegal phone)",
          warning + "Directory file " + otherForms +
              ", cell B4 holds the text '+49 30 1234-9012': only cells of exactly four digits count, and "
              "this "
              "one holds 12; write 9012 alone (9012 is listed as an illegal phone)"}},
    };
    ExpectEachCase(cases);
}

// --output never replaces one of the run's own inputs, by whatever name it is given; any other file is
// replaced as before.
TEST_F(CliTest, OutputNeverOverwritesAnInput) {
    const std::string directory = dir.Write("Directory.xls", ReadFileBytes(kWorkbooks + "dir_basic.xls"));
    const std::string original = ReadFileBytes(directory);
    ASSERT_EQ(::symlink(directory.c_str(), dir.PathOf("link.xls").c_str()), 0);
    ASSERT_EQ(::link(directory.c_str(), dir.PathOf("hard.xls").c_str()), 0);
    const struct {
        const char* name;
        std::string output;
        std::string workingFolder;
        std::string kind;
    } cases[] = {
        {"SameName", directory, "", "Directory file"},
        {"SymbolicLink", dir.PathOf("link.xls"), "", "Directory file"},
        {"HardLink", dir.PathOf("hard.xls"), "", "Directory file"},
        {"RelativeName", "Directory.xls", dir.Path(), "Directory file"},
        {"DottedName", dir.Path() + "/./sub/../Directory.xls", "", "Directory file"},
        {"CosFile", cos, "", "Cos.dat file"},
        {"TabFile", tab, "", "Tab file"},
    };
    ASSERT_EQ(::mkdir(dir.PathOf("sub").c_str(), 0755), 0);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string cosBefore = ReadFileBytes(cos);
        const std::string tabBefore = ReadFileBytes(tab);
        const Outcome outcome = RunCli(
            {"--cos", cos, "--directory", directory, "--tab", tab, "--output", c.output}, c.workingFolder);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.LastErrorLine(), "phonecheck-cli: Not saved: " + c.output + " is the " + c.kind +
                                               " of this check, which saving would overwrite.");
        EXPECT_EQ(ReadFileBytes(directory), original);
        EXPECT_EQ(ReadFileBytes(cos), cosBefore);
        EXPECT_EQ(ReadFileBytes(tab), tabBefore);
    }
    // Every file named on the command line is an input, also the Tab file that --stale does not read.
    const std::string tabBefore = ReadFileBytes(tab);
    const Outcome stale =
        RunCli({"--stale", "--cos", cos, "--directory", directory, "--tab", tab, "--output", tab});
    EXPECT_EQ(stale.exitCode, 1);
    EXPECT_EQ(stale.LastErrorLine(), "phonecheck-cli: Not saved: " + tab +
                                         " is the Tab file of this check, which saving would overwrite.");
    EXPECT_EQ(ReadFileBytes(tab), tabBefore);

    const std::string other = dir.Write("other.txt", "old");
    const Outcome replaced =
        RunCli({"--cos", cos, "--directory", directory, "--tab", tab, "--output", other});
    EXPECT_EQ(replaced.exitCode, 0) << replaced.err;
    EXPECT_EQ(ReadFileBytes(other), "815\r\n42\r\n9012\r\n1111\r\n2222\r\n");
}

// The same directory saved as .xls, .xlsx and .ods gives the same check: the same list, or the same
// failure. The .ods files store formula errors as marked text, which is read as the error value, so
// dir_error fails alike in all three formats.
TEST_F(CliTest, EveryWorkbookFormatGivesTheSameCheck) {
    for (const std::string name :
         {"dir_basic", "dir_dates_currency", "dir_empty", "dir_error", "dir_formulas", "dir_lastcell",
          "dir_sheets", "dir_dates_1904", "dir_rich_long"}) {
        const Outcome xls = RunCli({"--cos", cos, "--directory", kWorkbooks + name + ".xls", "--tab", tab});
        for (const std::string extension : {".xlsx", ".ods"}) {
            const Outcome other =
                RunCli({"--cos", cos, "--directory", kWorkbooks + name + extension, "--tab", tab});
            EXPECT_EQ(other.exitCode, xls.exitCode) << name << extension << ": " << other.err;
            EXPECT_EQ(other.out, xls.out) << name << extension;
            // Messages that name the workbook name it as given.
            std::string err = other.err;
            const std::string otherName = name + extension;
            for (std::size_t at = err.find(otherName); at != std::string::npos;
                 at = err.find(otherName, at)) {
                err.replace(at, otherName.size(), name + ".xls");
            }
            EXPECT_EQ(err, xls.err) << name << extension;
        }
    }
    // The lists differ from file to file, and a failure is among them: the comparison above sees something.
    EXPECT_EQ(RunCli({"--cos", cos, "--directory", kWorkbooks + "dir_sheets.ods", "--tab", tab}).out,
              "815\n1234\n42\n9012\n");
    EXPECT_EQ(
        RunCli({"--cos", cos, "--directory", kWorkbooks + "dir_error.xlsx", "--tab", tab}).LastErrorLine(),
        "phonecheck-cli: Invalid variant type conversion.");
}

// A damaged workbook gives its description as the only line on standard error: the libraries that read
// the containers write nothing of their own.
TEST_F(CliTest, DamagedWorkbooksGiveOneLineOfError) {
    std::string xlsx = ReadFileBytes(kWorkbooks + "dir_basic.xlsx");
    const std::size_t sheet = xlsx.find("xl/worksheets/sheet1.xml");
    ASSERT_NE(sheet, std::string::npos);
    xlsx[sheet - 30 + 3] = '\x07';  // the signature of the sheet's local header: PK\3\4 becomes PK\3\7
    const std::string damaged = dir.Write("damaged.xlsx", xlsx);
    const Outcome outcome = RunCli({"--cos", cos, "--directory", damaged, "--tab", tab});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err,
              "phonecheck-cli: '" + damaged +
                  "' cannot be opened. The workbook is damaged: the part xl/worksheets/sheet1.xml "
                  "cannot be unpacked.\n");
}

// A workbook whose zip members have impossible time stamps (hour 31, minute 63) loads as it is, and
// nothing about the time stamps reaches standard error.
TEST_F(CliTest, ImpossibleTimeStampsInTheZipAreNoNoise) {
    std::string xlsx = ReadFileBytes(kWorkbooks + "dir_basic.xlsx");
    for (std::size_t at = xlsx.find("PK\x01\x02"); at != std::string::npos;
         at = xlsx.find("PK\x01\x02", at + 4)) {
        xlsx[at + 12] = '\xFF';  // the central directory's modification time
        xlsx[at + 13] = '\xFF';
    }
    const Outcome intact = RunCli({"--cos", cos, "--directory", kWorkbooks + "dir_basic.xlsx", "--tab", tab});
    const Outcome outcome =
        RunCli({"--cos", cos, "--directory", dir.Write("times.xlsx", xlsx), "--tab", tab});
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.out, intact.out);
    EXPECT_EQ(outcome.err, intact.err);
}

TEST(CliUsageTest, HelpVersionAndUsageErrors) {
    const Outcome help = RunCli({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: phonecheck-cli --cos PATH"), std::string::npos);
    EXPECT_NE(help.out.find("binary .xls, .xlsx, .ods, or"), std::string::npos);
    std::istringstream helpLines(help.out);
    for (std::string line; std::getline(helpLines, line);) {
        EXPECT_LE(line.size(), 80u) << line;
    }
    EXPECT_NE(help.out.find("--strict"), std::string::npos);
    const Outcome version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("phonecheck-cli ", 0), 0u);

    // Each wrong command line exits 2 with one line saying what was wrong, and where to read more.
    const std::vector<std::pair<std::vector<std::string>, std::string>> wrong = {
        {{}, "--cos, --directory and --tab are needed"},
        {{"--cos", "a"}, "--directory and --tab are needed"},
        {{"--cos", "a", "--tab", "c"}, "--directory is needed"},
        {{"--directory", "b", "--tab", "c"}, "--cos is needed"},
        {{"--cos", "a", "--directory", "b"}, "--tab is needed"},
        {{"--tab", "c"}, "--cos and --directory are needed"},
        {{"--stale", "--directory", "b"}, "--cos is needed with --stale"},
        {{"--cos", "a", "--directory", "b", "--tab"}, "--tab needs a value"},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--cos", "a", "--directory", "b", "--tab", "c", "stray"}, "unknown argument 'stray'"},
        {{"--cos", "a", "--directory", "b", "--tab", "c", "--source", "mw"},
         "unknown source 'mw' (state or t5401)"},
        {{"--cos", "a", "--directory", "b", "--tab", "c", "--format", "xml"},
         "unknown format 'xml' (text, csv or json)"},
        {{"--cos", "a", "--directory", "b", "--tab", "c", "--format=JSON"},
         "unknown format 'JSON' (text, csv or json)"},
        {{"--cos", "a", "--directory", "b", "--tab", "c", "--output", ""},
         "--output needs a file name, not an empty text"},
        {{"--cos", "a", "--directory", "b", "--tab", "c", "--output="},
         "--output needs a file name, not an empty text"},
        {{"--cos", "a", "--directory", "b", "--tab", "c", "--strict=yes"}, "--strict takes no value"},
        {{"--stale", "--cos", "a"}, "--directory is needed with --stale"},
        {{"--stale", "--tab", "c"}, "--cos and --directory are needed with --stale"},
        {{"--s", "--cos", "a", "--directory", "b", "--tab", "c"}, "unknown argument '--s'"},  // five start so
        {{"--cos", "a", "--directory", "b", "--tab", "c", "--sort="}, "--sort takes no value"},
        {{"--stale=1", "--cos", "a", "--directory", "b"}, "--stale takes no value"},
        {{"--cos", "", "--directory", "b", "--tab", "c"}, "--cos needs a file name, not an empty text"},
        {{"--cos", "a", "--directory=", "--tab", "c"}, "--directory needs a file name, not an empty text"},
        {{"--stale", "--cos", "a", "--directory", "b", "--tab", ""},
         "--tab needs a file name, not an empty text"},
    };
    for (const auto& [arguments, why] : wrong) {
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 2) << why;
        EXPECT_EQ(outcome.out, "") << why;
        EXPECT_EQ(outcome.err,
                  "phonecheck-cli: " + why + "\nTry 'phonecheck-cli --help' for more information.\n");
    }

    // Both spellings of a value, a name cut short where it is the only one so starting, and an option
    // given twice takes its last value.
    const std::string examples = PHONECHECK_EXAMPLES_DIR "/";
    const Outcome spelled = RunCli({"--cos=" + examples + "Cos.dat", "--dir", examples + "Directory.csv",
                                    "--tab", "wrong", "--tab=" + examples + "Tab.txt", "--source=t5401"});
    EXPECT_EQ(spelled.exitCode, 0) << spelled.err;
    EXPECT_EQ(spelled.out, "1024\n2103\n3302\n4411\n6602\n");
}

// The earlier reports kept for --since, as named from examples/ (tests/fixtures/reports/README.md says how
// they were made).
const std::string kEarlierReport = "../tests/fixtures/reports/examples_earlier.json";
const std::string kEarlierStaleReport = "../tests/fixtures/reports/examples_stale_earlier.json";

// The reports of the examples, compared with the kept files in tests/fixtures/reports/ (they show the
// README's schema by example), also compared with an earlier report. Run in examples/ so that the
// inputs' names stay the same everywhere.
TEST(ReportTest, ExamplesGiveTheKeptReports) {
    struct ReportCase {
        std::vector<std::string> options;
        std::string kept;
    };
    const std::vector<ReportCase> cases = {
        {{"--format", "csv"}, "examples_state.csv"},
        {{"--format", "json", "--source", "t5401", "--sort"}, "examples_t5401_sorted.json"},
        {{"--format", "json", "--stale"}, "examples_stale.json"},
        {{"--format", "csv", "--stale"}, "examples_stale.csv"},
        {{"--format", "csv", "--since", kEarlierReport}, "examples_state_since.csv"},
        {{"--format", "json", "--since", kEarlierReport}, "examples_state_since.json"},
        {{"--format", "json", "--stale", "--since", kEarlierStaleReport}, "examples_stale_since.json"},
        {{"--format", "csv", "--stale", "--since", kEarlierStaleReport}, "examples_stale_since.csv"},
    };
    for (const ReportCase& c : cases) {
        // Without a history, so that no entry has a first_seen time.
        std::vector<std::string> arguments = {"--cos", "Cos.dat", "--directory", "Directory.xls",
                                              "--tab", "Tab.txt", "--no-history"};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome outcome = RunCli(arguments, PHONECHECK_EXAMPLES_DIR);
        EXPECT_EQ(outcome.exitCode, 0) << c.kept << ": " << outcome.err;
        EXPECT_EQ(outcome.out, ReadFileBytes(PHONECHECK_FIXTURES_DIR "/reports/" + c.kept)) << c.kept;
    }
}

// A report goes to --output as it would go to standard output, under the same refusal to overwrite an
// input; the count stays on standard error.
TEST_F(CliTest, ReportsAreWrittenToTheOutputFile) {
    const std::string output = dir.PathOf("report.json");
    const std::vector<std::string> check = {"--cos", cos, "--directory", kWorkbooks + "dir_basic.xls",
                                            "--tab", tab, "--format",    "json"};
    const Outcome printed = RunCli(check);
    std::vector<std::string> toFile = check;
    toFile.insert(toFile.end(), {"--output", output});
    const Outcome written = RunCli(toFile);
    EXPECT_EQ(written.exitCode, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(ReadFileBytes(output), printed.out);
    EXPECT_EQ(written.err, "phonecheck-cli: 5 illegal phones\n");

    std::vector<std::string> ontoInput = check;
    ontoInput.insert(ontoInput.end(), {"--output", tab});
    const std::string tabBefore = ReadFileBytes(tab);
    const Outcome refused = RunCli(ontoInput);
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.LastErrorLine(), "phonecheck-cli: Not saved: " + tab +
                                           " is the Tab file of this check, which saving would overwrite.");
    EXPECT_EQ(ReadFileBytes(tab), tabBefore);
}

// In text, --since leaves the list as it is and says on standard error, before the count, how many
// entries are new and how many gone.
TEST(SinceTest, TextListStaysAndStandardErrorSaysWhatChanged) {
    const std::vector<std::string> inputs = {"--cos",         "Cos.dat", "--directory",
                                             "Directory.xls", "--tab",   "Tab.txt"};
    const struct {
        std::vector<std::string> options;
        std::string out;
        std::string err;
    } cases[] = {
        // The earlier report was made with the other source, which is told; the entries that changed are
        // named after the counts.
        {{"--since", kEarlierReport},
         "1024\n2111\n3302\n4403\n5501\n",
         "phonecheck-cli: warning: The report " + kEarlierReport +
             " given to --since was made with the source t5401, this check with state: an entry may be new "
             "or "
             "gone only because the source changed\n"
             "phonecheck-cli: since " +
             kEarlierReport +
             ": 3 new, 4 gone\n"
             "phonecheck-cli: new: 2111 (code 2211), 4403 (code 2223), 5501 (code 2229)\n"
             "phonecheck-cli: gone: 2103 (code 220F), 1024 (code 2213), 4411 (code 2225), 6602 (code 2232)\n"
             "phonecheck-cli: 5 illegal phones\n"},
        {{"--stale", "--since", kEarlierStaleReport, "--format", "text"},
         "7000\n",
         "phonecheck-cli: since " + kEarlierStaleReport +
             ": 0 new, 1 gone\nphonecheck-cli: gone: 6603\nphonecheck-cli: 1 stale entry\n"},
        // The report of a run compared with an earlier one is a report to compare with the next night.
        {{"--since", "../tests/fixtures/reports/examples_state_since.json", "--sort"},
         "1024\n2111\n3302\n4403\n5501\n",
         "phonecheck-cli: since ../tests/fixtures/reports/examples_state_since.json: 0 new, 0 gone\n"
         "phonecheck-cli: 5 illegal phones\n"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> arguments = inputs;
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome outcome = RunCli(arguments, PHONECHECK_EXAMPLES_DIR);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.err, c.err);
    }
}

// A REPORT that cannot be compared with fails the run before any input is read: the Cos.dat file named
// here does not exist, and its failure never comes. The last line says what is wrong with REPORT, the
// line before where.
TEST_F(CliTest, ABadEarlierReportFailsBeforeAnyInputIsRead) {
    const std::string reports = PHONECHECK_FIXTURES_DIR "/reports/";
    const std::string missing = dir.PathOf("missing.json");
    const std::string version2 =
        dir.Write("v2.json", "{\n  \"version\": 2,\n  \"report\": \"illegal phones\"\n}\n");
    const std::string noCode = dir.Write(
        "nocode.json",
        R"({"version": 1, "report": "illegal phones", "illegal_phones": [{"number": 1024}], "count": 1})");
    const struct {
        std::vector<std::string> options;
        std::string report;
        std::string why;
        std::string detail;
    } cases[] = {
        {{}, missing, "it cannot be read", missing + ": No such file or directory"},
        {{}, dir.Path(), "it cannot be read", dir.Path() + ": Is a directory"},
        {{},
         reports + "examples_state.csv",
         "--since reads a report written with --format json",
         reports +
             "examples_state.csv, line 1: \"number,code,tab_line,tab_field,status,f... begins a CSV report " +
             "(--format csv)"},
        {{},
         version2,
         "it is a report of version 2; this phonecheck-cli reads version 1",
         version2 + ": \"version\" is 2"},
        {{},
         reports + "examples_stale.json",
         "it lists stale entries, not illegal phones",
         reports + "examples_stale.json: \"report\" is \"stale entries\" (written with --stale)"},
        {{"--stale"},
         reports + "examples_state_since.json",
         "it lists illegal phones, not stale entries",
         reports + "examples_state_since.json: \"report\" is \"illegal phones\" (written without --stale)"},
        {{"--format", "json"},
         noCode,
         "it is no phonecheck-cli report",
         noCode + ": entry 1 of \"illegal_phones\" has no \"code\""},
    };
    const std::string absentCos = dir.PathOf("absent.dat");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        std::vector<std::string> arguments = {"--cos", absentCos, "--directory", kWorkbooks + "dir_basic.xls",
                                              "--tab", tab,       "--since",     c.report};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "phonecheck-cli: " + c.detail +
                                   "\nphonecheck-cli: Cannot compare with the report " + c.report + ": " +
                                   c.why + ".\n");
    }
}

// --output never replaces the report given to --since, by any name, as it spares the inputs: the nightly
// job replaces it only after the run (mv). Another file is written, and REPORT may be a pipe or "-".
TEST_F(CliTest, TheEarlierReportIsAnInputLikeTheOthers) {
    const std::string workbook = dir.Write("Directory.xls", ReadFileBytes(kWorkbooks + "dir_basic.xls"));
    const std::vector<std::string> check = {"--cos", cos, "--directory", workbook,
                                            "--tab", tab, "--format",    "json"};
    std::vector<std::string> first = check;
    first.insert(first.end(), {"--output", dir.PathOf("last.json")});
    ASSERT_EQ(RunCli(first).exitCode, 0);
    const std::string last = ReadFileBytes(dir.PathOf("last.json"));
    ASSERT_EQ(::symlink("last.json", dir.PathOf("link.json").c_str()), 0);
    for (const std::string& output : {std::string("last.json"), dir.PathOf("link.json")}) {
        SCOPED_TRACE(output);
        std::vector<std::string> arguments = check;
        arguments.insert(arguments.end(), {"--since", "last.json", "--output", output});
        const Outcome refused = RunCli(arguments, dir.Path());
        EXPECT_EQ(refused.exitCode, 1);
        EXPECT_EQ(refused.LastErrorLine(),
                  "phonecheck-cli: Not saved: " + output +
                      " is the report given to --since, which saving would overwrite.");
        EXPECT_EQ(ReadFileBytes(dir.PathOf("last.json")), last);
    }

    const std::string files = " --cos Cos.dat --directory Directory.xls --tab Tab.txt";
    const std::string list = "815\n42\n9012\n1111\n2222\n";
    const struct {
        const char* name;
        std::string commandLine;
        int exitCode;
        std::string out;
        std::string errorLines;  // the last two lines of standard error
    } cases[] = {
        {"FromAPipe", "cat last.json | $cli" + files + " --since -", 0, list,
         "phonecheck-cli: since -: 0 new, 0 gone\nphonecheck-cli: 5 illegal phones"},
        {"ProcessSubstitution", "$cli" + files + " --since <(cat last.json)", 0, list,
         "phonecheck-cli: since /dev/fd/63: 0 new, 0 gone\nphonecheck-cli: 5 illegal phones"},
        {"OutputOntoStandardInput", "$cli" + files + " --since - --output last.json < last.json", 1, "",
         "phonecheck-cli: last.json and - are the same file\n"
         "phonecheck-cli: Not saved: last.json is the report given to --since, which saving would "
         "overwrite."},
        {"StandardInputTwice", "$cli" + files + " --cos - --since - < Cos.dat", 2, "",
         "phonecheck-cli: - (standard input) can stand for only one of --cos, --directory, --tab and "
         "--since\n"
         "Try 'phonecheck-cli --help' for more information."},
        {"EndlessPipe", "yes | $cli" + files + " --since -", 1, "",
         "phonecheck-cli: File too large: - (the limit is 16 MB)\n"
         "phonecheck-cli: Cannot compare with the report -: it cannot be read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunInBash(c.commandLine, dir.Path());
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.ErrorLineFromEnd(1) + "\n" + outcome.LastErrorLine(), c.errorLines);
    }
    EXPECT_EQ(ReadFileBytes(dir.PathOf("last.json")), last);
}

// The nightly job as the README and the manual page show it: the first night without a last report, then
// each night compared with the last one, which is replaced only after a run that succeeded.
TEST_F(CliTest, TheNightlyJobKeepsTheLastGoodReport) {
    dir.Write("Directory.xls", ReadFileBytes(kWorkbooks + "dir_basic.xls"));
    // The second night: 815 is in the directory, and 7777 has come in under code 2206.
    dir.Write("Directory2.csv", "Name,Phone\nA,1234\nB,0815\n");
    dir.Write("Cos2.dat", ReadFileBytes(cos) + "7777 2206\r\n");
    const std::string job =
        "night() {\n"
        "  since=()\n"
        "  [ -e last.json ] && since=(--since last.json)\n"
        "  $cli --cos \"$1\" --directory \"$2\" --tab \"$3\" --strict \\\n"
        "      --format json \"${since[@]}\" --output new.json && mv new.json last.json\n"
        "}\n";
    const auto last = [&] { return ReadFileBytes(dir.PathOf("last.json")); };

    EXPECT_EQ(RunInBash(job + "night Cos.dat Directory.xls Tab.txt", dir.Path()).exitCode, 0);
    EXPECT_EQ(last().find("since"), std::string::npos) << last();
    EXPECT_NE(last().find("\"number\": 815"), std::string::npos) << last();

    const Outcome second = RunInBash(job + "night Cos2.dat Directory2.csv Tab.txt", dir.Path());
    EXPECT_EQ(second.exitCode, 0) << second.err;
    const std::string secondReport = last();
    EXPECT_NE(secondReport.find("\"number\": 7777,\n      \"code\": \"2206\""), std::string::npos)
        << secondReport;
    EXPECT_TRUE(std::regex_search(secondReport,
                                  std::regex("\"status\": \"00\",\n      \"first_seen\": \"[-0-9T:]+Z\",\n"
                                             "      \"since\": \"new\"")))
        << secondReport;
    EXPECT_NE(
        secondReport.find("\"since_report\": \"last.json\",\n  \"gone\": [\n    {\n      \"number\": 815,\n"
                          "      \"code\": \"2200\"\n    }\n  ]"),
        std::string::npos)
        << secondReport;

    // A night that fails (a Tab file missing, a warning under --strict) leaves the last good report.
    for (const std::string night :
         {"night Cos2.dat Directory2.csv Missing.txt", "night Cos2.dat Directory2.csv Cos2.dat"}) {
        SCOPED_TRACE(night);
        EXPECT_EQ(RunInBash(job + night, dir.Path()).exitCode, 1);
        EXPECT_EQ(last(), secondReport);
        EXPECT_NE(::access(dir.PathOf("new.json").c_str(), F_OK), 0);
    }
    const Outcome third = RunInBash(job + "night Cos2.dat Directory2.csv Tab.txt", dir.Path());
    EXPECT_EQ(third.exitCode, 0) << third.err;
    EXPECT_NE(last().find("\"gone\": []"), std::string::npos) << last();
}

// --stale lists the directory's numbers that no code gives, each once; a Tab file is neither needed nor
// read, and saving onto the two inputs it read is refused.
TEST_F(CliTest, StaleListsTheDirectorysNumbersNoCodeGives) {
    struct StaleCase {
        std::string name;
        std::string columnB;  // the Directory's column B, one value a row
        std::string text;
        std::string csvRows;
    };
    const std::vector<StaleCase> cases = {
        {"some", "Phone\n1234\n7777\n0815\n5555\n", "5555\n7777\n", "5555,1\r\n7777,1\r\n"},
        {"none", "1234\n0042\n2222\n", "", ""},
        {"duplicates", "5555\n1234\n5555\n9999\n5555\n", "5555\n9999\n", "5555,3\r\n9999,1\r\n"},
    };
    for (const StaleCase& c : cases) {
        std::string csv;
        for (std::size_t start = 0; start < c.columnB.size();) {
            const std::size_t end = c.columnB.find('\n', start);
            csv += "name," + c.columnB.substr(start, end - start) + "\n";
            start = end + 1;
        }
        const std::string directory = dir.Write("stale_" + c.name + ".csv", csv);
        const Outcome text =
            RunCli({"--stale", "--cos", cos, "--directory", directory, "--tab", dir.PathOf("absent")});
        EXPECT_EQ(text.exitCode, 0) << c.name << ": " << text.err;
        EXPECT_EQ(text.out, c.text) << c.name;
        const Outcome csvOut = RunCli({"--stale", "--cos", cos, "--directory", directory, "--format", "csv"});
        EXPECT_EQ(csvOut.out.substr(0, csvOut.out.find("#version")), "number,entries\r\n" + c.csvRows)
            << c.name;
    }
    const std::string directory = dir.PathOf("stale_some.csv");
    const Outcome refused =
        RunCli({"--stale", "--cos", cos, "--directory", directory, "--output", directory});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.LastErrorLine().find("is the Directory file of this check"), std::string::npos)
        << refused.err;
}

// Standard output as a Linux program treats it: "--output -" is standard output, a failure to write it
// names it with the system's reason, and a count of one is said in the singular.
TEST_F(CliTest, StandardOutputAndTheCountLine) {
    const std::string workbook = kWorkbooks + "dir_basic.xls";
    // Run in the scratch folder, where a file named - that a failure wrote goes away with the folder.
    const Outcome dash =
        RunCli({"--cos", cos, "--directory", workbook, "--tab", tab, "--output", "-"}, dir.Path());
    EXPECT_EQ(dash.exitCode, 0) << dash.err;
    EXPECT_EQ(dash.out, "815\n42\n9012\n1111\n2222\n");
    EXPECT_NE(::access(dir.PathOf("-").c_str(), F_OK), 0) << "a file named - was written";

    const pid_t child = ::fork();
    if (child == 0) {
        const int full = ::open("/dev/full", O_WRONLY);
        const int err = ::open(dir.PathOf("full.err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(full, 1);
        ::dup2(err, 2);
        ::execl(PHONECHECK_CLI, PHONECHECK_CLI, "--cos", cos.c_str(), "--directory", workbook.c_str(),
                "--tab", tab.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(
        ReadFileBytes(dir.PathOf("full.err")),
        "phonecheck-cli: standard output: No space left on device\nphonecheck-cli: Stream write error.\n");

    const std::string oneCode = dir.Write("one.dat", "0815 2200\r\n");
    EXPECT_EQ(RunCli({"--cos", oneCode, "--directory", workbook, "--tab", tab}).err,
              "phonecheck-cli: 1 illegal phone\n");
    const std::string oneEntry = dir.Write("one.csv", "Name,Phone\nA,7777\n");
    EXPECT_EQ(RunCli({"--stale", "--cos", cos, "--directory", oneEntry}).err,
              "phonecheck-cli: 1 stale entry\n");
}

// An input given as "-" (standard input, from a file or a pipe) or as a pipe (process substitution) is
// read as the file itself would be, within the same limits; a device stays refused, and an output onto
// the file standard input reads is refused as onto any input.
TEST_F(CliTest, StandardInputAndPipesAreReadLikeFiles) {
    dir.Write("Directory.xls", ReadFileBytes(kWorkbooks + "dir_basic.xls"));
    dir.Write("Directory.csv", "Name,Phone\nA,1234\n");
    const std::string list = "815\n42\n9012\n1111\n2222\n";
    const std::string files = " --cos Cos.dat --directory Directory.xls --tab Tab.txt";
    const struct {
        const char* name;
        std::string commandLine;
        int exitCode;
        std::string out;
        std::string lastErrorLine;
    } cases[] = {
        {"CosFromAFile", "$cli --cos - --directory Directory.xls --tab Tab.txt < Cos.dat", 0, list,
         "phonecheck-cli: 5 illegal phones"},
        {"CosFromAPipe", "cat Cos.dat | $cli --cos - --directory Directory.xls --tab Tab.txt", 0, list,
         "phonecheck-cli: 5 illegal phones"},
        {"WorkbookFromAPipe", "cat Directory.xls | $cli --cos Cos.dat --directory - --tab Tab.txt", 0, list,
         "phonecheck-cli: 5 illegal phones"},
        {"TabFromAPipe", "cat Tab.txt | $cli --cos Cos.dat --directory Directory.xls --tab -", 0, list,
         "phonecheck-cli: 5 illegal phones"},
        {"ProcessSubstitution",
         "$cli --cos <(cat Cos.dat) --directory <(cat Directory.xls) --tab <(cat Tab.txt) --stale", 0,
         "123\n", "phonecheck-cli: 1 stale entry"},
        {"StaleFromAPipe", "cat Cos.dat | $cli --stale --cos - --directory Directory.csv", 0, "",
         "phonecheck-cli: 0 stale entries"},
        // Delimited text is known by its name alone, which a pipe does not have.
        {"TextWorkbookFromAPipe", "$cli --cos Cos.dat --directory <(cat Directory.csv) --tab Tab.txt", 1, "",
         "phonecheck-cli: '/dev/fd/63' cannot be opened. The file is text read from a pipe or standard "
         "input, "
         "where delimited text cannot be recognised; give the file itself, named .csv, .tsv or .txt."},
        {"EndlessPipe", "yes | $cli --cos Cos.dat --directory Directory.xls --tab -", 1, "",
         "phonecheck-cli: File too large: - (the limit is 16 MB)"},
        {"Device", "$cli --cos /dev/zero --directory Directory.xls --tab Tab.txt", 1, "",
         "phonecheck-cli: Cannot open file /dev/zero."},
        {"DeviceAsStandardInput", "$cli --cos Cos.dat --directory - --tab Tab.txt < /dev/null", 1, "",
         "phonecheck-cli: '-' cannot be opened. The file cannot be read (A device, not a file or a pipe)"},
        {"ClosedStandardInput", "$cli --cos - --directory Directory.xls --tab Tab.txt <&-", 1, "",
         "phonecheck-cli: Cannot open file -"},
        {"OutputOntoStandardInput",
         "$cli --cos - --directory Directory.xls --tab Tab.txt --output Cos.dat < Cos.dat", 1, "",
         "phonecheck-cli: Not saved: Cos.dat is the Cos.dat file of this check, which saving would "
         "overwrite."},
        {"TwoInputsFromStandardInput", "$cli --cos - --directory Directory.xls --tab - < Cos.dat", 2, "",
         "Try 'phonecheck-cli --help' for more information."},
    };
    const std::string cosBefore = ReadFileBytes(cos);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunInBash(c.commandLine, dir.Path());
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.LastErrorLine(), c.lastErrorLine);
    }
    EXPECT_EQ(ReadFileBytes(cos), cosBefore);
    EXPECT_EQ(RunInBash("$cli" + files + " --cos - < Cos.dat", dir.Path()).out, list) << "the last --cos";
    EXPECT_EQ(RunInBash("$cli --cos /dev/zero --directory Directory.xls --tab Tab.txt", dir.Path())
                  .ErrorLineFromEnd(1),
              "phonecheck-cli: /dev/zero: A device, not a file or a pipe");
    EXPECT_EQ(
        RunInBash("$cli --cos - --directory Directory.xls --tab - < Cos.dat", dir.Path()).ErrorLineFromEnd(1),
        "phonecheck-cli: - (standard input) can stand for only one of --cos, --directory, --tab and --since");
}

// The example inputs in examples/ give what their README promises under each source.
TEST(ExamplesTest, GiveTheListsTheirReadmeStates) {
    const std::string examples = PHONECHECK_EXAMPLES_DIR "/";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"state", "1024\n2111\n3302\n4403\n5501\n"},
        {"t5401", "1024\n2103\n3302\n4411\n6602\n"},
    };
    for (const std::string directory : {"Directory.xls", "Directory.csv"}) {
        for (const auto& [source, expected] : cases) {
            const Outcome outcome =
                RunCli({"--cos", examples + "Cos.dat", "--directory", examples + directory, "--tab",
                        examples + "Tab.txt", "--source", source});
            EXPECT_EQ(outcome.exitCode, 0) << directory << " " << source << ": " << outcome.err;
            EXPECT_EQ(outcome.out, expected) << directory << " " << source;
            EXPECT_EQ(outcome.err, "phonecheck-cli: 5 illegal phones\n") << directory << " " << source;
        }
    }
}

}  // namespace
}  // namespace phonecheck
