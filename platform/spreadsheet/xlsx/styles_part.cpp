// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xlsx/styles_part.h"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/number_format.h"
#include "platform/spreadsheet/xml/xml_reader.h"
#include "platform/spreadsheet/xml/xml_values.h"

namespace phonecheck::spreadsheet::xlsx {
namespace {

// Works out, for each cell format of the styles part, whether it shows dates. ReadDateStyles
// gathers the number format codes and the format id of each <xf>, both through FormatId, and
// matches them once the whole part is read. A missing id counts as 0, while one that is not a
// number is refused as damage.
std::uint64_t FormatId(const xml::XmlReader& xml, const std::string& partName) {
    const std::optional<std::string> text = xml.Attribute("numFmtId");
    if (!text) {
        return 0;  // General
    }
    const std::optional<std::uint64_t> id = xml::ParseXmlUnsigned(*text);
    if (!id) {
        ThrowDamaged(partName + " holds an invalid number format id");
    }
    return *id;
}

}  // namespace

std::vector<bool> ReadDateStyles(ByteSource& part) {
    std::unordered_map<std::uint64_t, bool> definedIsDate;  // numFmtId -> its code shows dates
    std::vector<std::uint64_t> cellFormats;                 // numFmtId of each cellXfs entry
    xml::XmlReader xml(part);
    bool inCellFormats = false;
    bool inNumberFormats = false;
    while (xml.Next()) {
        const bool start = xml.Node() == xml::XmlNode::StartElement;
        // Each start or end tag at depth 1 sets both flags anew, so closing a section clears them.
        // Entries of other sections, such as the <xf> elements of cellStyleXfs, are thus passed
        // over.
        if (xml.Depth() == 1) {
            inCellFormats = start && xml.LocalName() == "cellXfs";
            inNumberFormats = start && xml.LocalName() == "numFmts";
        } else if (start && xml.Depth() == 2 && inNumberFormats && xml.LocalName() == "numFmt") {
            if (definedIsDate.size() >= kMaxFormats) {
                ThrowTooLarge(part.Name() + " defines more than " + std::to_string(kMaxFormats) + " formats");
            }
            // A repeated id replaces the earlier definition.
            definedIsDate[FormatId(xml, part.Name())] =
                IsDateFormatCode(xml.Attribute("formatCode").value_or(""));
        } else if (start && xml.Depth() == 2 && inCellFormats && xml.LocalName() == "xf") {
            if (cellFormats.size() >= kMaxFormats) {
                ThrowTooLarge(part.Name() + " defines more than " + std::to_string(kMaxFormats) + " formats");
            }
            // Entries keep file order, since the position in the result is the index of the <xf>.
            cellFormats.push_back(FormatId(xml, part.Name()));
        }
    }

    std::vector<bool> isDate(cellFormats.size(), false);
    for (std::size_t i = 0; i < cellFormats.size(); ++i) {
        const auto defined = definedIsDate.find(cellFormats[i]);
        // A code defined in the file takes precedence over the built-in meaning of its id.
        if (defined != definedIsDate.end()) {
            isDate[i] = defined->second;
        } else if (cellFormats[i] <= UINT16_MAX) {
            isDate[i] = IsBuiltInDateFormat(static_cast<std::uint16_t>(cellFormats[i]));
        }
    }
    return isDate;
}

}  // namespace phonecheck::spreadsheet::xlsx
