// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Which inputs besides a plain file the readers take, set once for the whole program. The window reads
// plain files only: a pipe could keep it waiting with no way to cancel. phonecheck-cli also reads a pipe
// (process substitution, a named pipe) and, for the name "-", its standard input. OpenInputFile
// (whole_file.h) copies such a stream into memory before any reader sees it.
#pragma once

#include <string_view>

namespace phonecheck {

enum class StreamInputs { Refused, Accepted };

// Set before the first file is read; Refused until then.
void SetStreamInputs(StreamInputs inputs);
StreamInputs CurrentStreamInputs();

// True when fileName is "-" and streams are accepted: the name stands for standard input.
bool NamesStandardInput(std::string_view fileName);

}  // namespace phonecheck
