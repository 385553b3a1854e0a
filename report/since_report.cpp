// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "report/since_report.h"

#include <algorithm>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

#include "common/errors.h"
#include "common/file_change.h"
#include "common/whole_file.h"
#include "readers/text_fields.h"
#include "readers/text_lines.h"
#include "report/report.h"

namespace phonecheck {
namespace {

using Json = nlohmann::json;

constexpr std::int64_t kLargestNumber = 9999;
// A value shown in a detail is cut to this many bytes: a stray text may be long.
constexpr std::size_t kShownValueBytes = 40;

std::string Refusal(const std::string& name, const std::string& why) {
    return "Cannot compare with the report " + name + ": " + why;
}

[[noreturn]] void ThrowNoReport(const std::string& name, const std::string& detail) {
    throw Error(Refusal(name, "it is no phonecheck-cli report"), detail);
}

// How a detail names the type of a JSON value: "a string", "an array", ...
std::string TypeName(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number with a fraction or an exponent";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::binary:
        case Json::value_t::discarded:
            break;
    }
    return "no JSON value";
}

// A value as JSON writes it, cut after kShownValueBytes (at the start of a character) with "...".
std::string ShownValue(const Json& value) {
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (text.size() <= kShownValueBytes) {
        return text;
    }
    std::size_t end = kShownValueBytes;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        --end;
    }
    return text.substr(0, end) + "...";
}

// The parse failure's reason without the parser's own prefix and place, which counts columns otherwise.
std::string ParserReason(const Json::parse_error& failure) {
    const std::string what = failure.what();
    const std::size_t parseError = what.find("parse error");
    const std::size_t colon =
        parseError == std::string::npos ? std::string::npos : what.find(": ", parseError);
    return colon == std::string::npos ? what : what.substr(colon + 2);
}

// The line and column (from 1, in bytes) of the byte at offset (from 0) of text; the end of the text
// is the place after its last byte.
std::string PlaceOf(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const auto begin = text.begin();
    const auto line = 1 + std::count(begin, begin + static_cast<std::ptrdiff_t>(offset), '\n');
    const std::size_t lineStart = offset == 0 ? 0 : text.rfind('\n', offset - 1) + 1;  // npos + 1 is 0
    return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

Json Parse(const std::string& name, const std::string& text) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& failure) {
        // byte is the place of the byte the parser stopped at, counted from 1.
        const std::size_t offset = failure.byte == 0 ? 0 : failure.byte - 1;
        throw Error(Refusal(name, "it is not JSON"),
                    name + ", " + PlaceOf(text, offset) + ": " + ParserReason(failure));
    } catch (const Json::exception& failure) {
        // The parser's other failures (a number too large for a double, "1e400") say no place.
        const std::string what = failure.what();
        const std::size_t idEnd = what.find("] ");
        throw Error(Refusal(name, "it is not JSON"),
                    name + ": " + (idEnd == std::string::npos ? what : what.substr(idEnd + 2)));
    }
}

// One object of the report (the report itself, or one of its entries) with the words that name it in a
// detail: "last.json" or "last.json: entry 2 of \"illegal_phones\"".
class ReportObject {
  public:
    ReportObject(const std::string& reportName, const Json& object, std::string where)
        : m_reportName(reportName), m_object(object), m_where(std::move(where)) {}

    // The field key, which must be there and of type type (checked by isType); its failure says "a
    // <typeWanted>".
    template <class IsType>
    const Json& Field(const char* key, IsType isType, const char* typeWanted) const {
        const auto found = m_object.find(key);
        if (found == m_object.end()) {
            ThrowNoReport(m_reportName, m_where + " has no \"" + key + "\"");
        }
        if (!isType(*found)) {
            Fail(key, "is " + TypeName(*found) + ", not " + typeWanted);
        }
        return *found;
    }
    const Json& Integer(const char* key) const {
        return Field(
            key, [](const Json& value) { return value.is_number_integer(); }, "an integer");
    }
    const std::string& String(const char* key) const {
        return Field(
                   key, [](const Json& value) { return value.is_string(); }, "a string")
            .get_ref<const std::string&>();
    }

    // Refuses the report for the value of field key: "<where>: \"key\" <why>".
    [[noreturn]] void Fail(const char* key, const std::string& why) const {
        ThrowNoReport(m_reportName, m_where + ": \"" + key + "\" " + why);
    }

  private:
    const std::string& m_reportName;
    const Json& m_object;
    std::string m_where;
};

// An integer field's value, refused unless it lies in 0..largest.
std::int64_t Bounded(const ReportObject& object, const char* key, std::int64_t largest) {
    const Json& value = object.Integer(key);
    const bool inRange = value.is_number_unsigned()
                             ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(largest)
                             : value.get<std::int64_t>() >= 0 && value.get<std::int64_t>() <= largest;
    if (!inRange) {
        object.Fail(key, "is " + ShownValue(value) + ", not a number from 0 to " + std::to_string(largest));
    }
    return value.get<std::int64_t>();
}

// The entry at index (from 0) of the list listName.
ReportEntryKey EntryKey(const std::string& name, const Json& entry, const std::string& listName,
                        std::size_t index, bool stale) {
    const std::string where = name + ": entry " + std::to_string(index + 1) + " of \"" + listName + "\"";
    if (!entry.is_object()) {
        ThrowNoReport(name, where + " is " + TypeName(entry) + ", not an object");
    }
    const ReportObject object(name, entry, where);
    ReportEntryKey key;
    key.number = static_cast<std::uint16_t>(Bounded(object, "number", kLargestNumber));
    if (!stale) {
        const std::string& code = object.String("code");
        if (code.size() != 4 || !std::all_of(code.begin(), code.end(), IsHexDigit)) {
            object.Fail("code", "is " + ShownValue(Json(code)) + ", not four hexadecimal digits");
        }
        key.code = static_cast<std::uint32_t>(std::stoul(code, nullptr, 16));
    }
    return key;
}

// The first line of text, without its line end.
std::string_view FirstLine(std::string_view text) {
    std::string_view line = text.substr(0, text.find('\n'));
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    return line;
}

// True when every line of text (at least one) holds a number of one to four digits: the text report.
bool IsNumberList(std::string_view text) {
    bool any = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        end = end == std::string_view::npos ? text.size() : end;
        std::string_view line = text.substr(start, end - start);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.size() > 4 ||
            !std::all_of(line.begin(), line.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        any = true;
        start = end + 1;
    }
    return any;
}

// Refuses a report this program wrote in another format, known by its first line (the CSV header, or a
// CSV report's summary rows alone) or by its lines of numbers (text), before the JSON parser would judge
// it in its own words.
void RefuseOtherFormats(const std::string& name, const std::string& text) {
    const std::string_view first = FirstLine(text);
    const bool csv = first.starts_with("number,code,") || first == "number,entries" ||
                     first.starts_with("number,entries,") || first.starts_with("#version,");
    const bool numbers = !csv && IsNumberList(text);
    if (!csv && !numbers) {
        return;
    }
    throw Error(Refusal(name, "--since reads a report written with --format json"),
                name + (csv ? ", line 1: " + ShownValue(Json(std::string(first))) +
                                  " begins a CSV report (--format csv)"
                            : ": a list of numbers, a report written with --format text"));
}

}  // namespace

EarlierReport ReadEarlierReport(const std::string& fileName, StreamInputs streams, bool stale) {
    std::string text;
    try {
        text = ReadWholeFile(fileName, streams, kMaxTextFileBytes);
    } catch (const FileChangedError&) {
        throw;  // what to do about it is said by the failure itself
    } catch (const Error& failure) {
        throw Error(Refusal(fileName, "it cannot be read"),
                    failure.Detail().empty() ? failure.what() : failure.Detail());
    }
    return ParseEarlierReport(fileName, text, stale);
}

EarlierReport ParseEarlierReport(const std::string& name, const std::string& text, bool stale) {
    RefuseOtherFormats(name, text);
    const Json json = Parse(name, text);
    if (!json.is_object()) {
        ThrowNoReport(name, name + " holds " + TypeName(json) + ", not an object");
    }
    const ReportObject report(name, json, name);

    // The version first: a report of another version may have another layout.
    const Json& version = report.Integer("version");
    if (version != kReportVersion) {
        throw Error(
            Refusal(name, "it is a report of version " + ShownValue(version) +
                              "; this phonecheck-cli reads version " + std::to_string(kReportVersion)),
            name + ": \"version\" is " + ShownValue(version));
    }
    const std::string kind = report.String("report");
    if (kind != kCheckReportKind && kind != kStaleReportKind) {
        report.Fail("report", "is " + ShownValue(json["report"]) + ", not \"" + kCheckReportKind +
                                  "\" or \"" + kStaleReportKind + "\"");
    }
    if ((kind == kStaleReportKind) != stale) {
        throw Error(Refusal(name, std::string("it lists ") + kind + ", not " +
                                      (stale ? kStaleReportKind : kCheckReportKind)),
                    name + ": \"report\" is \"" + kind + "\"" +
                        (stale ? " (written without --stale)" : " (written with --stale)"));
    }

    const char* listName = stale ? kStaleEntriesField : kCheckEntriesField;
    const Json& list = report.Field(
        listName, [](const Json& value) { return value.is_array(); }, "an array");
    EarlierReport earlier{name, stale, {}, {}, std::nullopt};
    std::set<ReportEntryKey> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ReportEntryKey key = EntryKey(name, list[i], listName, i, stale);
        if (!seen.insert(key).second) {
            const auto first = std::find(earlier.entries.begin(), earlier.entries.end(), key);
            ThrowNoReport(name, name + ": entry " + std::to_string(i + 1) + " of \"" + listName +
                                    "\" repeats entry " +
                                    std::to_string(first - earlier.entries.begin() + 1));
        }
        earlier.entries.push_back(key);
    }
    if (const auto source = json.find("source"); source != json.end() && source->is_string()) {
        earlier.source = source->get<std::string>();
    }
    const Json& count = report.Integer("count");
    if (count != list.size()) {
        report.Fail("count", "is " + ShownValue(count) + ", but \"" + listName + "\" holds " +
                                 std::to_string(list.size()) + (list.size() == 1 ? " entry" : " entries"));
    }
    return earlier;
}

std::size_t SinceComparison::NewCount() const {
    return static_cast<std::size_t>(std::count(listed.begin(), listed.end(), false));
}

SinceComparison CompareWithEarlier(const std::vector<ReportEntryKey>& entries, const EarlierReport& earlier) {
    const std::set<ReportEntryKey> before(earlier.entries.begin(), earlier.entries.end());
    const std::set<ReportEntryKey> now(entries.begin(), entries.end());
    SinceComparison comparison;
    for (const ReportEntryKey& entry : entries) {
        comparison.listed.push_back(before.contains(entry));
    }
    for (const ReportEntryKey& entry : earlier.entries) {
        if (!now.contains(entry)) {
            comparison.gone.push_back(entry);
        }
    }
    return comparison;
}

}  // namespace phonecheck

namespace phonecheck {
namespace {

std::string EntryText(const ReportEntryKey& entry, bool stale) {
    if (stale) {
        return std::to_string(entry.number);
    }
    char code[8];
    std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(entry.code));
    return std::to_string(entry.number) + " (code " + code + ")";
}

// "<label>: a, b, c" with at most kShownSinceEntries entries, then ", and K more".
std::string EntriesLine(const char* label, const std::vector<ReportEntryKey>& entries, bool stale) {
    std::string line = label;
    line += ": ";
    const std::size_t shown = std::min(entries.size(), kShownSinceEntries);
    for (std::size_t i = 0; i < shown; ++i) {
        line += (i == 0 ? "" : ", ") + EntryText(entries[i], stale);
    }
    if (entries.size() > shown) {
        line += ", and " + std::to_string(entries.size() - shown) + " more";
    }
    return line;
}

}  // namespace

std::optional<std::string> SinceSourceWarning(const EarlierReport& earlier, const std::string& sourceName) {
    if (earlier.source.empty() || earlier.source == sourceName) {
        return std::nullopt;
    }
    const std::string earlierCheck = earlier.checkedAt ? "The check of " + LocalTimeText(*earlier.checkedAt) +
                                                             " that --since last compares with"
                                                       : "The report " + earlier.name + " given to --since";
    return earlierCheck + " was made with the source " + earlier.source + ", this check with " + sourceName +
           ": an entry may be new or gone only because the source changed";
}

std::vector<std::string> SinceSummaryLines(const EarlierReport& earlier,
                                           const std::vector<ReportEntryKey>& entries,
                                           const SinceComparison& comparison, bool listEntries) {
    std::vector<std::string> lines = {"since " + earlier.name + ": " + std::to_string(comparison.NewCount()) +
                                      " new, " + std::to_string(comparison.gone.size()) + " gone"};
    if (!listEntries) {
        return lines;
    }
    std::vector<ReportEntryKey> added;
    for (std::size_t i = 0; i < entries.size() && i < comparison.listed.size(); ++i) {
        if (!comparison.listed[i]) {
            added.push_back(entries[i]);
        }
    }
    if (!added.empty()) {
        lines.push_back(EntriesLine("new", added, earlier.stale));
    }
    if (!comparison.gone.empty()) {
        lines.push_back(EntriesLine("gone", comparison.gone, earlier.stale));
    }
    return lines;
}

}  // namespace phonecheck
