// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to the XML reader, handed over in pieces whose size the first byte picks: any
// input must give nodes that nest (a start's depth one past its parent's, each end at its start's depth
// and with its name, text one deeper than its element, nothing open at the end) and whose text and
// attribute values are well-formed UTF-8 (text also free of control characters), or a
// WorkbookLoadError with a message. The fuzz build reads with a buffer of a few dozen bytes
// (PHONECHECK_XML_BUFFER_BYTES), so that refills fall inside every kind of token.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_reader.h"

namespace {

using phonecheck::fuzz::Check;
using namespace phonecheck::spreadsheet;
using namespace phonecheck::spreadsheet::xml;

class PieceSource final : public ByteSource {
  public:
    PieceSource(std::string_view bytes, std::size_t pieceSize) : m_bytes(bytes), m_pieceSize(pieceSize) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count = std::min({size, m_pieceSize, m_bytes.size()});
        std::copy_n(m_bytes.data(), count, buffer);
        m_bytes.remove_prefix(count);
        return count;
    }
    const std::string& Name() const override { return m_name; }

  private:
    std::string_view m_bytes;
    std::size_t m_pieceSize;
    std::string m_name = "fuzz.xml";
};

bool IsUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = lead < 0x80                    ? 1
                                   : lead >= 0xC2 && lead <= 0xDF ? 2
                                   : lead >= 0xE0 && lead <= 0xEF ? 3
                                   : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                                  : 0;
        if (length == 0 || text.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    PieceSource source(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1),
                       std::size_t{1} + data[0] % 17);
    std::vector<std::string> open;
    try {
        XmlReader reader(source);
        while (reader.Next()) {
            switch (reader.Node()) {
                case XmlNode::StartElement:
                    Check(reader.Depth() == static_cast<int>(open.size()),
                          "a start one deeper than its parent");
                    Check(!reader.LocalName().empty(), "an element has a name");
                    open.emplace_back(reader.LocalName());
                    reader.ForEachAttribute(
                        [&](std::string_view local, std::string_view nsUri, std::string_view value) {
                            Check(!local.empty() && IsUtf8(value), "attribute values are UTF-8");
                            Check(reader.Attribute(local, nsUri) == std::string(value),
                                  "each attribute found by its name");
                        });
                    break;
                case XmlNode::EndElement:
                    Check(!open.empty(), "an end has its start");
                    Check(reader.Depth() == static_cast<int>(open.size()) - 1, "an end at its start's depth");
                    Check(reader.LocalName() == open.back(), "an end has its start's name");
                    open.pop_back();
                    break;
                case XmlNode::Text:
                    Check(!open.empty(), "text lies inside the root element");
                    Check(reader.Depth() == static_cast<int>(open.size()),
                          "text one deeper than its element");
                    Check(!reader.Text().empty() && IsUtf8(reader.Text()), "text is UTF-8");
                    Check(std::none_of(reader.Text().begin(), reader.Text().end(),
                                       [](char c) {
                                           return c >= 0 && c < 0x20 && c != '\t' && c != '\n' && c != '\r';
                                       }),
                          "text holds no control characters");
                    break;
            }
        }
        Check(open.empty(), "nothing open at the end");
    } catch (const WorkbookLoadError& e) {
        Check(std::string_view(e.what()).starts_with("The workbook is "), "a failure says what is wrong");
    }
    return 0;
}
