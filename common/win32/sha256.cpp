// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

// SHA-256 with the system's cryptography (CNG), on Windows.

#include <windows.h>
// after windows.h
#include <bcrypt.h>

#include <algorithm>
#include <new>

#include "common/platform.h"

namespace phonecheck {

// Each object holds one CNG provider and one running hash made from it. The constructor opens both
// or throws, Add feeds bytes in order, and Finish takes the digest and ends the hash, so it comes
// once, after the last Add. The destructor releases the hash before its provider.
struct Sha256::State {
    BCRYPT_ALG_HANDLE algorithm = nullptr;
    BCRYPT_HASH_HANDLE hash = nullptr;
};

Sha256::Sha256() : m_state(std::make_unique<State>()) {
    if (!BCRYPT_SUCCESS(
            ::BCryptOpenAlgorithmProvider(&m_state->algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0)) ||
        !BCRYPT_SUCCESS(::BCryptCreateHash(m_state->algorithm, &m_state->hash, nullptr, 0, nullptr, 0, 0))) {
        // The destructor does not run for a constructor that throws, so a provider opened before
        // the hash failed is closed here.
        if (m_state->algorithm != nullptr) {
            ::BCryptCloseAlgorithmProvider(m_state->algorithm, 0);
        }
        throw std::bad_alloc();
    }
}

Sha256::~Sha256() {
    ::BCryptDestroyHash(m_state->hash);
    ::BCryptCloseAlgorithmProvider(m_state->algorithm, 0);
}

void Sha256::Add(const void* bytes, std::size_t count) {
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (count > 0) {
        // CNG takes a 32-bit count, so 2.5 GiB goes in as pieces of 1, 1 and 0.5 GiB.
        const ULONG piece = static_cast<ULONG>(std::min<std::size_t>(count, 1u << 30));
        ::BCryptHashData(m_state->hash, const_cast<PUCHAR>(next), piece, 0);
        next += piece;
        count -= piece;
    }
}

std::array<std::uint8_t, 32> Sha256::Finish() {
    std::array<std::uint8_t, 32> digest{};
    ::BCryptFinishHash(m_state->hash, digest.data(), static_cast<ULONG>(digest.size()), 0);
    return digest;
}

}  // namespace phonecheck
