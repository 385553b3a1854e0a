// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The failures of automation calls, each with the message the user reads. An object's own failure
// (OleException) carries what the object reported about it; a failure code without a description
// (OleSysError) is named by its short text, or "OLE error XXXXXXXX" when the code has none.
#pragma once

#include <cstdint>
#include <string>

#include "common/errors.h"
#include "platform/automation/hresult.h"

namespace phonecheck::automation {

// text without the blanks, control characters and full stops at its end.
std::string TrimMessageTail(std::string text);

// "OLE error 800A03EC": the code as eight upper-case hexadecimal digits.
std::string OleErrorText(HRESULT code);

// A failed automation call, named by its code.
class OleSysError : public Error {
  public:
    explicit OleSysError(HRESULT code);
    HRESULT Code() const { return m_code; }

  protected:
    OleSysError(const std::string& message, HRESULT code) : Error(message), m_code(code) {}

  private:
    HRESULT m_code;
};

// A failure that an automation object reported with its own description, source and help reference.
// The message is the description with its tail trimmed, or the code's text when there is none.
class OleException : public OleSysError {
  public:
    OleException(const std::string& description, HRESULT code, std::string source, std::string helpFile,
                 std::uint32_t helpContext);
    const std::string& Source() const { return m_source; }
    const std::string& HelpFile() const { return m_helpFile; }
    std::uint32_t HelpContext() const { return m_helpContext; }

  private:
    std::string m_source;
    std::string m_helpFile;
    std::uint32_t m_helpContext;
};

// A misuse of an automation object: an unknown member ("Method 'X' not supported by automation
// object") or a call on a value that is no object ("Variant does not reference an automation object").
class OleError : public Error {
  public:
    using Error::Error;
};

// A variant that cannot be turned into the kind asked for ("Invalid variant type conversion", "Variant
// overflow") or an array element that does not exist ("Variant or safe array index out of bounds").
class VariantError : public Error {
  public:
    using Error::Error;
};

}  // namespace phonecheck::automation
