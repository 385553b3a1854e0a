// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Feeds arbitrary bytes to the judge of an earlier report (ParseEarlierReport, what phonecheck-cli
// --since reads before anything else); the first byte picks the kind of run (odd: the stale listing).
// Any input must give the entries of a report or end in an Error that names the report and says where
// (a report of another format is refused as such); nothing else may escape (no exception of the JSON
// parser). A report that is taken holds entries of at most four digits, each code four hexadecimal
// digits (none for a stale entry), no entry twice, and compared with itself lists every entry and has
// none gone.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "common/errors.h"
#include "fuzz/fuzz_check.h"
#include "report/since_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using phonecheck::fuzz::Check;
    if (size == 0) {
        return 0;
    }
    const bool stale = (data[0] & 1) != 0;
    const std::string text(reinterpret_cast<const char*>(data) + 1, size - 1);
    try {
        const phonecheck::EarlierReport report = phonecheck::ParseEarlierReport("earlier.json", text, stale);
        Check(report.stale == stale, "a report taken is of the run's kind");
        std::set<phonecheck::ReportEntryKey> seen;
        for (const phonecheck::ReportEntryKey& entry : report.entries) {
            Check(entry.number <= 9999, "an entry's number has at most four digits");
            Check(stale ? entry.code == 0 : entry.code <= 0xFFFF,
                  "a code is four hexadecimal digits, none when stale");
            Check(seen.insert(entry).second, "no entry is taken twice");
        }
        const phonecheck::SinceComparison self = phonecheck::CompareWithEarlier(report.entries, report);
        Check(self.listed.size() == report.entries.size(), "every entry is judged");
        Check(self.gone.empty() && self.NewCount() == 0, "a report compared with itself changes nothing");
        for (const bool listed : self.listed) {
            Check(listed, "a report lists every entry of its own");
        }
    } catch (const phonecheck::Error& failure) {
        // "…: it is not JSON" and the like, or a report of another format refused as such.
        const std::string message = failure.what();
        const std::string refusal = "Cannot compare with the report earlier.json: ";
        Check(message.rfind(refusal + "it ", 0) == 0 ||
                  message == refusal + "--since reads a report written with --format json",
              "a refusal names the report and what is wrong");
        Check(failure.Detail().rfind("earlier.json", 0) == 0, "the detail says where in the report");
    }
    return 0;
}
