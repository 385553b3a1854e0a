// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The worksheet error values, written once for the spreadsheet application and the Directory reader:
// the table against the values the formats and automation define, and each value carried through both
// layers, stored in an .xls by its code and in an .xlsx by its text, handed over by Range.Value as its
// automation value and named by the Directory reader by its text again.
#include "platform/automation/cell_error_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "common/errors.h"
#include "platform/automation/late_bound.h"
#include "platform/spreadsheet/model/spreadsheet_session.h"
#include "platform/spreadsheet/workbook/cell_error_text.h"
#include "readers/directory_file.h"
#include "tests/platform/spreadsheet/xls/biff_builder.h"
#include "tests/platform/spreadsheet/xlsx/xlsx_builder.h"
#include "tests/support/temp_dir.h"

namespace phonecheck {
namespace {

using automation::CallKind;
using automation::Variant;

struct KnownErrorValue {
    std::string text;
    std::uint8_t code;              // as a BOOLERR record of a .xls stores it
    std::uint32_t automationValue;  // the VT_ERROR code Range.Value hands over
};

const KnownErrorValue kKnownErrorValues[] = {
    {"#NULL!", 0x00, 0x800A07D0}, {"#DIV/0!", 0x07, 0x800A07D7}, {"#VALUE!", 0x0F, 0x800A07DF},
    {"#REF!", 0x17, 0x800A07E7},  {"#NAME?", 0x1D, 0x800A07ED},  {"#NUM!", 0x24, 0x800A07F4},
    {"#N/A", 0x2A, 0x800A07FA},
};

TEST(CellErrorValuesTest, EachValueIsFoundByEachOfItsNames) {
    EXPECT_EQ(std::size(automation::kCellErrorValues), std::size(kKnownErrorValues));
    for (const KnownErrorValue& known : kKnownErrorValues) {
        const automation::CellErrorValue* value = automation::FindCellErrorByText(known.text);
        ASSERT_NE(value, nullptr) << known.text;
        EXPECT_EQ(value->code, known.code) << known.text;
        EXPECT_EQ(static_cast<std::uint32_t>(value->automationValue), known.automationValue) << known.text;
        EXPECT_EQ(automation::FindCellErrorByCode(known.code), value) << known.text;
        EXPECT_EQ(automation::FindCellErrorByAutomationValue(automation::MakeHResult(known.automationValue)),
                  value)
            << known.text;
        EXPECT_EQ(spreadsheet::ErrorCodeFromText(known.text), static_cast<spreadsheet::ErrorCode>(known.code))
            << known.text;
    }
    // The text is matched exactly; codes and automation values between those of the table are none.
    for (const std::string text : {"#n/a", " #N/A", "#N/A ", "#DIV/0", ""}) {
        EXPECT_EQ(automation::FindCellErrorByText(text), nullptr) << text;
        EXPECT_FALSE(spreadsheet::ErrorCodeFromText(text)) << text;
    }
    EXPECT_EQ(automation::FindCellErrorByCode(0x01), nullptr);
    EXPECT_EQ(automation::FindCellErrorByAutomationValue(automation::MakeHResult(0x800A07D1)), nullptr);
    EXPECT_EQ(automation::FindCellErrorByAutomationValue(automation::MakeHResult(0x0000002A)), nullptr);
}

// An error cell of an XML format stays an error: a text of the table names its value, any other text is
// #VALUE!.
TEST(CellErrorValuesTest, AnErrorCellOfAnotherTextIsValue) {
    for (const KnownErrorValue& known : kKnownErrorValues) {
        EXPECT_EQ(spreadsheet::ErrorCodeOfErrorCell(known.text),
                  static_cast<spreadsheet::ErrorCode>(known.code))
            << known.text;
    }
    for (const std::string text : {"Err:502", "#GETTING_DATA", "#n/a", "#DIV/0", ""}) {
        EXPECT_EQ(spreadsheet::ErrorCodeOfErrorCell(text), spreadsheet::ErrorCode::Value) << text;
    }
}

// A workbook whose cell B2 holds the error value, as a .xls (by its code) and as an .xlsx (by its text):
// (file name, bytes).
std::vector<std::pair<std::string, std::string>> WorkbooksHolding(const KnownErrorValue& value) {
    namespace biff = testsupport::biff;
    namespace xlsx = testsupport::xlsx;
    const std::string xlsStream =
        biff::StreamBuilder().Sheet("S", biff::BoolErr(1, 1, value.code, true)).Build();
    const std::string sheet =
        xlsx::Worksheet("<row r=\"2\"><c r=\"B2\" t=\"e\"><v>" + value.text + "</v></c></row>");
    return {{"error.xls", biff::CompoundFile(xlsStream)},
            {"error.xlsx", xlsx::MakeXlsx(xlsx::Package{{{"S", sheet}}, "", "", "", ""})}};
}

TEST(CellErrorValuesTest, CarriedThroughTheApplicationAndTheDirectoryReader) {
    const spreadsheet::SpreadsheetSession session;
    const testsupport::TempDir dir;
    for (const KnownErrorValue& known : kKnownErrorValues) {
        for (const auto& [name, bytes] : WorkbooksHolding(known)) {
            SCOPED_TRACE(known.text + " in " + name);
            const std::string path = dir.Write(name, bytes);
            {
                const Variant application = automation::CreateOleObject("Excel.Application");
                Variant argument = Variant::FromText(path);
                automation::Perform(automation::Invoke(application, "Workbooks", CallKind::Get), "Open",
                                    CallKind::Method, {Variant::ReferenceTo(argument)});
                const Variant range =
                    automation::Invoke(application, "Range", CallKind::Get, {Variant::FromText("B2")});
                const Variant value = automation::Invoke(range, "Value", CallKind::Get);
                ASSERT_EQ(value.Type(), automation::VT_ERROR);
                EXPECT_EQ(static_cast<std::uint32_t>(value.Error()), known.automationValue);
                automation::Perform(application, "Quit", CallKind::Method);
            }
            try {
                CheckState state;
                ReadDirectoryFile(path, StreamInputs::Refused, state);
                ADD_FAILURE() << "no failure";
            } catch (const Error& failure) {
                EXPECT_EQ(failure.Detail(), "Directory file " + path + ", cell B2 holds " + known.text);
            }
        }
    }
}

}  // namespace
}  // namespace phonecheck
