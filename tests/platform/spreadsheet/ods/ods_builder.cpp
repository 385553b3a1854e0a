// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/platform/spreadsheet/ods/ods_builder.h"

namespace phonecheck::testsupport::ods {

// Builds .ods packages in memory by joining strings: the tables' XML goes into the content part,
// that part and a manifest become the package's members, and the zip helper turns those into
// bytes. Arguments are inserted as they stand, with no escaping, so callers must pass well-formed
// XML.
std::string Content(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
           "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
           "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
           "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
           "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
           "xmlns:dc=\"http://purl.org/dc/elements/1.1/\" office:version=\"1.3\">"
           "<office:automatic-styles/><office:body><office:spreadsheet>"
           "<table:calculation-settings table:automatic-find-labels=\"false\"/>" +
           body + "<table:named-expressions/></office:spreadsheet></office:body></office:document-content>";
}

// The name lands inside a quoted attribute, so a quote, ampersand or less-than sign in it must
// already be written as an entity.
std::string Table(const std::string& name, const std::string& rows) {
    return "<table:table table:name=\"" + name +
           "\"><table:table-column table:number-columns-repeated=\"1024\"/>" + rows + "</table:table>";
}

std::vector<testsupport::zip::Member> OdsMembers(const std::string& content, const std::string& mimetype) {
    std::vector<testsupport::zip::Member> members;
    // OpenDocument wants mimetype first in the archive and uncompressed, so it has to be added
    // before the other members.
    if (!mimetype.empty()) {
        members.emplace_back("mimetype", mimetype, false);
    }
    // With an empty mimetype the root entry is still written, its media type empty.
    members.emplace_back(
        "META-INF/manifest.xml",
        "<manifest:manifest xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\">"
        "<manifest:file-entry manifest:full-path=\"/\" manifest:media-type=\"" +
            mimetype +
            "\"/><manifest:file-entry manifest:full-path=\"content.xml\" "
            "manifest:media-type=\"text/xml\"/></manifest:manifest>");
    members.emplace_back("content.xml", content);
    return members;
}

std::string MakeOds(const std::string& content) {
    return testsupport::zip::MakeZip(OdsMembers(content));
}

}  // namespace phonecheck::testsupport::ods
