// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The XML reader's scanner: the start of a part, the buffer and its refills, lines, failures, the
// characters markup may hold and the space between (see xml_reader_state.h).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/spreadsheet/workbook/load_errors.h"
#include "platform/spreadsheet/xml/xml_chars.h"
#include "platform/spreadsheet/xml/xml_reader_state.h"

namespace phonecheck::spreadsheet::xml {
namespace {

using xml::Is;

using xml::StartsWith;

// Sixteen bytes hold the longest result, such as 0xFFFFFFFF with its NUL (11 bytes).
std::string Hex(std::uint32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "0x%X", value);
    return digits;
}

}  // namespace

void XmlReader::State::Begin() {
    const XmlEncoding encoding = input.Start();
    // Tested before the encoding, so that an empty part is reported as empty and not as
    // unparsable.
    if (input.BytesRead() == 0) {
        ThrowDamaged(source.Name() + " is empty");
    }
    if (encoding == XmlEncoding::Unreadable) {
        ThrowDamaged(source.Name() + " is not well-formed XML (it cannot be parsed)");
    }
    capacity = kXmlBufferBytes;
    buffer = std::make_unique<char[]>(capacity + 1);
    end = buffer.get();
    *end = '\0';
    // With pos, lineMark and end at one place, the first Refill keeps no bytes and its three
    // distances are all 0.
    pos = lineMark = end;
    Refill(pos);
    phase = Phase::Prolog;
    // The buffer is full, or holds the whole part: a declaration at its start is there.
    if (StartsWith(pos, end, "<?xml") && end - pos > 5 && Is(pos[5], xml::kSpace)) {
        // NeedMore leaves the declaration to be scanned again from pos, so everything from pos on
        // is kept.
        while (ScanDeclaration() == Scan::NeedMore) {
            if (!Refill(pos)) {
                Fail(end, cutWhy);
            }
        }
    }
}

// Keeps the bytes from keep on and reads more behind them; true when bytes were added. Only pos,
// lineMark and end are carried over to the new place: a caller must derive its other pointers and
// views again. keep must not lie past pos.
bool XmlReader::State::Refill(const char* keep) {
    if (inputEnded) {
        return false;
    }
    // Both counts need the old bytes, and in this order: LineAt only goes forward, so counting to
    // keep first would give earlier start tags the line of keep. Afterwards lineMark is at keep or
    // later, and counted cannot wrap below 0.
    CountOpenLines();
    LineAt(keep);
    char* base = buffer.get();
    const auto kept = static_cast<std::size_t>(end - keep);
    const auto scanned = static_cast<std::size_t>(pos - keep);
    const auto counted = static_cast<std::size_t>(lineMark - keep);
    // Doubles only when more than half must stay: 200 KiB kept of 256 KiB gives 512 KiB, while 100
    // KiB is just moved to the front. A full buffer therefore reaches the next branch only at
    // kMaxMarkupBytes.
    if (kept > capacity / 2 && capacity < kMaxMarkupBytes) {
        const std::size_t grown = std::min(capacity * 2, kMaxMarkupBytes);
        auto larger = std::make_unique<char[]>(grown + 1);
        std::memcpy(larger.get(), keep, kept);
        buffer = std::move(larger);
        capacity = grown;
        base = buffer.get();
    } else if (kept == capacity) {
        ThrowTooLarge(source.Name() + " holds markup of more than " + MebibyteText(kMaxMarkupBytes) +
                      " in one piece");
    } else if (keep != base) {
        std::memmove(base, keep, kept);
    }
    pos = base + scanned;
    lineMark = base + counted;
    end = base + kept;
    char* const full = base + capacity;
    bool gotAny = false;
    // A UTF-8 character takes up to 4 bytes, so reading stops once fewer are free.
    while (full - end >= 4) {
        const std::size_t count = input.Read(end, static_cast<std::size_t>(full - end));
        if (count == 0) {
            inputEnded = true;
            break;
        }
        end += count;
        gotAny = true;
    }
    *end = '\0';
    // Reported at once, ahead of any fault in the bytes still to be scanned.
    if (inputEnded && !input.Failure().empty()) {
        Fail(end, input.Failure());
    }
    return gotAny;
}

// Counts on from lineMark, so no byte is counted twice; a place before lineMark gets the count
// already reached.
std::uint64_t XmlReader::State::LineAt(const char* at) {
    if (at > lineMark) {
        for (const char* lf = lineMark;
             (lf = static_cast<const char*>(std::memchr(lf, '\n', static_cast<std::size_t>(at - lf)))) !=
             nullptr;
             ++lf) {
            ++lines;
        }
        // A carriage return alone ends a line too.
        for (const char* cr = lineMark;
             (cr = static_cast<const char*>(std::memchr(cr, '\r', at - cr))) != nullptr; ++cr) {
            if (cr + 1 < end && cr[1] != '\n') {
                ++lines;
            }
        }
        lineMark = at;
    }
    return lines;
}

// Open elements lie in document order, which suits LineAt's forward count.
void XmlReader::State::CountOpenLines() {
    for (; pendingLines < open.size(); ++pendingLines) {
        open[pendingLines].line = LineAt(open[pendingLines].startTag);
    }
}

void XmlReader::State::Fail(const char* at, const std::string& why) {
    ThrowDamaged(source.Name() + " is not well-formed XML (line " + std::to_string(LineAt(at)) + ": " + why +
                 ")");
}

void XmlReader::State::FailUtf8(const char* at) {
    // Shows up to four bytes even where the buffer cuts them off. Refill moves them, so at travels
    // in pos.
    if (end - at < 4 && !inputEnded) {
        pos = at;
        Refill(at);
        at = pos;
    }
    std::string why = "Input is not proper UTF-8, indicate encoding !\nBytes:";
    for (const char* b = at; b < end && b < at + 4; ++b) {
        why += " " + Hex(static_cast<unsigned char>(*b));
    }
    Fail(at, why);
}

void XmlReader::State::FailChar(const char* at, char32_t code) {
    Fail(at, "Char " + Hex(code) + " out of allowed range");
}

// Characters of a comment, processing instruction or declaration, from to to: each one XML allows.
void XmlReader::State::CheckChars(const char* from, const char* to) {
    for (const char* p = from; p < to;) {
        const auto c = static_cast<unsigned char>(*p);
        if (c < 0x80) {
            if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') {
                FailChar(p, c);
            }
            ++p;
            continue;
        }
        // Reads no further than to, which must therefore not split a character.
        const xml::Utf8Char ch = xml::ReadUtf8(p, to);
        if (ch.result == xml::Utf8Result::NotXml) {
            FailChar(p, ch.code);
        }
        if (ch.result != xml::Utf8Result::Valid) {
            FailUtf8(p);
        }
        p += ch.length;
    }
}

void XmlReader::State::SkipSpace() {
    for (;;) {
        while (pos < end && Is(*pos, xml::kSpace)) {
            ++pos;
        }
        // Nothing before pos is kept, so a long run of space never makes the buffer grow.
        if (pos < end || !Refill(pos)) {
            return;
        }
    }
}

}  // namespace phonecheck::spreadsheet::xml
