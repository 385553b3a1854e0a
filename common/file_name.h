// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The name of a file without its folders, as the spreadsheet application names an open workbook and the
// Directory reader asks for it again: both must cut a path alike, so the rule lives once, here.
#pragma once

#include <string>

#include "common/platform.h"

namespace phonecheck {

// What follows the last folder separator of path ("Directory.xls" of "/data/Directory.xls", and on
// Windows of "C:\data\Directory.xls"); path itself when it holds none.
inline std::string FileNamePart(const std::string& path) {
    const auto slash = path.find_last_of(kFolderSeparators);
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace phonecheck
