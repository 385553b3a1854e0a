#include "platform/spreadsheet/ods/manifest.h"

#include <optional>
#include <string>

#include "platform/spreadsheet/ods/namespaces.h"
#include "platform/spreadsheet/package/xml_reader.h"

namespace phonecheck::spreadsheet::ods {
namespace {

constexpr const char* kManifestPart = "META-INF/manifest.xml";

}  // namespace

bool IsContentEncrypted(package::ZipPackage& package) {
    if (!package.HasPart(kManifestPart)) {
        return false;
    }
    package::PartStream part = package.OpenPart(kManifestPart);
    package::XmlReader xml(part);
    std::optional<std::string> entryPath;  // of the file entry the reader is inside
    while (xml.Next()) {
        if (xml.namespaceUri() != kManifest) {
            continue;
        }
        if (xml.localName() == "file-entry") {
            entryPath = xml.node() == package::XmlNode::StartElement ? xml.Attribute("full-path", kManifest)
                                                                     : std::nullopt;
        } else if (xml.node() == package::XmlNode::StartElement && xml.localName() == "encryption-data" &&
                   entryPath == "content.xml") {
            return true;
        }
    }
    return false;
}

}  // namespace phonecheck::spreadsheet::ods
