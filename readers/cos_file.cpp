#include "readers/cos_file.h"

#include "common/errors.h"
#include "readers/code_table.h"
#include "readers/int_text.h"
#include "readers/text_fields.h"

namespace phonecheck {

namespace {

// TextToInt of text; a failure's detail names the line (counted from 1) and the field:
// "the <what> '<field>' (columns <columns>) is not a <kind> number". The detail is made only on failure.
std::int32_t ConvertField(const std::string& text, std::size_t lineIndex, const char* what,
                          const std::string& field, const char* columns, const char* kind) {
    try {
        return TextToInt(text);
    } catch (ConvertError& failure) {
        failure.SetDetail("line " + std::to_string(lineIndex + 1) + ": the " + what + " '" + field +
                          "' (columns " + columns + ") is not a " + kind + " number");
        throw;
    }
}

}  // namespace

void FillCodeTable(const TextLines& lines) {
    CodeTable.fill(0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const std::string numberField = CutField(line, 1, 4);
        if (!FourHexDigits(numberField)) {
            continue;
        }
        const std::string codeField = CutField(line, 6, 4);
        const std::int64_t code = ConvertField("$" + codeField, i, "code", codeField, "6-9", "hexadecimal");
        const std::int64_t k = code - kFirstCode;
        if (k > kLastCode - kFirstCode) {
            return;
        }
        if (k < 0) {
            continue;
        }
        CodeTable[static_cast<std::size_t>(k)] =
            static_cast<std::uint16_t>(ConvertField(numberField, i, "number", numberField, "1-4", "decimal"));
    }
}

void LoadCosFile(const std::string& fileName) {
    const TextLines lines = ReadTextLines(fileName);
    try {
        FillCodeTable(lines);
    } catch (ConvertError& failure) {
        failure.AddWhere("Cos.dat file " + fileName);
        throw;
    }
}

}  // namespace phonecheck
