// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// AutomationObject: the base of every object of the embedded spreadsheet application. Each object class
// lists its members in a table of its own ({name, handler, whether it takes a value}); a member's dispatch
// identifier is its place in that table, so a name always reaches its own handler. The base answers
// GetIDsOfNames from the table (names matched without regard to letter case), follows by-reference
// arguments, refuses a value put to a member that takes none, and turns the failures its members raise
// into what an automation client expects: a description in the exception record, or a bare status code.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/automation/dispatch.h"

namespace phonecheck::spreadsheet {

// A failure inside the application, reported to the caller with this description.
class ApplicationFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A failure reported to the caller as a bare status code (no description).
class ApplicationStatus : public std::runtime_error {
  public:
    explicit ApplicationStatus(automation::HRESULT status)
        : std::runtime_error("automation status"), m_status(status) {}
    automation::HRESULT Status() const { return m_status; }

  private:
    automation::HRESULT m_status;
};

inline constexpr const char* kApplicationSource = "phonecheck spreadsheet";
inline constexpr automation::HRESULT kApplicationErrorCode = automation::MakeHResult(0x800A03EC);

using Arguments = std::vector<automation::Variant>;

// How a member is called: the kind of call, and its arguments, already followed when passed by reference
// (a value put comes last).
struct MemberCall {
    automation::DispatchFlags flags;
    const Arguments& arguments;

    // True for a property put, which reaches only a member that takes a value.
    bool IsPut() const { return (flags & automation::DISPATCH_PROPERTYPUT) != 0; }
};

class AutomationObject;

// One member of an object class. run calls the member's handler on an object of the class whose table
// holds it (MemberHandler makes it). A member that does not take a value refuses a put with
// DISP_E_MEMBERNOTFOUND, so a value is never silently dropped.
struct Member {
    std::string_view name;
    automation::Variant (*run)(AutomationObject& object, const MemberCall& call);
    bool takesValue = false;
};

namespace member_detail {
template <typename Method>
struct HandlerClass;
template <typename Object>
struct HandlerClass<automation::Variant (Object::*)(const MemberCall&)> {
    using Type = Object;
};
template <typename Object>
struct HandlerClass<automation::Variant (Object::*)(const MemberCall&) const> {
    using Type = Object;
};
}  // namespace member_detail

// The Member::run of handler, a member function automation::Variant (Object::*)(const MemberCall&)
// (const or not) of a class derived from AutomationObject: {"Name", MemberHandler<&Object::Name>}.
template <auto handler>
automation::Variant MemberHandler(AutomationObject& object, const MemberCall& call) {
    using Object = typename member_detail::HandlerClass<decltype(handler)>::Type;
    static_assert(std::is_base_of_v<AutomationObject, Object>, "a member belongs to an automation object");
    return (static_cast<Object&>(object).*handler)(call);
}

class AutomationObject : public automation::IDispatch {
  public:
    automation::HRESULT GetIDsOfNames(const std::string& name, automation::LCID locale,
                                      automation::DISPID* id) override;
    automation::HRESULT Invoke(automation::DISPID id, automation::LCID locale,
                               automation::DispatchFlags flags, automation::DispParams& params,
                               automation::Variant* result, automation::ExcepInfo* excepInfo,
                               std::uint32_t* argumentError) override;

  protected:
    // members[i] gets the dispatch identifier i + 1; the table must outlive the object (a class's table
    // is a constant of the class) and its handlers must belong to the object's class.
    explicit AutomationObject(std::span<const Member> members) : m_members(members) {}

    // Runs before every member, inside the same failure handling: throws ApplicationFailure or
    // ApplicationStatus when the object can no longer answer any of its members. Nothing by default.
    virtual void CheckAvailable() const {}

  private:
    std::span<const Member> m_members;
};

// Helpers for members reading their arguments.
// The argument at index converted to an integer; ApplicationStatus(DISP_E_PARAMNOTFOUND) when there is
// none, ApplicationStatus(DISP_E_TYPEMISMATCH) when it is not one.
std::int32_t IntegerArgument(const Arguments& arguments, std::size_t index);
// Whether argument index was given (present and not the not-given marker).
bool IsGiven(const Arguments& arguments, std::size_t index);

}  // namespace phonecheck::spreadsheet
