#include "run/tab_scan.h"

#include "readers/code_table.h"
#include "readers/directory.h"
#include "readers/int_text.h"
#include "readers/text_fields.h"
#include "run/directory_lookup.h"

namespace phonecheck {
namespace {

constexpr std::size_t kMinDataLineLength = 68;
constexpr std::size_t kFieldsPerLine = 16;

std::int32_t FieldColumn(std::size_t field) {
    return static_cast<std::int32_t>(8 + 4 * field);
}

bool IsTested(const std::string& field, Source source) {
    if (source == Source::StateMW) {
        return field != "07";
    }
    return (TextToInt("$" + field) & 0x80) == 0;
}

std::uint16_t NumberOfCode(std::size_t codeIndex) {
    return codeIndex < CodeTable.size() ? CodeTable[codeIndex] : 0;
}

}  // namespace

void ScanTabFile(const TextLines& lines, Source source, ResultSink& results) {
    const auto directoryCount = static_cast<std::size_t>(DirectoryCount > 0 ? DirectoryCount : 0);
    std::size_t dataLineCount = 0;
    for (const std::string& line : lines) {
        if (line.size() < kMinDataLineLength) {
            continue;
        }
        for (std::size_t i = 0; i < kFieldsPerLine; ++i) {
            if (!IsTested(CutField(line, FieldColumn(i), 2), source)) {
                continue;
            }
            const std::uint16_t number = NumberOfCode(kFieldsPerLine * dataLineCount + i);
            if (number == 0) {
                continue;
            }
            if (!InDirectory(number, 1, directoryCount)) {
                results.AppendResult(IntToText(number));
            }
        }
        ++dataLineCount;
    }
}

}  // namespace phonecheck
