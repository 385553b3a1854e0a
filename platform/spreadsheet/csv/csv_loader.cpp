// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/csv/csv_loader.h"

#include <algorithm>
#include <string>

#include "platform/spreadsheet/csv/chunk_source.h"
#include "platform/spreadsheet/csv/separator_scan.h"
#include "platform/spreadsheet/csv/text_decoding.h"
#include "platform/spreadsheet/workbook/cell_reference.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/workbook/sheet_builder.h"

namespace phonecheck::spreadsheet {
namespace {

using csv::ChunkSource;
using csv::TextDecoder;
using csv::TextEncoding;

// Reads the fields of decoded text, piece by piece, into the cells of a worksheet: each field's text goes
// straight into the workbook's text store, so a field is never copied and is stopped as soon as the text
// passes the store's limit.
class FieldReader {
  public:
    FieldReader(char separator, SheetBuilder& cells, TextStore& texts)
        : m_separator(separator),
          m_cells(cells),
          m_texts(texts),
          m_text(texts.Building()),
          m_fieldBegin(m_text.size()) {}

    void Feed(std::string_view text) {
        std::size_t at = 0;
        while (at < text.size()) {
            switch (m_state) {
                case State::AfterCr:
                    // CR LF is one line end.
                    m_state = State::FieldStart;
                    if (text[at] == '\n') {
                        ++at;
                    }
                    break;
                case State::FieldStart:
                    m_atLineStart = false;
                    if (text[at] == '"') {
                        m_state = State::Quoted;
                        ++at;
                    } else {
                        m_state = State::Unquoted;
                    }
                    break;
                case State::Unquoted: {
                    const std::size_t end = FieldEnd(text, at);
                    Append(text.substr(at, end - at));
                    at = end;
                    if (at < text.size()) {
                        EndField(text[at]);
                        ++at;
                    }
                    break;
                }
                case State::Quoted: {
                    const std::size_t quote = std::min(text.find('"', at), text.size());
                    Append(text.substr(at, quote - at));
                    at = quote;
                    if (at < text.size()) {
                        m_state = State::QuoteInQuoted;
                        ++at;
                    }
                    break;
                }
                case State::QuoteInQuoted:
                    // A doubled quote stands for one; any other character follows the field's closing quote,
                    // and the rest of the field is read as written.
                    if (text[at] == '"') {
                        Append("\"");
                        m_state = State::Quoted;
                        ++at;
                    } else {
                        m_state = State::Unquoted;
                    }
                    break;
            }
        }
    }

    // Ends the text: the last line needs no line end.
    void Finish() {
        if (m_state == State::Quoted) {
            throw WorkbookLoadError("The text file has a quoted field that never ends");
        }
        if (!m_atLineStart) {
            EndField();
        }
    }

  private:
    static constexpr std::size_t kGrowWhole = 16 * 1024 * 1024;

    enum class State : std::uint8_t {
        FieldStart,     // where a field starts: a quote here opens a quoted field
        Unquoted,       // inside a field, where quotes are ordinary characters
        Quoted,         // inside a quoted field
        QuoteInQuoted,  // right after a quote inside a quoted field
        AfterCr,        // right after a CR that ended a line
    };

    // Where the run of ordinary characters from at ends: at a separator, a line end or the end of text.
    std::size_t FieldEnd(std::string_view text, std::size_t at) const {
        while (at < text.size() && text[at] != m_separator && text[at] != '\n' && text[at] != '\r') {
            ++at;
        }
        return at;
    }

    void Append(std::string_view run) {
        if (run.size() > m_texts.MaxBytes() - m_text.size()) {
            ThrowWorkbookTextTooLarge(m_texts.MaxBytes());
        }
        if (run.size() > m_text.capacity() - m_text.size() && m_text.size() + run.size() > kGrowWhole) {
            // Past a few MiB, the store takes room for all the text it may hold at once: room not filled
            // is never touched, and the bytes are copied once instead of at every doubling, where old and
            // new buffer together would hold nearly twice the text.
            m_texts.Reserve(0, m_texts.MaxBytes() - m_text.size());
        }
        m_text.append(run);
    }

    // Ends the field at an unquoted separator or line end.
    void EndField(char at) {
        EndField();
        if (at == m_separator) {
            m_state = State::FieldStart;
            return;
        }
        ++m_row;
        m_column = 0;
        m_state = at == '\r' ? State::AfterCr : State::FieldStart;
        m_atLineStart = true;
    }

    void EndField() {
        if (m_column == kMaxColumns) {
            throw WorkbookLoadError("The text file has more than " + std::to_string(kMaxColumns) +
                                    " fields in a line");
        }
        ++m_column;
        if (m_text.size() == m_fieldBegin) {
            return;  // an empty field holds no cell
        }
        if (m_row > kMaxRows) {
            throw WorkbookLoadError("The text file has more than " + std::to_string(kMaxRows) + " lines");
        }
        // The workbook's cell limit, named as the text file's fields.
        if (!m_cells.Budget().CellsFit(1)) {
            throw WorkbookLoadError("The text file has more than " + std::to_string(kMaxWorkbookCells) +
                                    " fields");
        }
        const CellValue value = CellValue::Text(m_texts.Finish());
        m_fieldBegin = m_text.size();
        m_cells.Put(static_cast<std::uint32_t>(m_row), m_column, value);
    }

    char m_separator;
    SheetBuilder& m_cells;
    TextStore& m_texts;
    TextBytes& m_text;         // the text store's bytes, the field being read at their end
    std::size_t m_fieldBegin;  // where the field being read starts in m_text
    State m_state = State::FieldStart;
    bool m_atLineStart = true;  // nothing of the line has been read yet
    std::uint64_t m_row = 1;
    std::uint32_t m_column = 0;
};

// The text from offset on, read in the given encoding: first its first line for the separator, then all
// of it for the fields.
Workbook LoadText(ChunkSource& source, TextEncoding encoding, std::uint64_t offset,
                  std::uint64_t maxTextBytes) {
    csv::SeparatorScan scan;
    {
        TextDecoder decoder(source, encoding, offset);
        for (std::string_view piece = decoder.Next(); !piece.empty() && !scan.Feed(piece);
             piece = decoder.Next()) {
        }
    }
    Workbook workbook{{}, TextStore(maxTextBytes)};
    WorkbookBudget budget;
    SheetBuilder cells("Sheet1", budget);
    FieldReader reader(scan.Separator(), cells, workbook.texts);
    TextDecoder decoder(source, encoding, offset);
    for (std::string_view piece = decoder.Next(); !piece.empty(); piece = decoder.Next()) {
        reader.Feed(piece);
    }
    reader.Finish();
    workbook.worksheets.push_back(cells.Finish());
    return workbook;
}

Workbook LoadCsv(ChunkSource& source, std::uint64_t maxTextBytes) {
    std::string start(kUnmarkedUtf16SampleBytes, '\0');
    std::size_t got = 0;
    while (got < start.size()) {
        const std::size_t more = source.ReadAt(got, start.data() + got, start.size() - got);
        if (more == 0) {
            break;
        }
        got += more;
    }
    start.resize(got);
    if (LooksLikeUnmarkedUtf16(start)) {
        throw WorkbookLoadError(kUnmarkedUtf16);
    }
    const csv::ByteOrderMark mark = csv::ReadByteOrderMark(start);
    if (mark.encoding != TextEncoding::Utf8) {
        return LoadText(source, mark.encoding, mark.length, maxTextBytes);
    }
    // Text that turns out not to be UTF-8 is read again from its start, as Windows-1252.
    try {
        return LoadText(source, TextEncoding::Utf8, mark.length, maxTextBytes);
    } catch (const csv::NotUtf8&) {
    }
    return LoadText(source, TextEncoding::Windows1252, mark.length, maxTextBytes);
}

}  // namespace

bool LooksLikeUnmarkedUtf16(std::string_view start) {
    if (csv::ReadByteOrderMark(start).length != 0) {
        return false;
    }
    const std::size_t pairs = std::min(start.size(), kUnmarkedUtf16SampleBytes) / 2;
    // The NUL byte of a pair is its second in little endian, its first in big endian.
    for (const std::size_t nulAt : {std::size_t{1}, std::size_t{0}}) {
        std::size_t asciiPairs = 0;
        std::size_t inFirstLine = 0;
        bool firstLine = true;
        for (std::size_t pair = 0; pair < pairs; ++pair) {
            const auto character = static_cast<unsigned char>(start[2 * pair + 1 - nulAt]);
            if (start[2 * pair + nulAt] != '\0' || character == 0 || character >= 0x80) {
                continue;
            }
            ++asciiPairs;
            if (character == '\n' || character == '\r') {
                firstLine = false;
            } else if (firstLine) {
                ++inFirstLine;
            }
        }
        if (inFirstLine >= 2 && 2 * asciiPairs > pairs) {
            return true;
        }
    }
    return false;
}

bool LooksLikeText(std::string_view start) {
    const csv::ByteOrderMark mark = csv::ReadByteOrderMark(start);
    if (mark.encoding == TextEncoding::Utf16Le || mark.encoding == TextEncoding::Utf16Be) {
        for (std::size_t at = mark.length; at + 2 <= start.size(); at += 2) {
            if (start[at] == '\0' && start[at + 1] == '\0') {
                return false;
            }
        }
        return true;
    }
    return start.find('\0') == std::string_view::npos;
}

Workbook LoadCsvBytes(std::string_view bytes, std::uint64_t maxTextBytes) {
    csv::MemoryChunks source(bytes);
    return LoadCsv(source, maxTextBytes);
}

Workbook LoadCsvOfFile(int descriptor, std::uint64_t maxFileBytes) {
    csv::FileChunks source(descriptor, maxFileBytes);
    return LoadCsv(source, TextStore::kMaxTextBytes);
}

}  // namespace phonecheck::spreadsheet
