// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/bare_xml_pass.h"

#include "common/whole_file.h"
#include "platform/spreadsheet/xml/xml_reader.h"
#include "platform/spreadsheet/zip/zip_package.h"

namespace phonecheck::bench {

// Loads the whole file into memory, then streams each named part in list order through an XML
// reader of its own; one counter runs on across the parts, so the result is their sum and an empty
// list gives 0.
long BareXmlPass(const std::string& path, std::initializer_list<const char*> parts) {
    const std::string bytes = ReadWholeFile(path, StreamInputs::Refused);
    spreadsheet::zip::ZipPackage package(bytes);
    long nodes = 0;
    for (const char* name : parts) {
        spreadsheet::zip::PartStream part = package.OpenPart(name);
        spreadsheet::xml::XmlReader xml(part);
        while (xml.Next()) {
            ++nodes;
        }
    }
    return nodes;
}

}  // namespace phonecheck::bench
