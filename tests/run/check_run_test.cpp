// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The check run over a recording host: the dialogs in order, cancels, and what each way out leaves.
#include "run/check_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "common/errors.h"
#include "platform/automation/class_registry.h"
#include "readers/check_state.h"
#include "readers/code_table.h"
#include "tests/support/case_name.h"
#include "tests/support/scripted_application.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using automation::Variant;

// Answers the dialogs from a queue (nothing = cancel) and records everything the run does to it.
class RecordingHost : public RunHost {
  public:
    // Each dialog takes the front answer, so a test lists them in the order Cos.dat file,
    // Directory, Tab file. A shorter queue cancels the first dialog it has no answer for: one
    // entry cancels at the Directory.
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> events;
    // One old line and the count 1 belong together. They let a test tell a list that was left
    // alone from one that was cleared and stayed empty.
    std::vector<std::string> results = {"previous"};
    std::string count = "1";
    bool busy = false;
    Source source = Source::StateMW;
    std::function<void()> onPendingMessages;

    std::optional<std::string> AskForFile(InputKind kind) override {
        events.push_back(std::string("ask ") + InputKindName(kind));
        if (answers.empty()) {
            return std::nullopt;
        }
        // The answer is copied before pop_front, which destroys the front element; a reference to
        // it would dangle.
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void SetBusyVisible(bool visible) override {
        busy = visible;
        events.push_back(visible ? "busy on" : "busy off");
    }
    void ProcessPendingMessages() override {
        // The event goes in first, so whatever the callback starts on this host is recorded after
        // it. The test for an empty function is needed because calling an empty std::function
        // throws std::bad_function_call.
        events.push_back("pending messages");
        if (onPendingMessages) {
            onPendingMessages();
        }
    }
    void ClearResults(const CheckInputs& inputs) override {
        results.clear();
        listInputs = inputs;
        events.push_back("clear");
    }
    void AppendResult(const std::string& line) override { results.push_back(line); }
    int ResultCount() const override { return static_cast<int>(results.size()); }
    void SetCountText(const std::string& text) override {
        count = text;
        events.push_back("count " + text);
    }
    Source SelectedSource() const override { return source; }
    void ShowWarnings(const std::vector<std::string>& shown) override {
        warnings = shown;
        events.push_back("warnings");
    }

    CheckInputs listInputs;
    std::vector<std::string> warnings;
};

// Builds a data line for sixteen codes: seven blanks, then sixteen fields with two blanks between
// them and none after the last. With a field of two characters, field i (from 0) starts at 7 + 4 *
// i and the line has 7 + 16 * 2 + 15 * 2 = 69 characters, enough for the 68 a data line needs.
std::string DataLine(const std::string& field) {
    std::string line(7, ' ');
    for (int i = 0; i < 16; ++i) {
        line += field + (i < 15 ? "  " : "");
    }
    return line;
}

// A data line labelled with its first code in columns 1-4, as the exchange writes it.
std::string LabelledDataLine(const std::string& label, const std::string& field) {
    // The label takes the place of as many blanks as it has characters, so the length of the line
    // and the places of the fields do not move. It must fit the seven leading blanks.
    return DataLine(field).replace(0, label.size(), label);
}

// Gives each test a Cos.dat file with three numbers, a Tab file with one data line, and a workbook
// whose only number is 42. A full run over these lists 815 and 4711: the codes 2200 and 2202 have
// those numbers and the Directory lacks them, while 42 at code 2201 is in it.
class CheckRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        automation::CoInitialize();
        cosFile = dir.Write("Cos.dat", "0815 2200\r\n0042 2201\r\n4711 2202\r\n");
        tabFile = dir.Write("Tab.txt", "TAB\r\n" + DataLine("00") + "\r\n");
        // Values that the files here would not give: CodeTable[0] becomes 815 and DirectoryCount
        // becomes 1 once a run rebuilds them, so a 9 or a 2 afterwards shows that the run did not
        // get that far.
        state.CodeTable.fill(9);
        state.Directory = {1, 2};
        state.DirectoryCount = 2;
    }
    void TearDown() override { automation::CoUninitialize(); }

    testsupport::TempDir dir;
    std::string cosFile;
    std::string tabFile;
    testsupport::ScriptedApplication application{{Variant::FromText("Phone"), Variant::FromText("0042")}};
    RecordingHost host;
    CheckState state;  // what an earlier check left: SetUp fills it
};

TEST_F(CheckRunTest, CompleteRun) {
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    RunCheck(host, state);
    // The notice goes up before the messages are processed, which gives it a chance to be drawn,
    // and comes down before the Tab dialog. The old list is cleared only when all three files are
    // chosen, and the count is set last, after the scan. Without warnings ShowWarnings is not
    // called.
    EXPECT_EQ(host.events, (std::vector<std::string>{
                               "ask Cos.dat file",
                               "ask Directory file",
                               "busy on",
                               "pending messages",
                               "busy off",
                               "ask Tab file",
                               "clear",
                               "count 2",
                           }));
    EXPECT_EQ(host.results, (std::vector<std::string>{"815", "4711"}));
    EXPECT_EQ(state.CodeTable[0], 815);
    EXPECT_EQ(state.DirectoryCount, 1);
    EXPECT_TRUE(host.warnings.empty());
    ASSERT_EQ(host.listInputs.Files().size(), 3u);
    EXPECT_EQ(host.listInputs.Files()[0].name, cosFile);
    EXPECT_EQ(host.listInputs.Files()[1].name, "dir.xls");
    EXPECT_EQ(host.listInputs.Files()[2].name, tabFile);
}

// The other worksheets are read, in a second reading, only when the check lists numbers and the workbook
// has more than one sheet.
TEST_F(CheckRunTest, OtherSheetsAreReadOnlyForAListFromSeveralSheets) {
    // How often the workbook was opened so far.
    const auto opened = [&] {
        return std::count_if(application.Calls().begin(), application.Calls().end(),
                             [](const testsupport::ReceivedCall& call) { return call.member == "Open"; });
    };
    const std::string oneNumber = dir.Write("one.dat", "0042 2200\r\n");  // listed: none
    const std::string workbook = dir.Write("dir.xls", "a file to open again");
    struct Case {
        int sheets;
        std::string cos;
        long openings;
    };
    // A second opening needs both conditions. One sheet with listed numbers opens the workbook
    // once; three sheets with an empty list (42 is in the Directory) also once; two sheets with
    // 815 and 4711 listed open it twice.
    for (const Case& c : {Case{1, cosFile, 1}, Case{3, oneNumber, 1}, Case{2, cosFile, 2}}) {
        SCOPED_TRACE(c.sheets);
        application.SetSheetCount(c.sheets);
        const long before = opened();
        host.answers = {c.cos, workbook, tabFile};
        RunCheck(host, state);
        EXPECT_EQ(opened() - before, c.openings);
        EXPECT_TRUE(host.warnings.empty());  // the other sheets hold none of the listed numbers
        EXPECT_EQ(application.LiveObjects(), 0u);
    }
}

TEST_F(CheckRunTest, PendingMessagesRunBeforeTheApplicationStarts) {
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    host.onPendingMessages = [&] { EXPECT_TRUE(application.Calls().empty()); };
    RunCheck(host, state);
}

TEST_F(CheckRunTest, CancelsEndTheRunSilently) {
    // Cancel of the first dialog: nothing changes.
    RunCheck(host, state);
    EXPECT_EQ(state.CodeTable[0], 9);
    EXPECT_EQ(host.results, (std::vector<std::string>{"previous"}));

    // Cancel of the second: CodeTable rebuilt, the rest as before.
    host.answers = {cosFile};
    RunCheck(host, state);
    EXPECT_EQ(state.CodeTable[0], 815);
    // The 2 is still that of SetUp: reading the Directory starts only after its dialog is
    // answered, so no call reached the application either.
    EXPECT_EQ(state.DirectoryCount, 2);
    EXPECT_TRUE(application.Calls().empty());

    // Cancel of the third: Directory rebuilt, the result list and the count as before, notice hidden.
    host.answers = {cosFile, std::string("dir.xls")};
    RunCheck(host, state);
    EXPECT_EQ(state.DirectoryCount, 1);
    EXPECT_EQ(host.results, (std::vector<std::string>{"previous"}));
    EXPECT_EQ(host.count, "1");
    EXPECT_FALSE(host.busy);
}

TEST_F(CheckRunTest, CosFileThatCannotBeOpened) {
    host.answers = {dir.PathOf("missing.dat")};
    try {
        RunCheck(host, state);
        ADD_FAILURE() << "no failure";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(e.Detail(), dir.PathOf("missing.dat") + ": No such file or directory");
    }
    // The file is opened before CodeTable is changed, so a wrong name leaves the earlier table
    // whole. The one event is the Cos.dat dialog: the failure comes before the Directory is asked
    // for.
    EXPECT_EQ(state.CodeTable[0], 9);
    EXPECT_EQ(host.events.size(), 1u);
}

TEST_F(CheckRunTest, DirectoryFailureHidesTheNoticeAndKeepsTheList) {
    application.FailCall({3, testsupport::FailureKind::Described, "No such workbook", {}});
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    try {
        RunCheck(host, state);
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No such workbook");
    }
    // The notice must come down on the way out of an exception too, or it would stay up after the
    // check has ended.
    EXPECT_FALSE(host.busy);
    EXPECT_EQ(state.CodeTable[0], 815);
    EXPECT_EQ(host.results, (std::vector<std::string>{"previous"}));
    EXPECT_EQ(host.count, "1");
    EXPECT_EQ(host.answers.size(), 1u);  // the Tab file was never asked for
}

// The list is cleared before the Tab file is opened, and the count is set only after the scan. A
// failed opening therefore leaves an empty list beside the old count 1, unlike an empty Tab file,
// which ends with the count 0.
TEST_F(CheckRunTest, TabFileThatCannotBeOpenedEmptiesTheList) {
    const std::string missing = dir.PathOf("missing.txt");
    host.answers = {cosFile, std::string("dir.xls"), missing};
    try {
        RunCheck(host, state);
        ADD_FAILURE() << "no failure";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
    }
    EXPECT_TRUE(host.results.empty());
    EXPECT_EQ(host.count, "1");
}

// Numbers go into the list while the line is scanned, so what stands before the bad field stays:
// field 1 (code 2200) lists 815, field 2 (code 2201) gives 42, which is in the Directory, and
// field 3 (code 2202) fails before 4711 is listed.
TEST_F(CheckRunTest, ConversionFailureKeepsTheNumbersListedSoFar) {
    std::string line = DataLine("00");
    // The offset counts fields from 0, the message from 1: offset 7 + 4 * 2 = 15 is where field 3
    // starts, and its code is 2200 + 2 = 2202.
    line.replace(7 + 4 * 2, 2, "  ");  // field 2 holds two blanks
    host.answers = {cosFile, std::string("dir.xls"), dir.Write("bad.txt", line)};
    host.source = Source::T5401;
    try {
        RunCheck(host, state);
        ADD_FAILURE() << "no failure";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'$  ' is not a valid integer value");
        EXPECT_EQ(e.Detail(),
                  "Tab file " + dir.PathOf("bad.txt") +
                      ", line 1, field 3 (code 2202): the status '  ' is not a hexadecimal number");
    }
    EXPECT_EQ(host.results, (std::vector<std::string>{"815"}));
    EXPECT_EQ(host.count, "1");
    EXPECT_TRUE(host.warnings.empty());
}

TEST_F(CheckRunTest, TabFileWithoutDataLinesCountsZero) {
    host.answers = {cosFile, std::string("dir.xls"), dir.Write("empty.txt", "")};
    RunCheck(host, state);
    EXPECT_TRUE(host.results.empty());
    EXPECT_EQ(host.count, "0");
}

// A complete run whose inputs make its result implausible warns once, after the count, naming each file;
// the list and the count stay as the run made them.
struct WarningCase {
    const char* name;
    std::string cos;
    std::vector<Variant> columnB;
    std::string tab;
    std::vector<std::string> results;
    std::vector<std::string> warnings;  // with COS, DIR and TAB standing for the file names
};

void PrintTo(const WarningCase& c, std::ostream* os) {
    *os << c.name;
}

class CheckRunWarningTest : public ::testing::TestWithParam<WarningCase> {
  protected:
    void SetUp() override { automation::CoInitialize(); }
    void TearDown() override { automation::CoUninitialize(); }

    testsupport::TempDir dir;
    RecordingHost host;
    CheckState state;
};

TEST_P(CheckRunWarningTest, WarnsAfterTheCount) {
    const WarningCase& c = GetParam();
    const testsupport::ScriptedApplication directory{c.columnB};
    const std::string cos = dir.Write("c.dat", c.cos);
    const std::string tab = dir.Write("t.txt", c.tab);
    host.answers = {cos, std::string("dir.xls"), tab};
    RunCheck(host, state);
    EXPECT_EQ(host.results, c.results);
    EXPECT_EQ(host.count, std::to_string(c.results.size()));
    std::vector<std::string> expected;
    // The warning is taken by value because the file names are written into it. They are known
    // only here, once the files lie in the temporary folder.
    for (std::string warning : c.warnings) {
        for (const auto& [token, name] :
             {std::pair<std::string, std::string>{"COS", cos}, {"DIR", "dir.xls"}, {"TAB", tab}}) {
            // The search is case-sensitive and replaces the first hit only, so a token may stand
            // once in a warning, and the words Cos.dat, Directory and Tab in the texts are left
            // alone.
            if (const auto at = warning.find(token); at != std::string::npos) {
                warning.replace(at, token.size(), name);
            }
        }
        expected.push_back(warning);
    }
    EXPECT_EQ(host.warnings, expected);
    if (!expected.empty()) {
        EXPECT_EQ(host.events.back(), "warnings");
        EXPECT_EQ(host.events[host.events.size() - 2], "count " + host.count);
    } else {
        EXPECT_EQ(host.events.back(), "count " + host.count);
    }
}

// The plausible inputs that the cases vary: code 2200 has 815, code 2201 has 42, every field of
// the one data line is 00, and the Directory holds 42. Together they list 815 alone.
const std::string kCosText = "0815 2200\r\n0042 2201\r\n";
const std::string kTabText = "TAB\r\n" + DataLine("00") + "\r\n";
const std::vector<Variant> kColumnB = {Variant::FromText("Phone"), Variant::FromText("0042")};
const std::string kNoCode = "The Cos.dat file COS gives no code a telephone number; is it the right file?";
const std::string kNoNumber =
    "Column B of the Directory file DIR holds no four-digit number; is it the right file?";
const std::string kNoDataLine =
    "The Tab file TAB holds no data line (a line of at least 68 characters); is it the right file?";

// Contents with NUL bytes are given with their length, since a std::string built from the bare
// literal ends at the first NUL: two bytes and nine characters of two bytes each make 20. The
// literals are split because a digit right after \0 or \xFE could be read as part of the escape.
// Warnings are expected in the order Cos.dat file, Directory, Tab file. Without a number in the
// Directory, 42 is listed as well as 815.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CheckRunWarningTest,
    ::testing::Values(WarningCase{"PlausibleInputs", kCosText, kColumnB, kTabText, {"815"}, {}},
                      WarningCase{"EmptyCosFile", "", kColumnB, kTabText, {}, {kNoCode}},
                      WarningCase{"TabFileChosenAsCosFile", kTabText, kColumnB, kTabText, {}, {kNoCode}},
                      WarningCase{"CosFileSavedAsUtf16IsReadAsMeant",
                                  std::string("\xFF\xFE"
                                              "0\0"
                                              "8\0"
                                              "1\0"
                                              "5\0 \0"
                                              "2\0"
                                              "2\0"
                                              "0\0"
                                              "0\0",
                                              20),
                                  kColumnB,
                                  kTabText,
                                  {"815"},
                                  {}},
                      WarningCase{"WorkbookChosenAsCosFile",
                                  std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1\0\0\0", 11),
                                  kColumnB,
                                  kTabText,
                                  {},
                                  {kNoCode}},
                      WarningCase{"DirectoryWithoutNumbers",
                                  kCosText,
                                  {Variant::FromText("Phone"), Variant::FromText("Name")},
                                  kTabText,
                                  {"815", "42"},
                                  {kNoNumber}},
                      WarningCase{"EmptyTabFile", kCosText, kColumnB, "", {}, {kNoDataLine}},
                      WarningCase{"CosFileChosenAsTabFile", kCosText, kColumnB, kCosText, {}, {kNoDataLine}},
                      WarningCase{"WorkbookChosenAsTabFile",
                                  kCosText,
                                  kColumnB,
                                  std::string("PK\x03\x04\x14\0\0\0", 8),
                                  {},
                                  {kNoDataLine}},
                      WarningCase{"EverythingWrong", "", {}, "", {}, {kNoCode, kNoNumber, kNoDataLine}}),
    testsupport::CaseName());

// Each data line carries sixteen codes, counted in hexadecimal, so the line after 2200 must be
// labelled 2210. The second line has the status 07, but its codes have no number in kCosText, so
// it adds nothing to the list. The case TabLineMissing puts 2220 where 2210 is due and gets a
// warning, while the list stays 815.
const std::string kLabelledTab =
    "TAB\r\n" + LabelledDataLine("2200", "00") + "\r\n" + LabelledDataLine("2210", "07") + "\r\n";

// What a reader passes over inside a right file is told, naming the file and the place; the list stays
// as the rules make it.
INSTANTIATE_TEST_SUITE_P(
    PassedOver, CheckRunWarningTest,
    ::testing::Values(
        WarningCase{"LabelledTabFile", kCosText, kColumnB, kLabelledTab, {"815"}, {}},
        WarningCase{
            "CosFileWithANul",
            std::string("0815 2200\r\n\0"
                        "0042 2201\r\n",
                        23),
            kColumnB,
            kTabText,
            {"815"},
            {"Cos.dat file COS: a NUL byte on line 2 ends the text; the 11 bytes after it are not read"}},
        WarningCase{
            "CosFileStoppedEarly",
            "0815 2200\r\n0001 31A1\r\n0042 2201\r\n",
            kColumnB,
            kTabText,
            {"815"},
            {"Cos.dat file COS, line 2: the code 31A1 lies above 31A0 and ends the reading; the 1 line "
             "with a number after it is not read"}},
        WarningCase{"CosFileStoppedOnItsLastLine",
                    "0815 2200\r\n0001 31A1\r\n; end\r\n",
                    kColumnB,
                    kTabText,
                    {"815"},
                    {}},
        WarningCase{
            "CosCodeCutShort",
            "0815 2200\r\n0042 221\r\n0043 22\r\n",
            kColumnB,
            kTabText,
            {"815"},
            {"Cos.dat file COS, line 2: the code 0221 lies below 2200, where no code has a number; 2 lines "
             "give such codes; is a code cut short?"}},
        WarningCase{"TabFileWithANul",
                    kCosText,
                    kColumnB,
                    std::string(kTabText + '\0' + "more"),
                    {"815"},
                    {"Tab file TAB: a NUL byte on line 3 ends the text; the 4 bytes after it are not read"}},
        WarningCase{
            "TabLineMissing",
            kCosText,
            kColumnB,
            "TAB\r\n" + LabelledDataLine("2200", "00") + "\r\n" + LabelledDataLine("2220", "00") + "\r\n",
            {"815"},
            {"Tab file TAB, line 3 is labelled 2220 but holds the codes from 2210 on; is a data line "
             "missing or added above it?"}},
        WarningCase{
            "TabStatusesThatAreNoNumbers",
            kCosText,
            kColumnB,
            "TAB\r\n" + DataLine("0x") + "\r\n",
            {"815"},
            {"Tab file TAB, line 2, field 1 (code 2200): the status '0x' holds a character that is no "
             "hexadecimal digit (16 status fields do); is it the right file?"}},
        WarningCase{
            "ListedNumberWithoutItsLeadingZero",
            kCosText,
            {Variant::FromText("Phone"), Variant::FromText("0042"), Variant::FromDouble(815)},
            kTabText,
            {"815"},
            {"Directory file DIR, cell B3 holds 815: only cells of four digits count; a spreadsheet drops "
             "the leading zero of 0815 in a number cell unless the cell is formatted as text (815 is "
             "listed as an illegal phone)"}},
        WarningCase{
            "ListedNumberInFull",
            kCosText,
            {Variant::FromText("+49 30 1234-0815"), Variant::FromText("0042")},
            kTabText,
            {"815"},
            {"Directory file DIR, cell B1 holds the text '+49 30 1234-0815': only cells of exactly four "
             "digits count, and this one holds 12; write 0815 alone (815 is listed as an illegal phone)"}},
        WarningCase{"ShortNumbersThatAreNotListed",
                    kCosText,
                    {Variant::FromText("Room"), Variant::FromDouble(12), Variant::FromText("0042"),
                     Variant::FromText("42")},
                    kTabText,
                    {"815"},
                    {}}),
    testsupport::CaseName());

// The inner RunCheck must return before it asks for anything. If it went on, it would use up
// tabFile, the one answer left at that point, as its Cos.dat file, and the outer run would find
// its Tab dialog cancelled and keep the old list.
TEST_F(CheckRunTest, StartDuringARunIsIgnored) {
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    int nestedStarts = 0;
    host.onPendingMessages = [&] {
        ++nestedStarts;
        EXPECT_TRUE(host.CheckUnderWay());
        RunCheck(host, state);  // Start pressed again while the notice shows
    };
    RunCheck(host, state);
    EXPECT_EQ(nestedStarts, 1);
    EXPECT_FALSE(host.CheckUnderWay());
    EXPECT_EQ(host.results, (std::vector<std::string>{"815", "4711"}));
    EXPECT_EQ(host.count, "2");
    // And the next run starts normally.
    host.onPendingMessages = nullptr;
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    RunCheck(host, state);
    EXPECT_EQ(host.count, "2");
    // All three answers are gone, so this run went through its dialogs and was not ignored; the
    // count alone would still be 2 from the run before.
    EXPECT_TRUE(host.answers.empty());
}

// Two checks stand side by side: each runs on its own host into its own state, the second even while the
// first is under way, and neither changes what the other read.
TEST_F(CheckRunTest, TwoChecksSideBySide) {
    // With 42 in the Directory this file lists 1234 alone. Its numbers sit at the codes 2200 and
    // 2201 like the first two of Cos.dat, so a CodeTable shared by both checks would show up in
    // the comparisons below.
    const std::string otherCos = dir.Write("Other.dat", "0042 2200\r\n1234 2201\r\n");
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    RecordingHost second;
    second.answers = {otherCos, std::string("dir.xls"), tabFile};
    CheckState secondState;
    // The second check runs from start to end inside the messages step of the first, when the
    // first has built its CodeTable but not yet its Directory. It is not ignored, because a run
    // under way counts for its own host only.
    host.onPendingMessages = [&] { RunCheck(second, secondState); };
    RunCheck(host, state);
    EXPECT_EQ(host.results, (std::vector<std::string>{"815", "4711"}));
    EXPECT_EQ(second.results, (std::vector<std::string>{"1234"}));
    EXPECT_EQ(state.CodeTable[0], 815);
    EXPECT_EQ(state.CodeTable[1], 42);
    EXPECT_EQ(secondState.CodeTable[0], 42);
    EXPECT_EQ(secondState.CodeTable[1], 1234);
    EXPECT_EQ(state.DirectoryCount, 1);
    EXPECT_EQ(secondState.DirectoryCount, 1);

    // Each state scans a Tab file by its own tables.
    RecordingHost scanned;
    scanned.results.clear();
    // No heading is needed: the first data line starts at code 2200 wherever it stands.
    // secondState gives 42 and 1234 for the first two codes, and its Directory holds 42, so 1234
    // is left.
    const TextLines tab = {DataLine("00")};
    ScanTabFile(tab, Source::StateMW, secondState, scanned);
    EXPECT_EQ(scanned.results, (std::vector<std::string>{"1234"}));
}

}  // namespace
}  // namespace phonecheck
