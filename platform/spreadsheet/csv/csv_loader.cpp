#include "platform/spreadsheet/csv/csv_loader.h"

#include <algorithm>
#include <array>
#include <string>

namespace phonecheck::spreadsheet {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string_view WithoutByteOrderMark(std::string_view bytes) {
    return bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark ? bytes.substr(kByteOrderMark.size())
                                                                    : bytes;
}

// The length of the well-formed UTF-8 sequence at the start of text (RFC 3629: no overlong forms, no
// surrogates, nothing above U+10FFFF), or 0 when there is none.
std::size_t Utf8SequenceLength(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

// The separator the first line uses most, outside quoted fields; the comma when it uses none. As when
// the fields are read, a quote opens a quoted field only where a field starts (a quote inside a name,
// O"Brien, is a character like any other), and a doubled quote inside one stands for a quote.
char DetectSeparator(std::string_view text) {
    constexpr std::array<char, 3> kSeparators = {',', ';', '\t'};
    const auto isSeparator = [&](char c) {
        return std::find(kSeparators.begin(), kSeparators.end(), c) != kSeparators.end();
    };
    std::array<std::size_t, 3> counts{};
    bool quoted = false;
    for (std::size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (quoted) {
            if (c == '"' && at + 1 < text.size() && text[at + 1] == '"') {
                ++at;
            } else if (c == '"') {
                quoted = false;
            }
        } else if (c == '"' && (at == 0 || isSeparator(text[at - 1]))) {
            quoted = true;
        } else if (c == '\r' || c == '\n') {
            break;
        } else {
            for (std::size_t i = 0; i < kSeparators.size(); ++i) {
                counts[i] += c == kSeparators[i] ? 1 : 0;
            }
        }
    }
    std::size_t best = 0;
    for (std::size_t i = 1; i < kSeparators.size(); ++i) {
        if (counts[i] > counts[best]) {
            best = i;
        }
    }
    return kSeparators[best];
}

// Collects the fields into the worksheet, keeping the sheet within its bounds.
class FieldCollector {
  public:
    FieldCollector(Worksheet& sheet, TextStore& texts) : m_sheet(sheet), m_texts(texts) {}

    void EndField(std::string& field) {
        if (m_column == kCsvMaxColumns) {
            throw WorkbookLoadError("The text file has more than " + std::to_string(kCsvMaxColumns) +
                                    " fields in a line");
        }
        ++m_column;
        if (field.empty()) {
            return;
        }
        if (m_row > kCsvMaxRows) {
            throw WorkbookLoadError("The text file has more than " + std::to_string(kCsvMaxRows) + " lines");
        }
        if (m_sheet.cells.size() == kCsvMaxCells) {
            throw WorkbookLoadError("The text file has more than " + std::to_string(kCsvMaxCells) +
                                    " fields");
        }
        const auto row = static_cast<std::uint32_t>(m_row);
        Cell cell;
        cell.row = row;
        cell.column = m_column;
        cell.value.kind = CellKind::Text;
        cell.value.text = m_texts.Add(field);
        field.clear();
        m_sheet.lastRow = row;
        m_sheet.lastColumn = std::max(m_sheet.lastColumn, m_column);
        m_sheet.cells.push_back(cell);
    }
    void EndLine() {
        ++m_row;
        m_column = 0;
    }

  private:
    Worksheet& m_sheet;
    TextStore& m_texts;
    std::uint64_t m_row = 1;
    std::uint32_t m_column = 0;
};

}  // namespace

bool LooksLikeText(std::string_view bytes) {
    std::string_view text = WithoutByteOrderMark(bytes);
    while (!text.empty()) {
        if (text.front() == '\0') {
            return false;
        }
        const std::size_t length = Utf8SequenceLength(text);
        if (length == 0) {
            return false;
        }
        text.remove_prefix(length);
    }
    return true;
}

Workbook LoadCsvBytes(std::string_view bytes) {
    if (!LooksLikeText(bytes)) {
        throw WorkbookLoadError("The file is not a workbook and not UTF-8 text");
    }
    const std::string_view text = WithoutByteOrderMark(bytes);
    const char separator = DetectSeparator(text);

    Workbook workbook;
    Worksheet& sheet = workbook.worksheets.emplace_back();
    sheet.name = "Sheet1";
    FieldCollector builder(sheet, workbook.texts);
    std::string field;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"' && field.empty() &&
            (i == 0 || text[i - 1] == separator || text[i - 1] == '\n' || text[i - 1] == '\r')) {
            // A quoted field: up to the quote that is not doubled.
            std::size_t j = i + 1;
            for (;;) {
                const std::size_t quote = text.find('"', j);
                if (quote == std::string_view::npos) {
                    throw WorkbookLoadError("The text file has a quoted field that never ends");
                }
                field.append(text.substr(j, quote - j));
                if (quote + 1 < text.size() && text[quote + 1] == '"') {
                    field += '"';
                    j = quote + 2;
                    continue;
                }
                i = quote + 1;
                break;
            }
            continue;
        }
        if (c == separator) {
            builder.EndField(field);
        } else if (c == '\r' || c == '\n') {
            builder.EndField(field);
            builder.EndLine();
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            field += c;
        }
        ++i;
    }
    // The last line needs no line end.
    if (!text.empty() && text.back() != '\n' && text.back() != '\r') {
        builder.EndField(field);
    }
    return workbook;
}

}  // namespace phonecheck::spreadsheet
