// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/ods/manifest.h"

#include <optional>
#include <string>

#include "platform/spreadsheet/ods/namespaces.h"
#include "platform/spreadsheet/xml/xml_reader.h"

namespace phonecheck::spreadsheet::ods {
namespace {

constexpr const char* kManifestPart = "META-INF/manifest.xml";

}  // namespace

bool IsContentEncrypted(zip::ZipPackage& package) {
    if (!package.HasPart(kManifestPart)) {
        return false;
    }
    zip::PartStream part = package.OpenPart(kManifestPart);
    xml::XmlReader xml(part);
    std::optional<std::string> entryPath;  // of the file entry the reader is inside
    while (xml.Next()) {
        if (xml.NamespaceUri() != kManifest) {
            continue;
        }
        if (xml.LocalName() == "file-entry") {
            // An entry's start sets the path and its end clears it, so encryption data counts only
            // for the entry around it: under styles.xml it is passed over and the reading goes on.
            // An entry without a full-path leaves nullopt, which never equals a string.
            entryPath = xml.Node() == xml::XmlNode::StartElement ? xml.Attribute("full-path", kManifest)
                                                                 : std::nullopt;
        } else if (xml.Node() == xml::XmlNode::StartElement && xml.LocalName() == "encryption-data" &&
                   entryPath == "content.xml") {
            // The first match settles the answer, and the rest of the manifest is not read.
            return true;
        }
    }
    return false;
}

}  // namespace phonecheck::spreadsheet::ods
