// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Which inputs besides a plain file a reader takes: part of the options with which each input is opened
// (input_options.h), chosen by the program. The window reads plain files only: a pipe could keep it
// waiting with no way to cancel. phonecheck-cli also reads a pipe (process substitution, a named pipe)
// and, for the name "-", its standard input. OpenInputFile (whole_file.h) copies such a stream into
// memory before any reader sees it.
#pragma once

#include <string_view>

namespace phonecheck {

enum class StreamInputs { Refused, Accepted };

// True when fileName is "-" and streams are accepted: the name stands for standard input.
inline bool NamesStandardInput(std::string_view fileName, StreamInputs streams) {
    return fileName == "-" && streams == StreamInputs::Accepted;
}

}  // namespace phonecheck
