// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// How phonecheck-cli takes its inputs and the report given to --since, as a script meets them: each row
// an input and what the program answers (its exit status, the lines it writes on standard error). A file
// changed while it is read is shown by the core's tests (tests/common/file_change_test.cpp), which can
// change it at the moment that matters.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/cli/cli_fixture.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using InputsCliTest = CliTest;

// The lines of text, each ended by "\n".
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// --since: a report of the other source draws a warning (and fails --strict); a report in another format
// is refused by name; how much changed is said on standard error whatever the format, and in text which
// entries did.
TEST_F(InputsCliTest, TheReportGivenToSince) {
    const std::vector<std::string> files = {"--cos",         "Cos.dat", "--directory",
                                            "Directory.csv", "--tab",   "Tab.txt"};
    dir.Write("Directory.csv", "Name,Phone\nA,1234\nB,0042\n");
    // The earlier nights: a JSON report of each source, and the state check in CSV and in text.
    const struct {
        std::vector<std::string> options;
        const char* name;
    } earlier[] = {
        {{"--format", "json", "--source", "t5401"}, "t5401.json"},
        {{"--format", "json"}, "state.json"},
        {{"--format", "csv"}, "state.csv"},
        {{}, "state.txt"},
    };
    for (const auto& e : earlier) {
        std::vector<std::string> arguments = files;
        arguments.insert(arguments.end(), e.options.begin(), e.options.end());
        arguments.insert(arguments.end(), {"--output", e.name});
        ASSERT_EQ(RunCli(arguments, dir.Path()).exitCode, 0) << e.name;
    }
    // Tonight 815 is listed in the directory and 7777 has come in under code 2206.
    dir.Write("Directory.csv", "Name,Phone\nA,1234\nB,0042\nC,0815\n");
    dir.Write("Cos.dat", ReadFileBytes(cos) + "7777 2206\r\n");

    const std::string otherSource =
        "phonecheck-cli: warning: The report t5401.json given to --since was made with the source t5401, "
        "this "
        "check with state: an entry may be new or gone only because the source changed";
    const std::string csvRefused =
        "phonecheck-cli: Cannot compare with the report state.csv: --since reads a report written with "
        "--format "
        "json.";
    const struct {
        const char* name;
        std::vector<std::string> options;
        int exitCode;
        std::string err;
    } cases[] = {
        {"SameSource",
         {"--since", "state.json"},
         0,
         Lines({"phonecheck-cli: since state.json: 1 new, 1 gone", "phonecheck-cli: new: 7777 (code 2206)",
                "phonecheck-cli: gone: 815 (code 2200)", "phonecheck-cli: 4 illegal phones"})},
        {"OtherSource",
         {"--since", "t5401.json"},
         0,
         Lines({otherSource, "phonecheck-cli: since t5401.json: 1 new, 1 gone",
                "phonecheck-cli: new: 7777 (code 2206)", "phonecheck-cli: gone: 815 (code 2200)",
                "phonecheck-cli: 4 illegal phones"})},
        {"OtherSourceStrict", {"--since", "t5401.json", "--strict"}, 1, Lines({otherSource})},
        {"OtherSourceNamedBoth",
         {"--since", "t5401.json", "--source", "t5401"},
         0,
         Lines({"phonecheck-cli: since t5401.json: 1 new, 1 gone", "phonecheck-cli: new: 7777 (code 2206)",
                "phonecheck-cli: gone: 815 (code 2200)", "phonecheck-cli: 4 illegal phones"})},
        // In CSV and JSON the report marks each entry; standard error says how many changed.
        {"CsvOutput",
         {"--since", "state.json", "--format", "csv"},
         0,
         Lines({"phonecheck-cli: since state.json: 1 new, 1 gone", "phonecheck-cli: 4 illegal phones"})},
        {"JsonOutput",
         {"--since", "state.json", "--format", "json"},
         0,
         Lines({"phonecheck-cli: since state.json: 1 new, 1 gone", "phonecheck-cli: 4 illegal phones"})},
        {"CsvReport",
         {"--since", "state.csv"},
         1,
         Lines(
             {"phonecheck-cli: state.csv, line 1: \"number,code,tab_line,tab_field,status,f... begins a CSV "
              "report "
              "(--format csv)",
              csvRefused})},
        {"TextReport",
         {"--since", "state.txt"},
         1,
         Lines(
             {"phonecheck-cli: state.txt: a list of numbers, a report written with --format text",
              "phonecheck-cli: Cannot compare with the report state.txt: --since reads a report written with "
              "--format json."})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = files;
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const Outcome outcome = RunCli(arguments, dir.Path());
        EXPECT_EQ(outcome.exitCode, c.exitCode);
        EXPECT_EQ(outcome.err, c.err);
    }
    // The warning is one of the report's warnings too.
    const Outcome json = RunCli({"--cos", "Cos.dat", "--directory", "Directory.csv", "--tab", "Tab.txt",
                                 "--since", "t5401.json", "--format", "json"},
                                dir.Path());
    EXPECT_NE(json.out.find("\"warnings\": [\n    \"The report t5401.json given to --since was made with the "
                            "source t5401"),
              std::string::npos)
        << json.out;
}

// Inputs that are no named file: delimited text from a pipe or standard input is refused in words that
// fit a pipe, and standard input that is a socket is read as a pipe is.
TEST_F(InputsCliTest, InputsThatAreNoNamedFile) {
    dir.Write("Directory.csv", "Name,Phone\nA,1234\n");
    dir.Write("Directory.xls", ReadFileBytes(kWorkbooks + "dir_basic.xls"));
    const std::string textFromAStream =
        "The file is text read from a pipe or standard input, where delimited text cannot be recognised; "
        "give "
        "the file itself, named .csv, .tsv or .txt.";
    const struct {
        const char* name;
        std::string commandLine;
        int exitCode;
        std::string lastErrorLine;
    } cases[] = {
        {"CsvFromAPipe", "cat Directory.csv | $cli --cos Cos.dat --directory - --tab Tab.txt", 1,
         "phonecheck-cli: '-' cannot be opened. " + textFromAStream},
        {"CsvFromStandardInput", "$cli --cos Cos.dat --directory - --tab Tab.txt < Directory.csv", 1,
         "phonecheck-cli: '-' cannot be opened. " + textFromAStream},
        {"CsvFromProcessSubstitution", "$cli --cos Cos.dat --directory <(cat Directory.csv) --tab Tab.txt", 1,
         "phonecheck-cli: '/dev/fd/63' cannot be opened. " + textFromAStream},
        // A named file that is text under another name keeps its own advice.
        {"CsvUnderAnotherName",
         "cp Directory.csv Directory.dat && $cli --cos Cos.dat --directory Directory.dat "
         "--tab Tab.txt",
         1,
         "phonecheck-cli: 'Directory.dat' cannot be opened. The file is text, not a workbook; to read it as "
         "delimited text, give it a name ending in .csv."},
        {"CsvNamedSoFromAFile", "$cli --cos Cos.dat --directory Directory.csv --tab Tab.txt", 0,
         "phonecheck-cli: 5 illegal phones"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome outcome = RunInBash(c.commandLine, dir.Path());
        EXPECT_EQ(outcome.exitCode, c.exitCode) << outcome.err;
        EXPECT_EQ(outcome.LastErrorLine(), c.lastErrorLine);
    }

    // Standard input a socket (as a service manager may hand one over): read to its end like a pipe.
    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    const std::string tabText = ReadFileBytes(tab);
    ASSERT_EQ(::write(ends[1], tabText.data(), tabText.size()), static_cast<ssize_t>(tabText.size()));
    ::close(ends[1]);
    const int savedInput = ::dup(STDIN_FILENO);
    ::dup2(ends[0], STDIN_FILENO);
    const Outcome socket = RunCli({"--cos", cos, "--directory", dir.PathOf("Directory.xls"), "--tab", "-"});
    ::dup2(savedInput, STDIN_FILENO);
    ::close(savedInput);
    ::close(ends[0]);
    EXPECT_EQ(socket.exitCode, 0) << socket.err;
    EXPECT_EQ(socket.out, "815\n42\n9012\n1111\n2222\n");
    EXPECT_EQ(socket.err, "phonecheck-cli: 5 illegal phones\n");
}

}  // namespace
}  // namespace phonecheck
