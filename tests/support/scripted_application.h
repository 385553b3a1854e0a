// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A scripted stand-in for the spreadsheet application, registered under "Excel.Application" in place
// of the embedded one. It answers the Directory reader's calls from a given column of values, records
// every call it receives, can fail any chosen call in any chosen way, and tracks every object it hands
// out so tests can check that all of them were released.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/automation/dispatch.h"

namespace phonecheck::testsupport {

// One call as the application received it; arguments rendered as "I4:11", "BSTR:A1", "BOOL:false",
// "ERROR:80020004", "DISPATCH:<object>", "EMPTY", by reference as "BYREF(<value>)".
struct ReceivedCall {
    std::string object;  // Application, Workbooks, Workbook, Worksheet, SheetCells, LastCell, ActiveCell,
                         // Cells, Corner, Block, Worksheets
    std::string member;
    automation::DispatchFlags flags = 0;
    std::vector<std::string> arguments;
    std::vector<automation::DISPID> namedArguments;
    bool wantsResult = false;
    std::string Describe() const;
};

enum class FailureKind {
    Described,    // DISP_E_EXCEPTION with a description (and source, help file, help context, code)
    Undescribed,  // DISP_E_EXCEPTION with an empty description and a code
    BareCode,     // a failure code, no exception record
    UnknownName,  // GetIDsOfNames does not know the member
    NotAnObject,  // the call succeeds but gives a number where an object is expected
};

struct ScriptedFailure {
    std::size_t call = 0;  // 1-based number of the call (in order of arrival) that fails
    FailureKind kind = FailureKind::Described;
    std::string description = "Application failure.";
    automation::HRESULT code = automation::MakeHResult(0x800A03EC);
};

class ScriptedApplication {
  public:
    // columnB[r - 1] is the value of row r in column B; the last row is columnB.size() (at least 1).
    explicit ScriptedApplication(std::vector<automation::Variant> columnB);
    ~ScriptedApplication();  // unregisters
    ScriptedApplication(const ScriptedApplication&) = delete;
    ScriptedApplication& operator=(const ScriptedApplication&) = delete;

    void FailCall(ScriptedFailure failure) { m_failure = std::move(failure); }
    // Runs action when the call numbered call (from 1, in order of arrival) comes in, before it is
    // answered or fails: what happens meanwhile outside the application (a file changed while it reads).
    void DuringCall(std::size_t call, std::function<void()> action) {
        m_duringCall = {call, std::move(action)};
    }
    // Makes the class factory fail with code (the application cannot be created).
    void FailCreation(automation::HRESULT code) { m_creationFailure = code; }
    // Column A's values (default: all empty).
    void SetColumnA(std::vector<automation::Variant> columnA) { m_columnA = std::move(columnA); }
    // How many worksheets the workbook has (default: 1); each holds the same columns.
    void SetSheetCount(std::int32_t count) { m_sheetCount = count; }

    const std::vector<ReceivedCall>& Calls() const { return m_calls; }
    // How many objects (application and everything it handed out) are still referenced.
    std::size_t LiveObjects() const;
    // Whether the block of values handed out is still referenced.
    bool BlockAlive() const;

  private:
    friend class ScriptedObject;
    std::vector<automation::Variant> m_columnA;
    std::vector<automation::Variant> m_columnB;
    std::int32_t m_sheetCount = 1;
    std::optional<ScriptedFailure> m_failure;
    std::pair<std::size_t, std::function<void()>> m_duringCall;
    std::optional<automation::HRESULT> m_creationFailure;
    std::vector<ReceivedCall> m_calls;
    std::vector<std::weak_ptr<automation::IDispatch>> m_objects;
    std::weak_ptr<automation::SafeArray> m_block;
};

}  // namespace phonecheck::testsupport
