// phonecheck-cli as a script sees it: exit codes, standard output and error, the written file.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
    std::string LastErrorLine() const {
        std::string text = err;
        while (!text.empty() && text.back() == '\n') {
            text.pop_back();
        }
        const auto start = text.rfind('\n');
        return start == std::string::npos ? text : text.substr(start + 1);
    }
};

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

Outcome RunCli(const std::vector<std::string>& arguments) {
    testsupport::TempDir dir;
    const std::string out = dir.PathOf("out");
    const std::string err = dir.PathOf("err");
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 1);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(PHONECHECK_CLI));
        for (const std::string& argument : arguments) {
            argv.push_back(const_cast<char*>(argument.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(PHONECHECK_CLI, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    Outcome outcome;
    outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.out = ReadAll(out);
    outcome.err = ReadAll(err);
    return outcome;
}

const std::string kWorkbooks = PHONECHECK_FIXTURES_DIR "/workbooks/";

// Codes 2200-2205 have the numbers 815, 1234, 42, 9012, 1111, 2222; a Tab line tests all sixteen fields.
class CliTest : public ::testing::Test {
  protected:
    std::string DataLine(const std::string& fields) {
        std::string line(7, ' ');
        for (std::size_t i = 0; i < 16; ++i) {
            line += fields.substr(2 * i, 2) + (i < 15 ? "  " : "");
        }
        return line;
    }
    testsupport::TempDir dir;
    const std::string cos = dir.Write(
        "Cos.dat", "0815 2200\r\n1234 2201\r\n0042 2202\r\n9012 2203\r\n1111 2204\r\n2222 2205\r\n");
    const std::string tab = dir.Write("Tab.txt", "TAB DUMP\r\n" + DataLine(std::string(32, '0')) + "\r\n");
};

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
    EXPECT_EQ(ReadAll(output), "1234\r\n42\r\n815\r\n9012\r\n");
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
    EXPECT_EQ(ReadAll(output), "");
}

TEST_F(CliTest, FailuresPrintTheMessageAndNoList) {
    const std::string missing = dir.PathOf("missing.dat");
    const std::string bad = dir.Write("bad.txt", DataLine(std::string(4, '0') + "  " + std::string(26, '0')));
    const std::string image = dir.Write("image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--cos", missing, "--directory", kWorkbooks + "dir_basic.xls", "--tab", tab},
         "Cannot open file " + missing + "."},
        {{"--cos", cos, "--directory", kWorkbooks + "dir_error.xls", "--tab", tab},
         "Invalid variant type conversion."},
        {{"--cos", cos, "--directory", dir.PathOf("none.xls"), "--tab", tab},
         "'" + dir.PathOf("none.xls") + "' cannot be opened. The file does not exist."},
        {{"--cos", cos, "--directory", image, "--tab", tab},
         "'" + image +
             "' cannot be opened. The file is not a workbook this program can read; it reads .xlsx, .ods, "
             "binary .xls and .csv files."},
        {{"--cos", cos, "--directory", kWorkbooks + "dir_basic.xls", "--tab", bad, "--source", "t5401"},
         "'$  ' is not a valid integer value."},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 1) << message;
        EXPECT_EQ(outcome.out, "") << message;
        EXPECT_EQ(outcome.LastErrorLine(), message);
    }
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
            EXPECT_EQ(other.err, xls.err) << name << extension;
        }
    }
    // The lists differ from file to file, and a failure is among them: the comparison above sees something.
    EXPECT_EQ(RunCli({"--cos", cos, "--directory", kWorkbooks + "dir_sheets.ods", "--tab", tab}).out,
              "815\n1234\n42\n9012\n");
    EXPECT_EQ(
        RunCli({"--cos", cos, "--directory", kWorkbooks + "dir_error.xlsx", "--tab", tab}).LastErrorLine(),
        "Invalid variant type conversion.");
}

// A damaged workbook gives its description as the only line on standard error: the libraries that read
// the containers write nothing of their own.
TEST_F(CliTest, DamagedWorkbooksGiveOneLineOfError) {
    std::string xlsx = ReadAll(kWorkbooks + "dir_basic.xlsx");
    const std::size_t sheet = xlsx.find("xl/worksheets/sheet1.xml");
    ASSERT_NE(sheet, std::string::npos);
    xlsx[sheet - 30 + 3] = '\x07';  // the signature of the sheet's local header: PK\3\4 becomes PK\3\7
    const std::string damaged = dir.Write("damaged.xlsx", xlsx);
    const Outcome outcome = RunCli({"--cos", cos, "--directory", damaged, "--tab", tab});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_EQ(outcome.err,
              "'" + damaged +
                  "' cannot be opened. The workbook is damaged: the part xl/worksheets/sheet1.xml "
                  "cannot be unpacked.\n");
}

// A workbook whose zip members have impossible time stamps (hour 31, minute 63) loads as it is, and
// nothing about the time stamps reaches standard error.
TEST_F(CliTest, ImpossibleTimeStampsInTheZipAreNoNoise) {
    std::string xlsx = ReadAll(kWorkbooks + "dir_basic.xlsx");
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
    const Outcome version = RunCli({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out.rfind("phonecheck-cli ", 0), 0u);

    const std::vector<std::vector<std::string>> wrong = {
        {},
        {"--cos", "a"},
        {"--cos", "a", "--directory", "b", "--tab"},
        {"--bogus"},
        {"--cos", "a", "--directory", "b", "--tab", "c", "--source", "mw"},
    };
    for (const auto& arguments : wrong) {
        const Outcome outcome = RunCli(arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_NE(outcome.err.find("Usage:"), std::string::npos);
    }
}

// The example inputs in examples/ give what their README promises under each source.
TEST(ExamplesTest, GiveTheListsTheirReadmeStates) {
    const std::string examples = PHONECHECK_EXAMPLES_DIR "/";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"state", "1024\n2111\n3302\n4403\n5501\n"},
        {"t5401", "1024\n2103\n3302\n4411\n6602\n"},
    };
    for (const auto& [source, expected] : cases) {
        const Outcome outcome =
            RunCli({"--cos", examples + "Cos.dat", "--directory", examples + "Directory.xls", "--tab",
                    examples + "Tab.txt", "--source", source});
        EXPECT_EQ(outcome.exitCode, 0) << source << ": " << outcome.err;
        EXPECT_EQ(outcome.out, expected) << source;
        EXPECT_EQ(outcome.err, "phonecheck-cli: 5 illegal phones\n") << source;
    }
}

}  // namespace
}  // namespace phonecheck
