// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/code_page.h"

#include <iconv.h>

#include <cerrno>
#include <string>

namespace phonecheck::spreadsheet::xls {
namespace {

constexpr std::uint16_t kWindowsLatin1 = 1252;
constexpr const char* kReplacement = "\xEF\xBF\xBD";  // U+FFFD in UTF-8

const iconv_t kNoIconv = reinterpret_cast<iconv_t>(-1);

// The iconv name of a CODEPAGE value; the numeric Windows and DOS code pages are "CP<n>".
std::string IconvNameOf(std::uint16_t codePage) {
    switch (codePage) {
        case 367:     // US-ASCII; Windows-1252 is a superset
        case 0x8001:  // Windows-1252 as Excel 2 and 3 named it
            return "CP1252";
        case 10000:
        case 0x8000:
            return "MACINTOSH";
        case 10001:
            return "SHIFT_JIS";
        case 10007:
            return "MAC-CYRILLIC";
        case 1361:
            return "JOHAB";
        case 65001:
            return "UTF-8";
        default:
            return "CP" + std::to_string(codePage);
    }
}

}  // namespace

CodePageConverter::CodePageConverter(std::uint16_t codePage) : m_codePage(codePage), m_iconv(kNoIconv) {}

void CodePageConverter::Open() const {
    m_opened = true;
    iconv_t handle = ::iconv_open("UTF-8", IconvNameOf(m_codePage).c_str());
    if (handle == kNoIconv) {
        handle = ::iconv_open("UTF-8", IconvNameOf(kWindowsLatin1).c_str());
    }
    m_iconv = handle;
}

CodePageConverter::~CodePageConverter() {
    if (m_iconv != kNoIconv) {
        ::iconv_close(static_cast<iconv_t>(m_iconv));
    }
}

std::string CodePageConverter::ToUtf8(std::string_view bytes) const {
    if (!m_opened) {
        Open();
    }
    std::string out;
    if (m_iconv == kNoIconv) {
        // No converter at all on this system: keep ASCII, mark the rest.
        for (const char c : bytes) {
            if (static_cast<unsigned char>(c) < 0x80) {
                out += c;
            } else {
                out += kReplacement;
            }
        }
        return out;
    }
    const iconv_t handle = static_cast<iconv_t>(m_iconv);
    ::iconv(handle, nullptr, nullptr, nullptr, nullptr);
    // No code page needs more than four UTF-8 bytes for one input byte (plus a replacement per byte).
    std::string buffer(bytes.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    while (inLeft > 0) {
        char* outStart = buffer.data();
        char* outPos = outStart;
        std::size_t outLeft = buffer.size();
        const std::size_t done = ::iconv(handle, &in, &inLeft, &outPos, &outLeft);
        out.append(outStart, static_cast<std::size_t>(outPos - outStart));
        if (done != static_cast<std::size_t>(-1)) {
            break;
        }
        if (errno == E2BIG) {
            continue;
        }
        // EILSEQ or EINVAL: a byte (or the tail of a multibyte character) with no character.
        out += kReplacement;
        ++in;
        --inLeft;
        ::iconv(handle, nullptr, nullptr, nullptr, nullptr);
    }
    return out;
}

}  // namespace phonecheck::spreadsheet::xls
