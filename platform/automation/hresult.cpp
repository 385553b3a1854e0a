// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/automation/hresult.h"

namespace phonecheck::automation {

// Maps the status codes known to this layer to short English messages, comparing the whole 32-bit
// value. The texts carry no closing full stop, in line with the descriptions that TrimMessageTail
// shortens.
std::string SystemMessageText(HRESULT status) {
    switch (status) {
        case E_FAIL:
            return "Unspecified error";
        case E_INVALIDARG:
            return "The parameter is incorrect";
        case E_NOINTERFACE:
            return "No such interface supported";
        case E_OUTOFMEMORY:
            return "Not enough memory resources are available to complete this operation";
        case DISP_E_MEMBERNOTFOUND:
            return "Member not found";
        case DISP_E_PARAMNOTFOUND:
            return "Parameter not found";
        case DISP_E_TYPEMISMATCH:
            return "Type mismatch";
        case DISP_E_UNKNOWNNAME:
            return "Unknown name";
        case DISP_E_NONAMEDARGS:
            return "No named arguments";
        case DISP_E_BADVARTYPE:
            return "Bad variable type";
        // Reaches the user when an object reports an exception with neither a code of its own nor
        // a usable description: Call then passes DISP_E_EXCEPTION on, and OleException falls back
        // to this text.
        case DISP_E_EXCEPTION:
            return "Exception occurred";
        case DISP_E_OVERFLOW:
            return "Out of present range";
        case DISP_E_BADINDEX:
            return "Invalid index";
        case DISP_E_BADPARAMCOUNT:
            return "Invalid number of parameters";
        // Differs from CO_E_CLASSSTRING below: here a class id has no class serving the requested
        // contexts, there the automation name itself is not registered.
        case REGDB_E_CLASSNOTREG:
            return "Class not registered";
        case CO_E_NOTINITIALIZED:
            return "CoInitialize has not been called";
        case CO_E_CLASSSTRING:
            return "Invalid class string";
        case CO_E_SERVER_EXEC_FAILURE:
            return "Server execution failed";
        case RPC_E_DISCONNECTED:
            return "The object invoked has disconnected from its clients";
        case RPC_E_CALL_REJECTED:
            return "Call was rejected by callee";
        default:
            // Empty means unknown, and CodeText relies on it to switch to OleErrorText: 0x800A03EC
            // is not listed, so it is shown as "OLE error 800A03EC". S_OK also ends here.
            return {};
    }
}

}  // namespace phonecheck::automation
