// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The result list as a file and in order: the text order of Sort, and the saved result file (one
// decimal number per line, every line ended by CR LF, an empty list giving an empty file).
#pragma once

#include <string>
#include <vector>

#include "run/check_inputs.h"

namespace phonecheck {

// Sorts lines ascending in text order, ignoring letter case, by the user's locale (strcoll): for lines
// of digits the first differing digit decides, and a line that begins a longer one comes first
// (1000, 123, 5, 99). Equal lines stay, next to each other.
void SortResultLines(std::vector<std::string>& lines);
// The order of SortResultLines: whether line a comes before line b.
bool ResultLineBefore(const std::string& a, const std::string& b);

// Writes lines as the result file fileName: each line followed by CR LF, nothing else (an empty list
// gives an empty file). The whole content is written (ReplaceFileWith: an existing file is replaced only once
// the new text is completely written, so a failed Save leaves the earlier file as it was). Refuses, with
// nothing written, a fileName that is the same file as one of inputs (the check the list shows): Error
// "Not saved: <fileName> is <its role>, which saving would overwrite" ("... is the Directory file of this
// check, ..."), whose detail names the file kept when fileName is another name of it. Throws Error
// "Cannot create file <fileName>" when the file cannot be created or opened for writing, "Stream write
// error" when writing fails (a full disk); their details give the system's reason.
void WriteResultFile(const std::string& fileName, const std::vector<std::string>& lines,
                     const CheckInputs& inputs);

// Writes text as the file fileName with the same safety and the same failures as WriteResultFile: for a
// report of the check in another form (phonecheck-cli --format).
void WriteOutputFile(const std::string& fileName, const std::string& text, const CheckInputs& inputs);

}  // namespace phonecheck
