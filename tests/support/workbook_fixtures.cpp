// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/workbook_fixtures.h"

#include "common/whole_file.h"

namespace phonecheck::testsupport {

std::string WorkbookFixtureBytes(const std::string& name) {
    return ReadWholeFile(std::string(PHONECHECK_FIXTURES_DIR) + "/workbooks/" + name);
}

}  // namespace phonecheck::testsupport
