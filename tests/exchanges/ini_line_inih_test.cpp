// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The exchanges file's INI rules against Debian's libinih, which read the file before them: every line
// of up to five characters from the ones that matter (white space, separators, comment marks, brackets,
// letters) is classed and cut as inih reads it under a section. Built on Linux only.
#include <gtest/gtest.h>
#include <ini.h>

#include <string>
#include <vector>

#include "exchanges/ini_line.h"

namespace phonecheck {
namespace {

struct KeyGiven {
    std::string name;
    std::string value;
    friend bool operator==(const KeyGiven&, const KeyGiven&) = default;
};

int Collect(void* keys, const char* /*section*/, const char* name, const char* value) {
    static_cast<std::vector<KeyGiven>*>(keys)->push_back(KeyGiven{name, value});
    return 1;
}

TEST(IniLineInihTest, EveryShortLineReadsAsInihReadsIt) {
    const std::string alphabet = " \t=:;#[]a";
    std::vector<std::size_t> digits;
    for (std::size_t length = 1; length <= 5; ++length) {
        digits.assign(length, 0);
        for (;;) {
            std::string line;
            for (const std::size_t digit : digits) {
                line += alphabet[digit];
            }
            std::vector<KeyGiven> keys;
            const int result = ini_parse_string(("[s]\n" + line + "\n").c_str(), &Collect, &keys);
            const IniLineKind kind = KindOfIniLine(line, false);
            SCOPED_TRACE("line '" + line + "'");
            if (kind == IniLineKind::Key) {
                const IniKeyLine split = SplitKeyLine(line);
                EXPECT_EQ(result, 0);
                const std::vector<KeyGiven> expected{
                    KeyGiven{std::string(split.name), std::string(split.value)}};
                EXPECT_EQ(keys, expected);
            } else {
                EXPECT_TRUE(keys.empty());
                const bool refused = kind == IniLineKind::NoSeparator || kind == IniLineKind::UnclosedSection;
                EXPECT_EQ(result != 0, refused);
            }
            std::size_t place = length;
            while (place > 0 && ++digits[place - 1] == alphabet.size()) {
                digits[place - 1] = 0;
                --place;
            }
            if (place == 0) {
                break;
            }
        }
    }
}

}  // namespace
}  // namespace phonecheck
