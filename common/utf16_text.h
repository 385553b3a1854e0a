// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// UTF-8 and UTF-16, the two spellings of a name: the tool holds every name as UTF-8, Windows takes and
// gives them as UTF-16 (the Windows sources of platform.h and the command line's entry point convert at
// the call).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace phonecheck {

// utf8 as UTF-16; nothing when it is not well-formed UTF-8 (a stray byte, an overlong form, a surrogate).
std::optional<std::u16string> Utf16OfUtf8(std::string_view utf8);

// utf16 as UTF-8; a surrogate without its partner (which a Windows name may hold) becomes U+FFFD.
std::string Utf8OfUtf16(std::u16string_view utf16);

}  // namespace phonecheck
