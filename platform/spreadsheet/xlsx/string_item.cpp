#include "platform/spreadsheet/xlsx/string_item.h"

#include "platform/spreadsheet/load_errors.h"
#include "platform/spreadsheet/sheet_builder.h"
#include "platform/spreadsheet/xlsx/escaped_text.h"

namespace phonecheck::spreadsheet::xlsx {

std::string ReadStringItem(package::XmlReader& xml) {
    std::string text;
    if (xml.node() != package::XmlNode::StartElement) {
        return text;
    }
    const int itemDepth = xml.depth();
    while (xml.Next()) {
        if (xml.node() == package::XmlNode::EndElement && xml.depth() == itemDepth) {
            break;
        }
        if (xml.node() != package::XmlNode::StartElement) {
            continue;
        }
        if (xml.localName() == "rPh" || xml.localName() == "rPr" || xml.localName() == "phoneticPr") {
            xml.SkipElement();
        } else if (xml.localName() == "t") {
            const std::string piece = DecodeEscapes(package::ReadElementText(xml, kMaxCellTextBytes));
            if (piece.size() > kMaxCellTextBytes - text.size()) {
                ThrowCellTextTooLarge(kMaxCellTextBytes);
            }
            text += piece;
        }
    }
    return text;
}

}  // namespace phonecheck::spreadsheet::xlsx
