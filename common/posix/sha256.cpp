// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SHA-256 with nettle, on Linux.

#include <nettle/sha2.h>

#include "common/platform.h"

namespace phonecheck {

// Computes a SHA-256 digest with nettle: successive calls of Add feed one message in call order,
// and Finish gives its 32 bytes.
struct Sha256::State {
    sha256_ctx context;
};

Sha256::Sha256() : m_state(std::make_unique<State>()) {
    sha256_init(&m_state->context);
}

Sha256::~Sha256() = default;

void Sha256::Add(const void* bytes, std::size_t count) {
    sha256_update(&m_state->context, count, static_cast<const std::uint8_t*>(bytes));
}

std::array<std::uint8_t, 32> Sha256::Finish() {
    std::array<std::uint8_t, 32> digest{};
    // sha256_digest also resets the context, so a later Add starts a new message.
    sha256_digest(&m_state->context, digest.size(), digest.data());
    return digest;
}

}  // namespace phonecheck
