// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/report.h"

#include <algorithm>
#include <ctime>
#include <nlohmann/json.hpp>
#include <optional>

#include "common/platform.h"
#include "readers/code_table.h"
#include "readers/int_text.h"
#include "run/result_list.h"

namespace phonecheck {
namespace {

// One CSV field: quoted when it holds a comma, a quote or a line break, its quotes doubled.
std::string CsvField(const std::string& text) {
    if (text.find_first_of(",\"\r\n") == std::string::npos) {
        return text;
    }
    std::string quoted = "\"";
    // Each character is copied first and a quote is then followed by a second one: a"b becomes
    // "a""b" with the outer quotes.
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::size_t EntryCount(const RunReport& report) {
    return report.stale ? report.staleEntries.size() : report.phones.size();
}

// How the reports mark an entry compared with an earlier report.
const char* SinceText(bool listed) {
    return listed ? "listed" : "new";
}

// Since when phone has been listed, when the history told.
std::optional<std::int64_t> FirstSeenOf(const RunReport& report, const IllegalPhone& phone) {
    // The key holds number and code, so a number listed under two codes has a time of its own for
    // each.
    const auto found = report.firstSeen.find(ReportEntryKey{phone.number, phone.code});
    return found == report.firstSeen.end() ? std::nullopt : std::optional<std::int64_t>(found->second);
}

// A time broken down in local time or UTC; nothing when it cannot be.
std::optional<std::tm> BrokenDown(std::int64_t secondsSince1970, bool local) {
    return CalendarTimeOf(secondsSince1970, local);
}

// value in two digits, after separator.
void AppendTwoDigits(std::string& text, char separator, int value) {
    text += separator;
    text += static_cast<char>('0' + value / 10 % 10);
    text += static_cast<char>('0' + value % 10);
}

// "2026-12-10" + between + "06:00", and ":SS" with seconds, as strftime's "%Y-%m-%d %H:%M" does (the
// year as many digits as it has); written by hand, for a listing of every recorded check gives thousands.
std::string TimeText(const std::tm& broken, char between, bool seconds) {
    // tm_year counts from 1900 and tm_mon from 0, so 126 and 11 give "2026-12". Widening to long
    // long before adding 1900 keeps a very large year from overflowing int.
    std::string text = std::to_string(static_cast<long long>(broken.tm_year) + 1900);
    AppendTwoDigits(text, '-', broken.tm_mon + 1);
    AppendTwoDigits(text, '-', broken.tm_mday);
    AppendTwoDigits(text, between, broken.tm_hour);
    AppendTwoDigits(text, ':', broken.tm_min);
    if (seconds) {
        AppendTwoDigits(text, ':', broken.tm_sec);
    }
    return text;
}

}  // namespace

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    // The comma goes before every field but the first, and an empty field still gets its place:
    // "a", "" and "b" give a,,b and the line end.
    for (std::size_t i = 0; i < fields.size(); ++i) {
        row += (i == 0 ? "" : ",") + CsvField(fields[i]);
    }
    return row + "\r\n";
}

// The history keeps this text as a check's source too, so changing it would alter new records as
// well as reports.
std::string SourceName(Source source) {
    return source == Source::T5401 ? "t5401" : "state";
}

std::string PhoneFacts(const IllegalPhone& phone) {
    return IntToText(phone.number) + ": code " + CodeText(phone.code) + ", Tab file line " +
           std::to_string(phone.line) + ", field " + std::to_string(phone.field) + ", status \"" +
           phone.status + "\"";
}

void SortReport(RunReport& report) {
    // One generic comparison serves both lists, since it reads only number. It is the comparison
    // ListedCheck::SortLines uses, and both sorts are stable, so the window and the command line
    // order equal numbers under different codes alike.
    const auto byText = [](const auto& a, const auto& b) {
        return ResultLineBefore(IntToText(a.number), IntToText(b.number));
    };
    std::stable_sort(report.phones.begin(), report.phones.end(), byText);
    std::stable_sort(report.staleEntries.begin(), report.staleEntries.end(), byText);
}

// Does not look at stale: it writes the phones and then the stale entries. A run must therefore
// fill only the list of its own kind, or both would appear.
std::string TextReport(const RunReport& report, const std::string& lineEnd) {
    std::string text;
    const auto add = [&](std::uint16_t number) { text += IntToText(number) + lineEnd; };
    for (const IllegalPhone& phone : report.phones) {
        add(phone.number);
    }
    for (const StaleEntry& entry : report.staleEntries) {
        add(entry.number);
    }
    return text;
}

// The order matters beyond the comparison: CsvReport and JsonReport read since.listed by the index
// of the entry they are writing, so keys must stay one to one with those entries.
std::vector<ReportEntryKey> EntryKeys(const RunReport& report) {
    std::vector<ReportEntryKey> keys;
    if (report.stale) {
        for (const StaleEntry& entry : report.staleEntries) {
            // A stale entry has no code; 0 fills the place so that the number alone tells entries
            // apart. The reports leave it out of the gone entries of a stale listing.
            keys.push_back(ReportEntryKey{entry.number, 0});
        }
    } else {
        for (const IllegalPhone& phone : report.phones) {
            keys.push_back(ReportEntryKey{phone.number, phone.code});
        }
    }
    return keys;
}

SinceComparison CompareWithSince(const RunReport& report) {
    // value() throws when nothing is set, which is why both report writers test since before they
    // call this.
    return CompareWithEarlier(EntryKeys(report), report.since.value());
}

std::string UtcTimeText(std::int64_t secondsSince1970) {
    const std::optional<std::tm> broken = BrokenDown(secondsSince1970, false);
    // A time that cannot be broken down gives an empty text rather than a lone "Z".
    return broken ? TimeText(*broken, 'T', true) + "Z" : std::string();
}

std::string LocalTimeText(std::int64_t secondsSince1970) {
    const std::optional<std::tm> broken = BrokenDown(secondsSince1970, true);
    // Without seconds, two checks begun at 06:00:10 and 06:00:50 read the same, so this text names
    // a check for people but does not identify it.
    return broken ? TimeText(*broken, ' ', false) : std::string();
}

std::string LocalDayText(std::int64_t secondsSince1970) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const std::optional<std::tm> broken = BrokenDown(secondsSince1970, true);
    if (!broken) {
        return {};
    }
    // tm_mon runs from 0 to 11 and indexes kMonths directly. The day has no leading zero, as in "1
    // Dec 2026".
    return std::to_string(broken->tm_mday) + " " + kMonths[broken->tm_mon] + " " +
           std::to_string(static_cast<long long>(broken->tm_year) + 1900);
}

std::string CsvReport(const RunReport& report) {
    const bool compared = report.since.has_value();
    // Without an earlier report this stays empty, and entryRow then never indexes it.
    const SinceComparison since = compared ? CompareWithSince(report) : SinceComparison{};
    std::vector<std::string> header =
        report.stale
            ? std::vector<std::string>{"number", "entries"}
            : std::vector<std::string>{"number", "code", "tab_line", "tab_field", "status", "first_seen"};
    // Last in the header because entryRow appends its value last; the other columns keep their
    // places whether or not the run is compared.
    if (compared) {
        header.push_back("since");
    }
    std::string text = CsvRow(header);
    // The row of the entry at index, with its "since" column when the run is compared.
    const auto entryRow = [&](std::vector<std::string> fields, std::size_t index) {
        if (compared) {
            fields.push_back(SinceText(since.listed[index]));
        }
        return CsvRow(fields);
    };
    // The stale test sits in the loop condition, so only one of the two loops writes rows, and i
    // matches the order of EntryKeys in either.
    for (std::size_t i = 0; report.stale && i < report.staleEntries.size(); ++i) {
        const StaleEntry& entry = report.staleEntries[i];
        text += entryRow({IntToText(entry.number), std::to_string(entry.entries)}, i);
    }
    for (std::size_t i = 0; !report.stale && i < report.phones.size(); ++i) {
        const IllegalPhone& phone = report.phones[i];
        const std::optional<std::int64_t> firstSeen = FirstSeenOf(report, phone);
        // An unknown first_seen is written as an empty field, not left out, so that "since" stays
        // under its own heading.
        text += entryRow(
            {IntToText(phone.number), CodeText(phone.code), std::to_string(phone.line),
             std::to_string(phone.field), phone.status, firstSeen ? UtcTimeText(*firstSeen) : std::string()},
            i);
    }
    text += CsvRow({"#version", std::to_string(kReportVersion)});
    text += CsvRow({"#count", std::to_string(EntryCount(report))});
    if (!report.stale) {
        text += CsvRow({"#source", SourceName(report.source)});
    }
    text += CsvRow({"#cos", report.cosFile});
    text += CsvRow({"#directory", report.directoryFile});
    if (!report.stale) {
        text += CsvRow({"#tab", report.tabFile});
    }
    for (const std::string& warning : report.warnings) {
        text += CsvRow({"#warning", warning});
    }
    if (compared) {
        // The earlier report is either a recorded check, which has a time, or a report known by
        // its name; exactly one of the two rows is written.
        text += report.since->checkedAt ? CsvRow({"#since_check", UtcTimeText(*report.since->checkedAt)})
                                        : CsvRow({"#since_report", report.since->name});
        for (const ReportEntryKey& gone : since.gone) {
            text += report.stale ? CsvRow({"#gone", IntToText(gone.number)})
                                 : CsvRow({"#gone", IntToText(gone.number), CodeText(gone.code)});
        }
    }
    return text;
}

std::string JsonReport(const RunReport& report) {
    using Json = nlohmann::ordered_json;  // the fields in the order the README lists them
    const bool compared = report.since.has_value();
    const SinceComparison since = compared ? CompareWithSince(report) : SinceComparison{};
    Json entries = Json::array();
    if (report.stale) {
        for (const StaleEntry& entry : report.staleEntries) {
            entries.push_back({{"number", entry.number}, {"entries", entry.entries}});
        }
    } else {
        for (const IllegalPhone& phone : report.phones) {
            const std::optional<std::int64_t> firstSeen = FirstSeenOf(report, phone);
            // nlohmann::json turns a list whose elements are all pairs starting with a string into
            // an object, not an array. first_seen is written even when unknown, as null, so every
            // entry has the same fields.
            entries.push_back({{"number", phone.number},
                               {"code", CodeText(phone.code)},
                               {"tab_line", phone.line},
                               {"tab_field", phone.field},
                               {"status", phone.status},
                               {"first_seen", firstSeen ? Json(UtcTimeText(*firstSeen)) : Json(nullptr)}});
        }
    }
    // A second pass over the finished entries: ordered_json keeps insertion order, so "since"
    // comes last in each. Entry i is key i of EntryKeys, as both follow the same list.
    for (std::size_t i = 0; compared && i < entries.size(); ++i) {
        entries[i]["since"] = SinceText(since.listed[i]);
    }

    Json json;
    json["version"] = kReportVersion;
    json["report"] = report.stale ? kStaleReportKind : kCheckReportKind;
    // entries is moved away here and must not be read afterwards; the count below comes from the
    // report itself.
    json[report.stale ? kStaleEntriesField : kCheckEntriesField] = std::move(entries);
    json["count"] = EntryCount(report);
    json["inputs"] = {{"cos", report.cosFile}, {"directory", report.directoryFile}};
    if (!report.stale) {
        json["inputs"]["tab"] = report.tabFile;
        json["source"] = SourceName(report.source);
    }
    json["warnings"] = report.warnings;
    if (compared) {
        if (report.since->checkedAt) {
            json["since_check"] = UtcTimeText(*report.since->checkedAt);
        } else {
            json["since_report"] = report.since->name;
        }
        // Created before the loop so that a comparison in which nothing is gone still writes an
        // empty list, while a run that is not compared has no such field.
        json["gone"] = Json::array();
        for (const ReportEntryKey& gone : since.gone) {
            // Json is spelled out in both branches because a bare braced list cannot be an operand
            // of the conditional operator.
            json["gone"].push_back(report.stale
                                       ? Json{{"number", gone.number}}
                                       : Json{{"number", gone.number}, {"code", CodeText(gone.code)}});
        }
    }
    // The library's default handler throws on bytes that are not UTF-8, so with it one odd status
    // field or file name would cost the whole report.
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace phonecheck
