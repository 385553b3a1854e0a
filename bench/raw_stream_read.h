// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The yardstick for the .xls loader: the workbook stream taken out of its compound file by libgsf alone,
// with nothing decoded. What the loader does on top of this (its container checks, the BIFF records, the
// in-memory Workbook) is what the read benchmarks weigh.
#pragma once

#include <string>
#include <string_view>

namespace phonecheck::bench {

// Every byte of the stream "Workbook" of the compound file at path, opened with gsf_input_stdio_new.
// Throws std::runtime_error when the file is no compound file or holds no such stream.
std::string RawWorkbookStreamOfFile(const std::string& path);

// The same, for a compound file already in memory (gsf_input_memory_new, no copy).
std::string RawWorkbookStreamOfBytes(std::string_view bytes);

}  // namespace phonecheck::bench
