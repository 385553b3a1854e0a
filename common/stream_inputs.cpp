// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "common/stream_inputs.h"

#include <atomic>

namespace phonecheck {
namespace {

// Holds one process-wide choice, refused until SetStreamInputs changes it; it is atomic, so
// threads may set and read it concurrently, and "-" means standard input only while streams are
// accepted.
std::atomic<StreamInputs> g_streamInputs{StreamInputs::Refused};

}  // namespace

void SetStreamInputs(StreamInputs inputs) {
    g_streamInputs.store(inputs);
}

StreamInputs CurrentStreamInputs() {
    return g_streamInputs.load();
}

bool NamesStandardInput(std::string_view fileName) {
    return fileName == "-" && CurrentStreamInputs() == StreamInputs::Accepted;
}

}  // namespace phonecheck
