// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Late-bound calls on automation objects: create an object by its automation name, then call its
// members by name. Every failure becomes an exception with the message the user reads.
#pragma once

#include <string>
#include <vector>

#include "platform/automation/dispatch.h"

namespace phonecheck::automation {

enum class CallKind {
    Get,          // DISPATCH_PROPERTYGET
    Put,          // DISPATCH_PROPERTYPUT, the value as the last argument, named DISPID_PROPERTYPUT
    Method,       // DISPATCH_METHOD
    MethodOrGet,  // DISPATCH_METHOD | DISPATCH_PROPERTYGET
};

// A new object of the class registered as progId, in-process or local server, as a VT_DISPATCH variant.
// Throws OleSysError with the code of CLSIDFromProgID or CoCreateInstance.
Variant CreateOleObject(const std::string& progId);

// Calls member of object (a VT_DISPATCH variant, or a reference to one) with arguments in call order.
// Invoke() gives the result; Perform() asks for none. Throws:
//   OleError "Variant does not reference an automation object" when object holds no object;
//   OleError "Method '<member>' not supported by automation object" when the name is unknown;
//   OleException when the object reports a failure with DISP_E_EXCEPTION (message: its description,
//     tail trimmed, else the code's text);
//   OleSysError for any other failure code.
Variant Invoke(const Variant& object, const std::string& member, CallKind kind,
               std::vector<Variant> arguments = {});
void Perform(const Variant& object, const std::string& member, CallKind kind,
             std::vector<Variant> arguments = {});

}  // namespace phonecheck::automation
