// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/automation/class_registry.h"

#include <map>

namespace phonecheck::automation {
namespace {

// Keeps one table of creatable classes for the whole process, keyed by automation name, and a
// count of apartment starts for each thread. A class is registered first; a caller then starts its
// apartment, resolves the name to a class id and has the registered factory make the object.
struct RegisteredClass {
    CLSID clsid;
    ClassContext contexts;
    ClassFactory factory;
};

std::map<std::string, RegisteredClass>& Classes() {
    // Built on first use, so classes can register during static initialization, whatever the order
    // of the source files.
    static std::map<std::string, RegisteredClass> classes;
    return classes;
}

thread_local int apartmentStarts = 0;

}  // namespace

void RegisterClassObject(const std::string& progId, const CLSID& clsid, ClassContext contexts,
                         ClassFactory factory) {
    Classes()[progId] = RegisteredClass{clsid, contexts, std::move(factory)};
}

void UnregisterClassObject(const std::string& progId) {
    Classes().erase(progId);
}

HRESULT CoInitialize() {
    // The first start on a thread sees 0 and answers S_OK; nested ones answer S_FALSE, which
    // Failed does not count as a failure.
    return apartmentStarts++ == 0 ? S_OK : S_FALSE;
}

void CoUninitialize() {
    if (apartmentStarts > 0) {
        --apartmentStarts;
    }
}

HRESULT CLSIDFromProgID(const std::string& progId, CLSID* clsid) {
    const auto found = Classes().find(progId);
    if (found == Classes().end()) {
        return CO_E_CLASSSTRING;
    }
    *clsid = found->second.clsid;
    return S_OK;
}

HRESULT CoCreateInstance(const CLSID& clsid, ClassContext contexts, DispatchPtr* object) {
    *object = nullptr;
    if (apartmentStarts == 0) {
        return CO_E_NOTINITIALIZED;
    }
    for (const auto& [progId, registered] : Classes()) {
        // One shared context bit is enough: a class registered for 0x4 matches a request for 0x5.
        if (registered.clsid == clsid && (registered.contexts & contexts) != 0) {
            const HRESULT status = registered.factory(object);
            if (Failed(status)) {
                *object = nullptr;
                return status;
            }
            return *object ? S_OK : CO_E_SERVER_EXEC_FAILURE;
        }
    }
    return REGDB_E_CLASSNOTREG;
}

}  // namespace phonecheck::automation
