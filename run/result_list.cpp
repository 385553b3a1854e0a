// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/result_list.h"

#include <algorithm>
#include <cstring>

#include "common/ascii.h"
#include "common/errors.h"
#include "common/file_replace.h"

namespace phonecheck {
namespace {

// Puts result lines in order and turns them into the text of a file. WriteResultFile joins the
// lines and passes them to WriteOutputFile, which compares the target with the check's inputs
// before ReplaceFileWith runs.
std::string ResultFileText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

}  // namespace

bool ResultLineBefore(const std::string& a, const std::string& b) {
    // Lines that strcoll finds equal in lower case, such as "ab" and "AB", fall back to byte
    // order, so different lines never tie and std::sort, which is not stable, still gives one
    // fixed order.
    const int order = std::strcoll(LowerAscii(a).c_str(), LowerAscii(b).c_str());
    return order != 0 ? order < 0 : a < b;
}

void SortResultLines(std::vector<std::string>& lines) {
    std::sort(lines.begin(), lines.end(), ResultLineBefore);
}

void WriteResultFile(const std::string& fileName, const std::vector<std::string>& lines,
                     const CheckInputs& inputs) {
    WriteOutputFile(fileName, ResultFileText(lines), inputs);
}

void WriteOutputFile(const std::string& fileName, const std::string& text, const CheckInputs& inputs) {
    if (const InputFile* input = inputs.SameFileAs(fileName)) {
        throw Error("Not saved: " + fileName + " is " + input->role + ", which saving would overwrite",
                    input->name == fileName ? std::string()
                                            : fileName + " and " + input->name + " are the same file");
    }
    ReplaceFileWith(fileName, text);
}

}  // namespace phonecheck
