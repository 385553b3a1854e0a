// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML namespaces of OpenDocument spreadsheets that the .ods loader reads elements and attributes of.
// OpenDocument reuses local names across namespaces (office:value-type and calcext:value-type), so the
// loader always matches both namespace and local name.
#pragma once

namespace phonecheck::spreadsheet::ods {

inline constexpr const char* kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
inline constexpr const char* kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
inline constexpr const char* kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
inline constexpr const char* kManifest = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";
// LibreOffice's extension namespace: calcext:value-type tells a formula's error result from a string.
inline constexpr const char* kCalcExtension =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";

}  // namespace phonecheck::spreadsheet::ods
