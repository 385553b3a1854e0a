// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/model/automation_object.h"

#include <new>
#include <utility>

#include "common/ascii.h"
#include "platform/automation/automation_errors.h"
#include "platform/automation/variant_conversion.h"

namespace phonecheck::spreadsheet {

// Serves late-bound calls from a member table. A name is looked up here and becomes its table
// index plus one; Invoke turns that number back into the entry, rejects a put the member does not
// take, follows by-reference arguments and runs the handler. Handlers and the two argument helpers
// signal trouble by throwing, and Invoke converts those exceptions to status codes. An unknown
// name leaves the caller's id unwritten.
automation::HRESULT AutomationObject::GetIDsOfNames(const std::string& name, automation::LCID /*locale*/,
                                                    automation::DISPID* id) {
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        if (EqualIgnoringAsciiCase(m_members[i].name, name)) {
            *id = static_cast<automation::DISPID>(i + 1);
            return automation::S_OK;
        }
    }
    return automation::DISP_E_UNKNOWNNAME;
}

automation::HRESULT AutomationObject::Invoke(automation::DISPID id, automation::LCID /*locale*/,
                                             automation::DispatchFlags flags, automation::DispParams& params,
                                             automation::Variant* result, automation::ExcepInfo* excepInfo,
                                             std::uint32_t* /*argumentError*/) {
    if (id < 1 || static_cast<std::size_t>(id) > m_members.size()) {
        return automation::DISP_E_MEMBERNOTFOUND;
    }
    // Identifiers start at 1, so id 3 reaches m_members[2]; the check above keeps 0 and negative
    // ids from becoming a huge index.
    const Member& member = m_members[static_cast<std::size_t>(id - 1)];
    if ((flags & automation::DISPATCH_PROPERTYPUT) != 0 && !member.takesValue) {
        return automation::DISP_E_MEMBERNOTFOUND;
    }
    Arguments arguments;
    arguments.reserve(params.arguments.size());
    for (const automation::Variant& argument : params.arguments) {
        arguments.push_back(argument.Dereferenced());
    }
    try {
        // Must stay inside the try and ahead of the handler: a failure it throws is translated
        // like a handler's own, and the handler does not run.
        CheckAvailable();
        automation::Variant value = member.run(*this, MemberCall{flags, arguments});
        if (result != nullptr) {
            *result = std::move(value);
        }
        return automation::S_OK;
    } catch (const ApplicationStatus& status) {
        return status.Status();
    } catch (const ApplicationFailure& failure) {
        if (excepInfo != nullptr) {
            *excepInfo = automation::ExcepInfo{};
            excepInfo->source = kApplicationSource;
            excepInfo->description = failure.what();
            excepInfo->scode = kApplicationErrorCode;
        }
        return automation::DISP_E_EXCEPTION;
    } catch (const std::bad_alloc&) {
        return automation::E_OUTOFMEMORY;
    }
}

std::int32_t IntegerArgument(const Arguments& arguments, std::size_t index) {
    if (index >= arguments.size()) {
        throw ApplicationStatus(automation::DISP_E_PARAMNOTFOUND);
    }
    // Invoke does not catch VariantError, so a failed conversion has to be rethrown as a status it
    // knows.
    try {
        return automation::VariantToInt32(arguments[index]);
    } catch (const automation::VariantError&) {
        throw ApplicationStatus(automation::DISP_E_TYPEMISMATCH);
    }
}

// Automation marks a skipped optional argument with VT_ERROR holding DISP_E_PARAMNOTFOUND; a
// different error value still counts as given.
bool IsGiven(const Arguments& arguments, std::size_t index) {
    return index < arguments.size() && !(arguments[index].Type() == automation::VT_ERROR &&
                                         arguments[index].Error() == automation::DISP_E_PARAMNOTFOUND);
}

}  // namespace phonecheck::spreadsheet
