// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "readers/directory.h"

namespace phonecheck {

std::vector<std::uint16_t> Directory;
std::int32_t DirectoryCount = 0;

}  // namespace phonecheck
