// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The manifest of an OpenDocument package (META-INF/manifest.xml), read for one thing: whether the
// document is encrypted with a password, in which case its content part is no XML the loader can read.
#pragma once

#include "platform/spreadsheet/zip/zip_package.h"

namespace phonecheck::spreadsheet::ods {

// True when the manifest gives the content part (content.xml) encryption data. False when the package
// has no manifest. Throws WorkbookLoadError for a malformed manifest and the failures of reading it.
bool IsContentEncrypted(zip::ZipPackage& package);

}  // namespace phonecheck::spreadsheet::ods
