// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// write_history FILE EXCHANGES WEEKS: a history of checks as ten years of weekly checks of several
// exchanges leave it (10 exchanges, 520 weeks: 5,200 checks), for history_cost.sh to time --since last and
// --history against. Exchange k is "Exchange k"; each check lists 40 numbers, of which a few come and go
// from week to week, so that the series are as varied as real ones.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "history/history_file.h"
#include "history/record_check.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("usage: write_history FILE EXCHANGES WEEKS\n", stderr);
        return 2;
    }
    const int exchanges = std::atoi(argv[2]);
    const int weeks = std::atoi(argv[3]);
    const phonecheck::HistoryFile history = phonecheck::HistoryFile::Open(argv[1]);
    constexpr std::int64_t kWeek = 7 * 24 * 3600;
    const std::int64_t start = 1481349600;  // 2016-12-10 06:00 UTC
    for (int week = 0; week < weeks; ++week) {
        for (int exchange = 0; exchange < exchanges; ++exchange) {
            phonecheck::CheckToRecord check;
            check.checkedAt = start + week * kWeek + exchange * 60;
            check.exchange = "Exchange " + std::to_string(exchange);
            check.source = "state";
            check.programVersion = "write_history";
            for (int entry = 0; entry < 40; ++entry) {
                // Numbers 100..139 shifted by a few every week: some stay for years, some come and go.
                const int number = 100 + entry + ((week / (entry % 7 + 1)) % 3);
                check.entries.push_back(phonecheck::RecordedEntry{static_cast<std::uint16_t>(number),
                                                                  static_cast<std::uint32_t>(0x2200 + entry), 3,
                                                                  1, "00"});
            }
            phonecheck::RecordCheck(history, check);
        }
    }
    return 0;
}
