// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xlsx/relationships.h"

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_reader.h"

namespace phonecheck::spreadsheet::xlsx {
namespace {

// Finds and reads the part that lists what a package part refers to, and turns each internal
// target into a part name. ReadRelationships gets the list's name from RelationshipsPartName and
// passes targets through ResolveTarget, which decodes percent escapes before it splits the path.
// Callers then pick entries from the resulting vector with IsOfKind or FindRelationship.
int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// One pass, so decoded bytes are not decoded again: "%2541" gives "%41". A percent sign without
// two hexadecimal digits after it stays as it is.
std::string DecodePercentEscapes(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 &&
            HexValue(text[i + 2]) >= 0) {
            decoded.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

}  // namespace

// A name without a slash has an empty folder: "workbook.xml" gives "_rels/workbook.xml.rels", and
// an empty name gives "_rels/.rels", the relationships of the package itself.
std::string RelationshipsPartName(std::string_view partName) {
    const std::size_t slash = partName.rfind('/');
    const std::string_view folder = slash == std::string_view::npos ? "" : partName.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? partName : partName.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::optional<std::string> ResolveTarget(std::string_view sourcePart, std::string_view target) {
    // Decoding comes before the split, so an escaped dot or slash counts in the path walk like a
    // plain one.
    const std::string decoded = DecodePercentEscapes(target);
    if (decoded.empty()) {
        return std::nullopt;
    }
    std::string whole;
    // A target starting with a slash counts from the package root, so the folder of the source is
    // left out. The doubled slash this gives below is harmless, as empty segments are skipped.
    if (!decoded.starts_with('/')) {
        const std::size_t slash = sourcePart.rfind('/');
        whole = slash == std::string_view::npos ? std::string() : std::string(sourcePart.substr(0, slash));
    }
    whole += "/" + decoded;

    // The segments are views into whole, which must stay unchanged until name is built. From
    // "xl/workbook.xml", "../docProps/app.xml" makes "xl/../docProps/app.xml"; ".." removes "xl"
    // and "docProps/app.xml" remains.
    std::vector<std::string_view> path;
    std::string_view rest = whole;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") {
            continue;
        }
        if (segment == "..") {
            if (path.empty()) {
                return std::nullopt;
            }
            path.pop_back();
        } else {
            path.push_back(segment);
        }
    }
    if (path.empty()) {
        return std::nullopt;
    }
    std::string name;
    for (const std::string_view segment : path) {
        if (!name.empty()) {
            name += '/';
        }
        name += segment;
    }
    return name;
}

bool IsOfKind(const Relationship& relationship, std::string_view kind) {
    const std::string_view type = relationship.type;
    // The size test must come first: it ensures there is a character before the ending, so the
    // index cannot wrap below zero.
    return type.size() > kind.size() && type.ends_with(kind) && type[type.size() - kind.size() - 1] == '/';
}

std::vector<Relationship> ReadRelationships(zip::ZipPackage& package, std::string_view sourcePart) {
    const std::string partName = RelationshipsPartName(sourcePart);
    std::vector<Relationship> relationships;
    if (!package.HasPart(partName)) {
        return relationships;
    }
    zip::PartStream part = package.OpenPart(partName);
    xml::XmlReader xml(part);
    while (xml.Next()) {
        // The root element is at depth 0, so this takes its direct children and ignores deeper
        // elements.
        if (xml.Node() != xml::XmlNode::StartElement || xml.Depth() != 1 ||
            xml.LocalName() != "Relationship") {
            continue;
        }
        Relationship relationship;
        const std::optional<std::string> id = xml.Attribute("Id");
        const std::optional<std::string> type = xml.Attribute("Type");
        if (!id || !type) {
            ThrowDamaged(partName + " holds a relationship without id or type");
        }
        // Tested before the append, so exactly kMaxRelationships entries are still accepted.
        if (relationships.size() >= kMaxRelationships) {
            ThrowTooLarge(partName + " holds more than " + std::to_string(kMaxRelationships) +
                          " relationships");
        }
        relationship.id = *id;
        relationship.type = *type;
        // A missing TargetMode means internal. An internal target that is absent or cannot be
        // resolved also ends up empty, and the entry is kept.
        if (xml.Attribute("TargetMode").value_or("Internal") == "Internal") {
            relationship.target =
                ResolveTarget(sourcePart, xml.Attribute("Target").value_or("")).value_or("");
        }
        relationships.push_back(std::move(relationship));
    }
    return relationships;
}

// With duplicate ids the first in file order wins. The pointer refers into the vector and lasts
// only while that is neither changed nor destroyed.
const Relationship* FindRelationship(const std::vector<Relationship>& relationships, std::string_view id) {
    for (const Relationship& relationship : relationships) {
        if (relationship.id == id) {
            return &relationship;
        }
    }
    return nullptr;
}

}  // namespace phonecheck::spreadsheet::xlsx
