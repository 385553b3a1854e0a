// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tests/support/scripted_application.h"

#include <cstdio>
#include <map>
#include <stdexcept>

#include "platform/automation/class_registry.h"

namespace phonecheck::testsupport {

using namespace automation;

namespace {

// Plays the spreadsheet application for a test. The ScriptedApplication constructor registers a
// factory that hands out an "Application" object, and calls on that object can yield further named
// objects. A caller first looks up a member name on an object and then invokes it. The invocation
// is logged, may run a test's action, and then either fails as scripted or is answered from the
// test's columns. The objects share the log, script and data of one ScriptedApplication by
// reference, so it must outlive them.
std::string Hex(HRESULT code) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(code));
    return buffer;
}

}  // namespace

class ScriptedObject : public IDispatch {
  public:
    ScriptedObject(ScriptedApplication& application, std::string name)
        : m_application(application), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }

    // The call to come is not in the log yet, so its number is the log size plus one: with two
    // calls logged, a failure set for call 3 is refused here. A refused name is not logged, so the
    // count stays at 2 and a repeated lookup is refused again.
    HRESULT GetIDsOfNames(const std::string& name, LCID, DISPID* id) override {
        const auto failure = m_application.m_failure;
        if (failure && failure->kind == FailureKind::UnknownName &&
            failure->call == m_application.m_calls.size() + 1) {
            return DISP_E_UNKNOWNNAME;
        }
        // Every member gets the same id, 1, and Invoke ignores it. The name kept here is what
        // tells Invoke which member is meant, so each lookup must be followed by its own Invoke on
        // the same object before another name is looked up.
        m_pendingMember = name;
        *id = 1;
        return S_OK;
    }

    HRESULT Invoke(DISPID, LCID, DispatchFlags flags, DispParams& params, Variant* result,
                   ExcepInfo* excepInfo, std::uint32_t*) override {
        ReceivedCall call{m_name, m_pendingMember, flags, {}, params.namedArguments, result != nullptr};
        for (const Variant& argument : params.arguments) {
            call.arguments.push_back(Render(argument));
        }
        // Logged before the action and the failure, so a call that fails still appears in Calls()
        // and keeps its number.
        m_application.m_calls.push_back(call);
        const std::size_t number = m_application.m_calls.size();
        // Numbers start at 1, so the default of 0 in m_duringCall matches no call.
        if (m_application.m_duringCall.first == number && m_application.m_duringCall.second) {
            m_application.m_duringCall.second();
        }

        // Read after the action has run, so a failure that the action sets for this very call
        // still takes effect.
        const auto& failure = m_application.m_failure;
        if (failure && failure->call == number) {
            switch (failure->kind) {
                case FailureKind::Described:
                case FailureKind::Undescribed:
                    *excepInfo = ExcepInfo{};
                    excepInfo->source = "Scripted application";
                    excepInfo->description =
                        failure->kind == FailureKind::Described ? failure->description : "";
                    excepInfo->helpFile = "scripted.hlp";
                    excepInfo->helpContext = 42;
                    excepInfo->scode = failure->code;
                    return DISP_E_EXCEPTION;
                case FailureKind::BareCode:
                    return failure->code;
                // Reports success but gives the number 7, which reaches the caller's handling of a
                // result that is not an object.
                case FailureKind::NotAnObject:
                    if (result != nullptr) {
                        *result = Variant::FromInt32(7);
                    }
                    return S_OK;
                // The lookup normally refuses this kind before Invoke is reached. If a call gets
                // here all the same, it is answered as usual.
                case FailureKind::UnknownName:
                    break;
            }
        }
        // Worked out even when no result is wanted, so the answer's effects on the tracked objects
        // do not depend on the caller.
        Variant value = Answer(call);
        if (result != nullptr) {
            *result = std::move(value);
        }
        return S_OK;
    }

  private:
    // Unwraps references by calling itself, so a reference to the integer 11 becomes
    // "BYREF(I4:11)".
    static std::string Render(const Variant& value) {
        if (value.IsReference()) {
            return "BYREF(" + Render(value.Dereferenced()) + ")";
        }
        switch (value.Type()) {
            case VT_EMPTY:
                return "EMPTY";
            case VT_I4:
                return "I4:" + std::to_string(value.Int32());
            case VT_BOOL:
                return std::string("BOOL:") + (value.Bool() ? "true" : "false");
            case VT_BSTR:
                return "BSTR:" + value.Text();
            case VT_ERROR:
                return "ERROR:" + Hex(value.Error());
            case VT_DISPATCH: {
                // The cast gives null for an empty pointer or an object of another class, which
                // then shows as "?".
                const auto* object = dynamic_cast<const ScriptedObject*>(value.Object().get());
                return "DISPATCH:" + (object ? object->Name() : std::string("?"));
            }
            default:
                return "OTHER";
        }
    }

    Variant NewObject(const std::string& name) {
        auto object = std::make_shared<ScriptedObject>(m_application, name);
        // Kept as a weak pointer, so tracking does not prolong the object's life and LiveObjects
        // can tell when the caller has let go.
        m_application.m_objects.push_back(object);
        return Variant::FromObject(object);
    }

    // The special cases come before the table because the same member can mean different things:
    // WorkBooks with arguments gives a Workbook and without them the collection, while WorkSheets
    // gives the collection only without arguments. A pair found nowhere succeeds with an empty
    // value.
    Variant Answer(const ReceivedCall& call) {
        static const std::map<std::pair<std::string, std::string>, std::string> kObjectAnswers = {
            {{"Application", "WorkBooks"}, "Workbooks"},  // call 2 gives the collection, call 4 the workbook
            {{"Workbook", "WorkSheets"}, "Worksheet"},    {{"Worksheet", "Cells"}, "SheetCells"},
            {{"SheetCells", "SpecialCells"}, "LastCell"}, {{"Application", "ActiveCell"}, "ActiveCell"},
            {{"Application", "Cells"}, "Cells"},          {{"Cells", "Item"}, "Corner"},
            {{"Application", "Range"}, "Block"},          {{"Worksheet", "Range"}, "Block"},
        };
        if (call.object == "Application" && call.member == "WorkBooks" && !call.arguments.empty()) {
            return NewObject("Workbook");
        }
        if (call.object == "Workbook" && call.member == "WorkSheets" && call.arguments.empty()) {
            return NewObject("Worksheets");
        }
        if (call.object == "Worksheets" && call.member == "Count") {
            return Variant::FromInt32(m_application.m_sheetCount);
        }
        if (call.object == "Worksheet" && call.member == "Name") {
            return Variant::FromText("Sheet");
        }
        // Both cells report the length of column B as their row, so three values make row 3 the
        // last.
        if ((call.object == "ActiveCell" || call.object == "LastCell") && call.member == "Row") {
            return Variant::FromInt32(static_cast<std::int32_t>(m_application.m_columnB.size()));
        }
        // The block covers all rows of column B whatever range was asked for. Element counts from
        // 1 and the vectors from 0, with A in column 1 and B in column 2. With three B values and
        // one A value, only row 1 gets an A value; A values beyond the last B row are dropped.
        if (call.object == "Block" && call.member == "Value") {
            const std::size_t rows = m_application.m_columnB.size();
            auto block = std::make_shared<SafeArray>(rows, 2);
            for (std::size_t r = 1; r <= rows; ++r) {
                *block->Element(r, 2) = m_application.m_columnB[r - 1];
                if (r <= m_application.m_columnA.size()) {
                    *block->Element(r, 1) = m_application.m_columnA[r - 1];
                }
            }
            m_application.m_block = block;
            return Variant::FromArray(block);
        }
        const auto found = kObjectAnswers.find({call.object, call.member});
        return found != kObjectAnswers.end() ? NewObject(found->second) : Variant();
    }

    ScriptedApplication& m_application;
    std::string m_name;
    std::string m_pendingMember;
};

// Gives, for instance, "Cells.Item(I4:1, I4:2) flags 2 result". Only the first named argument is
// shown.
std::string ReceivedCall::Describe() const {
    std::string text = object + "." + member + "(";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        text += (i ? ", " : "") + arguments[i];
    }
    text += ")";
    if (!namedArguments.empty()) {
        text += " named " + std::to_string(namedArguments.front());
    }
    text += " flags " + std::to_string(flags) + (wantsResult ? " result" : " no result");
    return text;
}

ScriptedApplication::ScriptedApplication(std::vector<Variant> columnB) : m_columnB(std::move(columnB)) {
    // One empty value stands in for an empty column, which keeps the last row at 1 or more.
    if (m_columnB.empty()) {
        m_columnB.emplace_back();
    }
    // The factory captures this, so the registration must not outlast the object; the destructor
    // withdraws it. Each creation makes a new Application object, but the log and call numbers
    // carry on across them.
    RegisterClassObject("Excel.Application", CLSID{"{11111111-2222-3333-4444-555555555555}"},
                        CLSCTX_LOCAL_SERVER, [this](DispatchPtr* object) {
                            if (m_creationFailure) {
                                return *m_creationFailure;
                            }
                            auto application = std::make_shared<ScriptedObject>(*this, "Application");
                            m_objects.push_back(application);
                            *object = application;
                            return S_OK;
                        });
}

ScriptedApplication::~ScriptedApplication() {
    UnregisterClassObject("Excel.Application");
}

// Entries are never removed from the list, so released objects are skipped by asking whether their
// weak pointer has expired.
std::size_t ScriptedApplication::LiveObjects() const {
    std::size_t live = 0;
    for (const auto& object : m_objects) {
        live += object.expired() ? 0 : 1;
    }
    return live;
}

// Follows only the block handed out last, and is false before there has been one.
bool ScriptedApplication::BlockAlive() const {
    return !m_block.expired();
}

}  // namespace phonecheck::testsupport
