#include "readers/cos_file.h"

#include "readers/code_table.h"
#include "readers/int_text.h"
#include "readers/text_fields.h"

namespace phonecheck {

CodeTableEntries CodeTable{};

void FillCodeTable(const TextLines& lines) {
    CodeTable.fill(0);
    for (const std::string& line : lines) {
        const std::string numberField = CutField(line, 1, 4);
        if (HexDigitsOnly(numberField).size() != 4) {
            continue;
        }
        const std::int64_t code = TextToInt("$" + CutField(line, 6, 4));
        const std::int64_t k = code - kFirstCode;
        if (k > kLastCode - kFirstCode) {
            return;
        }
        if (k < 0) {
            continue;
        }
        CodeTable[static_cast<std::size_t>(k)] = static_cast<std::uint16_t>(TextToInt(numberField));
    }
}

void LoadCosFile(const std::string& fileName) {
    FillCodeTable(ReadTextLines(fileName));
}

}  // namespace phonecheck
