// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/automation/late_bound.h"

#include "platform/automation/automation_errors.h"
#include "platform/automation/class_registry.h"

namespace phonecheck::automation {
namespace {

// Creates automation objects by name and calls their members by name, turning failure codes into
// exceptions. CreateOleObject goes through the class registry, so the calling thread must have
// started its apartment. Invoke and Perform share Call, which finds the object behind the variant,
// looks up the member's identifier and invokes it; they differ only in whether a result is asked
// for.
DispatchFlags FlagsOf(CallKind kind) {
    switch (kind) {
        case CallKind::Get:
            return DISPATCH_PROPERTYGET;
        case CallKind::Put:
            return DISPATCH_PROPERTYPUT;
        case CallKind::Method:
            return DISPATCH_METHOD;
        case CallKind::MethodOrGet:
            return DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    }
    return DISPATCH_METHOD;
}

void Call(const Variant& object, const std::string& member, CallKind kind, std::vector<Variant> arguments,
          Variant* result) {
    // Follows a by-reference variant to the value it refers to, so a reference to an object is
    // accepted as well; an empty object pointer is refused like a non-object.
    const Variant& target = object.Dereferenced();
    if (target.Type() != VT_DISPATCH || !target.Object()) {
        throw OleError("Variant does not reference an automation object");
    }
    // Hold the object for the length of the call, whatever the call does to the caller's variant.
    const DispatchPtr dispatch = target.Object();

    DISPID id = 0;
    // Every lookup failure is reported as an unsupported member, whatever its code.
    if (Failed(dispatch->GetIDsOfNames(member, LOCALE_USER_DEFAULT, &id))) {
        throw OleError("Method '" + member + "' not supported by automation object");
    }
    DispParams params{std::move(arguments), {}};
    if (kind == CallKind::Put) {
        // Marks the value to put, which the caller must have placed last in arguments.
        params.namedArguments.push_back(DISPID_PROPERTYPUT);
    }
    ExcepInfo excepInfo;
    std::uint32_t argumentError = 0;
    const HRESULT status = dispatch->Invoke(id, 0, FlagsOf(kind), params, result, &excepInfo, &argumentError);
    if (status == DISP_E_EXCEPTION) {
        // An object may report an exception without a code; the general one then stands in, so
        // that OleException never carries S_OK.
        const HRESULT code = excepInfo.scode != S_OK ? excepInfo.scode : DISP_E_EXCEPTION;
        throw OleException(excepInfo.description, code, excepInfo.source, excepInfo.helpFile,
                           excepInfo.helpContext);
    }
    // Only negative codes throw; other success codes such as S_FALSE pass as S_OK does.
    if (Failed(status)) {
        throw OleSysError(status);
    }
}

}  // namespace

Variant CreateOleObject(const std::string& progId) {
    CLSID clsid;
    HRESULT status = CLSIDFromProgID(progId, &clsid);
    if (Failed(status)) {
        throw OleSysError(status);
    }
    DispatchPtr object;
    // Accepts a class that serves either context.
    status = CoCreateInstance(clsid, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, &object);
    if (Failed(status)) {
        throw OleSysError(status);
    }
    return Variant::FromObject(std::move(object));
}

Variant Invoke(const Variant& object, const std::string& member, CallKind kind,
               std::vector<Variant> arguments) {
    Variant result;
    Call(object, member, kind, std::move(arguments), &result);
    return result;
}

void Perform(const Variant& object, const std::string& member, CallKind kind,
             std::vector<Variant> arguments) {
    // The null result tells the object that no return value is wanted; failures still throw.
    Call(object, member, kind, std::move(arguments), nullptr);
}

}  // namespace phonecheck::automation
