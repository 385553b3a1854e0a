// Feeds arbitrary bytes to the delimited-text loader: any input must give a Workbook that keeps the rules
// of workbook_rules.h, or a WorkbookLoadError. A workbook that loads must also come from text
// (LooksLikeText) and be one worksheet of text cells only: the loader never guesses a number.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_check.h"
#include "fuzz/workbook_rules.h"
#include "platform/spreadsheet/csv/csv_loader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace spreadsheet = phonecheck::spreadsheet;
    using phonecheck::fuzz::Check;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        const spreadsheet::Workbook workbook = spreadsheet::LoadCsvBytes(bytes);
        phonecheck::fuzz::CheckWorkbookRules(workbook);
        Check(spreadsheet::LooksLikeText(bytes), "only text loads");
        Check(workbook.worksheets.size() == 1, "one worksheet");
        for (const spreadsheet::Cell& cell : workbook.worksheets.front().cells) {
            Check(cell.value.kind == spreadsheet::CellKind::Text, "every field is a text cell");
        }
    } catch (const spreadsheet::WorkbookLoadError&) {
    }
    return 0;
}
