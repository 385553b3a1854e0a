#include "platform/spreadsheet/xlsx/shared_strings_part.h"

#include "platform/spreadsheet/package/xml_reader.h"
#include "platform/spreadsheet/xlsx/string_item.h"

namespace phonecheck::spreadsheet::xlsx {

std::vector<std::string> ReadSharedStrings(package::ByteSource& part, WorkbookBudget& budget) {
    std::vector<std::string> strings;
    package::XmlReader xml(part);
    while (xml.Next()) {
        if (xml.node() == package::XmlNode::StartElement && xml.depth() == 1 && xml.localName() == "si") {
            std::string text = ReadStringItem(xml);
            budget.TakeText(text.size() + sizeof(std::string));
            strings.push_back(std::move(text));
        }
    }
    return strings;
}

}  // namespace phonecheck::spreadsheet::xlsx
