// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The options with which a program opens the inputs of its checks, chosen once by the program: whether a
// stream may stand for a file (stream_inputs.h), and where a workbook's loading notes how far it has come
// (load_progress.h). phonecheck-cli gives them to its spreadsheet session, which opens the Directory
// workbook, and to its host, through which the check opens the text inputs; the window takes the
// defaults.
#pragma once

#include "common/load_progress.h"
#include "common/stream_inputs.h"

namespace phonecheck {

struct InputOptions {
    StreamInputs streams = StreamInputs::Refused;
    // Noted as a workbook loads; nothing: nobody watches.
    LoadProgress* progress = nullptr;
};

}  // namespace phonecheck
