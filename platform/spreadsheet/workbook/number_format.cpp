// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/number_format.h"

#include "common/ascii.h"

namespace phonecheck::spreadsheet {
namespace {

bool IsDateToken(char c) {
    switch (LowerAscii(c)) {
        case 'd':
        case 'm':
        case 'y':
        case 'h':
        case 's':
            return true;
        default:
            return false;
    }
}

// [h], [hh], [mm], [ss]: one time letter repeated.
bool IsElapsedTime(std::string_view inside) {
    if (inside.empty()) {
        return false;
    }
    const char first = LowerAscii(inside.front());
    if (first != 'h' && first != 'm' && first != 's') {
        return false;
    }
    for (const char c : inside) {
        if (LowerAscii(c) != first) {
            return false;
        }
    }
    return true;
}

// True when code holds the keyword "General" (any case) at at.
bool IsGeneralAt(std::string_view code, std::size_t at) {
    constexpr std::string_view kGeneral = "general";
    if (code.size() - at < kGeneral.size()) {
        return false;
    }
    for (std::size_t i = 0; i < kGeneral.size(); ++i) {
        if (LowerAscii(code[at + i]) != kGeneral[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool IsBuiltInDateFormat(std::uint16_t formatIndex) {
    return (formatIndex >= 14 && formatIndex <= 22) || (formatIndex >= 27 && formatIndex <= 36) ||
           (formatIndex >= 45 && formatIndex <= 47) || (formatIndex >= 50 && formatIndex <= 58);
}

bool IsDateFormatCode(std::string_view code) {
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (IsGeneralAt(code, i)) {
            i += 6;  // the keyword shows a number as it is; its letters are no date tokens
            continue;
        }
        switch (c) {
            case '"': {
                const std::size_t close = code.find('"', i + 1);
                if (close == std::string_view::npos) {
                    return false;
                }
                i = close;
                break;
            }
            case '\\':
            case '_':
            case '*':
                ++i;  // the next character is shown (or measured, or repeated) as it is
                break;
            case '[': {
                const std::size_t close = code.find(']', i + 1);
                if (close == std::string_view::npos) {
                    return false;
                }
                if (IsElapsedTime(code.substr(i + 1, close - i - 1))) {
                    return true;
                }
                i = close;
                break;
            }
            default:
                if (IsDateToken(c)) {
                    return true;
                }
        }
    }
    return false;
}

}  // namespace phonecheck::spreadsheet
