// The check run over a recording host: the dialogs in order, cancels, and what each way out leaves.
#include "run/check_run.h"

#include <gtest/gtest.h>

#include <deque>

#include "common/errors.h"
#include "platform/automation/class_registry.h"
#include "readers/code_table.h"
#include "readers/directory.h"
#include "tests/support/scripted_application.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using automation::Variant;

// Answers the dialogs from a queue (nothing = cancel) and records everything the run does to it.
class RecordingHost : public RunHost {
  public:
    std::deque<std::optional<std::string>> answers;
    std::vector<std::string> events;
    std::vector<std::string> results = {"previous"};
    std::string count = "1";
    bool busy = false;
    Source source = Source::StateMW;
    std::function<void()> onPendingMessages;

    std::optional<std::string> AskForFile(const std::string& title, const std::string& filter) override {
        events.push_back("ask " + title + " | " + filter);
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void SetBusyVisible(bool visible) override {
        busy = visible;
        events.push_back(visible ? "busy on" : "busy off");
    }
    void ProcessPendingMessages() override {
        events.push_back("pending messages");
        if (onPendingMessages) {
            onPendingMessages();
        }
    }
    void ClearResults() override {
        results.clear();
        events.push_back("clear");
    }
    void AppendResult(const std::string& line) override { results.push_back(line); }
    int ResultCount() const override { return static_cast<int>(results.size()); }
    void SetCountText(const std::string& text) override {
        count = text;
        events.push_back("count " + text);
    }
    Source SelectedSource() const override { return source; }
};

std::string DataLine(const std::string& field) {
    std::string line(7, ' ');
    for (int i = 0; i < 16; ++i) {
        line += field + (i < 15 ? "  " : "");
    }
    return line;
}

class CheckRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        automation::CoInitialize();
        cosFile = dir.Write("Cos.dat", "0815 2200\r\n0042 2201\r\n4711 2202\r\n");
        tabFile = dir.Write("Tab.txt", "TAB\r\n" + DataLine("00") + "\r\n");
        CodeTable.fill(9);
        Directory = {1, 2};
        DirectoryCount = 2;
    }
    void TearDown() override { automation::CoUninitialize(); }

    testsupport::TempDir dir;
    std::string cosFile;
    std::string tabFile;
    testsupport::ScriptedApplication application{{Variant::FromText("Phone"), Variant::FromText("0042")}};
    RecordingHost host;
};

TEST_F(CheckRunTest, CompleteRun) {
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    RunCheck(host);
    EXPECT_EQ(host.events, (std::vector<std::string>{
                               "ask Open Cos.dat file | DAT files (*.dat)|*.dat",
                               "ask Open Directory file | Excel files (*.xls)|*.xls",
                               "busy on",
                               "pending messages",
                               "busy off",
                               "ask Open Tab file | Text files (*.txt)|*.txt",
                               "clear",
                               "count 2",
                           }));
    EXPECT_EQ(host.results, (std::vector<std::string>{"815", "4711"}));
    EXPECT_EQ(CodeTable[0], 815);
    EXPECT_EQ(DirectoryCount, 1);
}

TEST_F(CheckRunTest, PendingMessagesRunBeforeTheApplicationStarts) {
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    host.onPendingMessages = [&] { EXPECT_TRUE(application.Calls().empty()); };
    RunCheck(host);
}

TEST_F(CheckRunTest, CancelsEndTheRunSilently) {
    // Cancel of the first dialog: nothing changes.
    RunCheck(host);
    EXPECT_EQ(CodeTable[0], 9);
    EXPECT_EQ(host.results, (std::vector<std::string>{"previous"}));

    // Cancel of the second: CodeTable rebuilt, the rest as before.
    host.answers = {cosFile};
    RunCheck(host);
    EXPECT_EQ(CodeTable[0], 815);
    EXPECT_EQ(DirectoryCount, 2);
    EXPECT_TRUE(application.Calls().empty());

    // Cancel of the third: Directory rebuilt, the result list and the count as before, notice hidden.
    host.answers = {cosFile, std::string("dir.xls")};
    RunCheck(host);
    EXPECT_EQ(DirectoryCount, 1);
    EXPECT_EQ(host.results, (std::vector<std::string>{"previous"}));
    EXPECT_EQ(host.count, "1");
    EXPECT_FALSE(host.busy);
}

TEST_F(CheckRunTest, CosFileThatCannotBeOpened) {
    host.answers = {dir.PathOf("missing.dat")};
    EXPECT_THROW(RunCheck(host), FileOpenError);
    EXPECT_EQ(CodeTable[0], 9);
    EXPECT_EQ(host.events.size(), 1u);
}

TEST_F(CheckRunTest, DirectoryFailureHidesTheNoticeAndKeepsTheList) {
    application.FailCall({3, testsupport::FailureKind::Described, "No such workbook", {}});
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    try {
        RunCheck(host);
        ADD_FAILURE() << "no failure";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "No such workbook");
    }
    EXPECT_FALSE(host.busy);
    EXPECT_EQ(CodeTable[0], 815);
    EXPECT_EQ(host.results, (std::vector<std::string>{"previous"}));
    EXPECT_EQ(host.count, "1");
    EXPECT_EQ(host.answers.size(), 1u);  // the Tab file was never asked for
}

TEST_F(CheckRunTest, TabFileThatCannotBeOpenedEmptiesTheList) {
    const std::string missing = dir.PathOf("missing.txt");
    host.answers = {cosFile, std::string("dir.xls"), missing};
    try {
        RunCheck(host);
        ADD_FAILURE() << "no failure";
    } catch (const FileOpenError& e) {
        EXPECT_EQ(std::string(e.what()), "Cannot open file " + missing);
    }
    EXPECT_TRUE(host.results.empty());
    EXPECT_EQ(host.count, "1");
}

TEST_F(CheckRunTest, ConversionFailureKeepsTheNumbersListedSoFar) {
    std::string line = DataLine("00");
    line.replace(7 + 4 * 2, 2, "  ");  // field 2 holds two blanks
    host.answers = {cosFile, std::string("dir.xls"), dir.Write("bad.txt", line)};
    host.source = Source::T5401;
    try {
        RunCheck(host);
        ADD_FAILURE() << "no failure";
    } catch (const ConvertError& e) {
        EXPECT_STREQ(e.what(), "'$  ' is not a valid integer value");
    }
    EXPECT_EQ(host.results, (std::vector<std::string>{"815"}));
    EXPECT_EQ(host.count, "1");
}

TEST_F(CheckRunTest, TabFileWithoutDataLinesCountsZero) {
    host.answers = {cosFile, std::string("dir.xls"), dir.Write("empty.txt", "")};
    RunCheck(host);
    EXPECT_TRUE(host.results.empty());
    EXPECT_EQ(host.count, "0");
}

TEST_F(CheckRunTest, StartDuringARunIsIgnored) {
    host.answers = {cosFile, std::string("dir.xls"), tabFile};
    RecordingHost second;
    second.answers = {cosFile, std::string("dir.xls"), tabFile};
    host.onPendingMessages = [&] { RunCheck(second); };
    RunCheck(host);
    EXPECT_TRUE(second.events.empty());
    EXPECT_EQ(host.count, "2");
    // And the next run starts normally.
    RunCheck(second);
    EXPECT_EQ(second.count, "2");
}

}  // namespace
}  // namespace phonecheck
