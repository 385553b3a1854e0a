// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/report.h"

#include <algorithm>
#include <nlohmann/json.hpp>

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
    for (const char c : text) {
        quoted += c;
        if (c == '"') {
            quoted += '"';
        }
    }
    return quoted + '"';
}

std::string CsvRow(const std::vector<std::string>& fields) {
    std::string row;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        row += (i == 0 ? "" : ",") + CsvField(fields[i]);
    }
    return row + "\r\n";
}

std::size_t EntryCount(const RunReport& report) {
    return report.stale ? report.staleEntries.size() : report.phones.size();
}

}  // namespace

std::string SourceName(Source source) {
    return source == Source::T5401 ? "t5401" : "state";
}

std::string PhoneFacts(const IllegalPhone& phone) {
    return IntToText(phone.number) + ": code " + CodeText(phone.code) + ", Tab file line " +
           std::to_string(phone.line) + ", field " + std::to_string(phone.field) + ", status \"" +
           phone.status + "\"";
}

void SortReport(RunReport& report) {
    const auto byText = [](const auto& a, const auto& b) {
        return ResultLineBefore(IntToText(a.number), IntToText(b.number));
    };
    std::stable_sort(report.phones.begin(), report.phones.end(), byText);
    std::stable_sort(report.staleEntries.begin(), report.staleEntries.end(), byText);
}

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

std::string CsvReport(const RunReport& report) {
    std::string text;
    if (report.stale) {
        text += CsvRow({"number", "entries"});
        for (const StaleEntry& entry : report.staleEntries) {
            text += CsvRow({IntToText(entry.number), std::to_string(entry.entries)});
        }
    } else {
        text += CsvRow({"number", "code", "tab_line", "tab_field", "status"});
        for (const IllegalPhone& phone : report.phones) {
            text += CsvRow({IntToText(phone.number), CodeText(phone.code), std::to_string(phone.line),
                            std::to_string(phone.field), phone.status});
        }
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
    return text;
}

std::string JsonReport(const RunReport& report) {
    using Json = nlohmann::ordered_json;  // the fields in the order the README lists them
    Json json;
    json["version"] = kReportVersion;
    json["report"] = report.stale ? "stale entries" : "illegal phones";
    if (report.stale) {
        json["stale_entries"] = Json::array();
        for (const StaleEntry& entry : report.staleEntries) {
            json["stale_entries"].push_back({{"number", entry.number}, {"entries", entry.entries}});
        }
    } else {
        json["illegal_phones"] = Json::array();
        for (const IllegalPhone& phone : report.phones) {
            json["illegal_phones"].push_back({{"number", phone.number},
                                              {"code", CodeText(phone.code)},
                                              {"tab_line", phone.line},
                                              {"tab_field", phone.field},
                                              {"status", phone.status}});
        }
    }
    json["count"] = EntryCount(report);
    json["inputs"] = {{"cos", report.cosFile}, {"directory", report.directoryFile}};
    if (!report.stale) {
        json["inputs"]["tab"] = report.tabFile;
        json["source"] = SourceName(report.source);
    }
    json["warnings"] = report.warnings;
    return json.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace phonecheck
