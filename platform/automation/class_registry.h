// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The class registry and the apartment: automation objects are created by their automation name
// ("Excel.Application"), looked up here. The embedded spreadsheet application registers itself at
// program start; tests register fakes under the same name. Creating an object needs a started apartment
// on the calling thread.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/automation/dispatch.h"

namespace phonecheck::automation {

struct CLSID {
    std::string text;  // "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
    bool operator==(const CLSID&) const = default;
};

using ClassContext = std::uint32_t;
inline constexpr ClassContext CLSCTX_INPROC_SERVER = 0x1;
inline constexpr ClassContext CLSCTX_LOCAL_SERVER = 0x4;

// Makes a new instance; answers S_OK and sets *object, or a failure code.
using ClassFactory = std::function<HRESULT(DispatchPtr* object)>;

// Registers (or replaces) the class progId with its class id, the contexts it serves and its factory.
void RegisterClassObject(const std::string& progId, const CLSID& clsid, ClassContext contexts,
                         ClassFactory factory);
void UnregisterClassObject(const std::string& progId);

// Starts the apartment of the calling thread (S_OK, or S_FALSE when it was already started; each call
// needs its own CoUninitialize) and ends it again.
inline constexpr HRESULT S_FALSE = 1;
HRESULT CoInitialize();
void CoUninitialize();

// The class id registered for progId; CO_E_CLASSSTRING when the name is not registered.
HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid);

// A new instance of class clsid served in one of contexts. CO_E_NOTINITIALIZED without a started
// apartment, REGDB_E_CLASSNOTREG when no class serves clsid in those contexts, otherwise what the factory
// answers (CO_E_SERVER_EXEC_FAILURE when it answers success without an object).
HRESULT CoCreateInstance(const CLSID& clsid, ClassContext contexts, DispatchPtr* object);

}  // namespace phonecheck::automation
