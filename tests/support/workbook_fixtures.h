// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Test helpers for the workbook loaders: the bytes of a workbook fixture, and the description a loader
// gives for bytes it refuses.
#pragma once

#include <string>
#include <vector>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/workbook.h"

namespace phonecheck::testsupport {

// The .xls fixtures of tests/fixtures/workbooks, BIFF8 and BIFF5, each a file name.
extern const std::vector<std::string> kXlsFixtures;

// Every byte of tests/fixtures/workbooks/<name>.
std::string WorkbookFixtureBytes(const std::string& name);

// The description of the WorkbookLoadError that load() throws, or "" when it loads.
template <typename Load>
std::string LoadFailureOf(Load load) {
    try {
        load();
    } catch (const spreadsheet::WorkbookLoadError& e) {
        return e.what();
    }
    return "";
}

}  // namespace phonecheck::testsupport
