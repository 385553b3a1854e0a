// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/workbook_fixtures.h"

#include "common/whole_file.h"

namespace phonecheck::testsupport {

// Names the .xls fixtures for tests to loop over and reads a fixture's bytes from the workbooks
// folder.
const std::vector<std::string> kXlsFixtures = {
    "dir_basic.xls",    "dir_basic_biff5.xls",    "dir_dates_currency.xls", "dir_dates_currency_biff5.xls",
    "dir_empty.xls",    "dir_empty_biff5.xls",    "dir_error.xls",          "dir_error_biff5.xls",
    "dir_formulas.xls", "dir_formulas_biff5.xls", "dir_lastcell.xls",       "dir_lastcell_biff5.xls",
    "dir_sheets.xls",   "dir_sheets_biff5.xls",   "dir_dates_1904.xls",     "dir_rich_long.xls",
};

// The name is appended unchanged, so "dir_basic.xls" is read from workbooks/dir_basic.xls under
// PHONECHECK_FIXTURES_DIR. It need not be in kXlsFixtures.
std::string WorkbookFixtureBytes(const std::string& name) {
    return ReadWholeFile(std::string(PHONECHECK_FIXTURES_DIR) + "/workbooks/" + name, StreamInputs::Refused);
}

}  // namespace phonecheck::testsupport
