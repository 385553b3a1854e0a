// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// IDispatch: the late-bound interface every automation object offers: a member name is looked up
// as a dispatch identifier, then invoked as a property get, a property put or a method.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/automation/variant.h"

namespace phonecheck::automation {

using DISPID = std::int32_t;
using LCID = std::uint32_t;

inline constexpr DISPID DISPID_PROPERTYPUT = -3;
inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

using DispatchFlags = std::uint16_t;
inline constexpr DispatchFlags DISPATCH_METHOD = 1;
inline constexpr DispatchFlags DISPATCH_PROPERTYGET = 2;
inline constexpr DispatchFlags DISPATCH_PROPERTYPUT = 4;

// The arguments of one call, in call order (the first argument first). A property put has one named
// argument, DISPID_PROPERTYPUT, and the value to put is the last argument. An argument may be a
// reference (VT_BYREF): the callee reads and may write the variant it refers to.
struct DispParams {
    std::vector<Variant> arguments;
    std::vector<DISPID> namedArguments;
};

// What an object reports about a failure inside it (Invoke answers DISP_E_EXCEPTION).
struct ExcepInfo {
    std::uint16_t code = 0;
    std::string source;
    std::string description;
    std::string helpFile;
    std::uint32_t helpContext = 0;
    HRESULT scode = S_OK;
};

class IDispatch {
  public:
    virtual ~IDispatch() = default;

    // The identifier of the member called name; DISP_E_UNKNOWNNAME when the object has none.
    virtual HRESULT GetIDsOfNames(const std::string& name, LCID locale, DISPID* id) = 0;

    // Invokes member id. flags is one of the DISPATCH_ kinds (METHOD | PROPERTYGET together for a call
    // that may be either). result is nullptr when the caller wants no result. On DISP_E_EXCEPTION the
    // object has filled excepInfo; on DISP_E_TYPEMISMATCH or DISP_E_PARAMNOTFOUND argumentError names the
    // argument's position (counted from 0 in call order).
    virtual HRESULT Invoke(DISPID id, LCID locale, DispatchFlags flags, DispParams& params, Variant* result,
                           ExcepInfo* excepInfo, std::uint32_t* argumentError) = 0;
};

}  // namespace phonecheck::automation
