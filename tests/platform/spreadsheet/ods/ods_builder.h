// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Test helper: .ods packages put together from the XML of their spreadsheet body.
#pragma once

#include <string>
#include <vector>

#include "tests/platform/spreadsheet/zip/zip_builder.h"

namespace phonecheck::testsupport::ods {

// A content part whose <office:spreadsheet> holds body (the XML of its tables), with the namespaces
// office, table, text and calcext declared.
std::string Content(const std::string& body);

// A table named name whose rows are the given XML.
std::string Table(const std::string& name, const std::string& rows);

// The members of an .ods package: a stored "mimetype" (unless empty), the manifest and content.
std::vector<zip::Member> OdsMembers(
    const std::string& content,
    const std::string& mimetype = "application/vnd.oasis.opendocument.spreadsheet");

// The bytes of an .ods package with the given content part.
std::string MakeOds(const std::string& content);

}  // namespace phonecheck::testsupport::ods
