// AutomationObject: the base of every object of the embedded spreadsheet application. It answers
// GetIDsOfNames from a fixed list of member names (matched without regard to letter case), follows
// by-reference arguments, refuses a value put to a read-only member, and turns the failures its
// members raise into what an automation client expects: a description in the exception record, or a
// bare status code.
#pragma once

#include <stdexcept>
#include <string>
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

class AutomationObject : public automation::IDispatch {
  public:
    automation::HRESULT GetIDsOfNames(const std::string& name, automation::LCID locale,
                                      automation::DISPID* id) override;
    automation::HRESULT Invoke(automation::DISPID id, automation::LCID locale,
                               automation::DispatchFlags flags, automation::DispParams& params,
                               automation::Variant* result, automation::ExcepInfo* excepInfo,
                               std::uint32_t* argumentError) override;

  protected:
    // memberNames[i] gets the dispatch identifier i + 1.
    explicit AutomationObject(std::vector<std::string> memberNames);

    // Runs member number `member` (an index into memberNames) with its arguments, already followed when
    // passed by reference. Throws ApplicationFailure or ApplicationStatus to fail. A property put reaches
    // Call only for a member that TakesValue.
    virtual automation::Variant Call(std::size_t member, automation::DispatchFlags flags,
                                     const std::vector<automation::Variant>& arguments) = 0;

    // Whether member number `member` can be given a value (property put). Every other member refuses a
    // put with DISP_E_MEMBERNOTFOUND, so a value is never silently dropped. None by default.
    virtual bool TakesValue(std::size_t /*member*/) const { return false; }

  private:
    std::vector<std::string> m_memberNames;
};

// Helpers for members reading their arguments.
// The argument at index converted to an integer; ApplicationStatus(DISP_E_TYPEMISMATCH) when it is not one.
std::int32_t IntegerArgument(const std::vector<automation::Variant>& arguments, std::size_t index);
// Whether argument index was given (present and not the not-given marker).
bool IsGiven(const std::vector<automation::Variant>& arguments, std::size_t index);

}  // namespace phonecheck::spreadsheet
