// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Test helpers for the XML reader: a source that hands its bytes over in pieces of a chosen size, and a
// document's nodes written as text, so that tables of cases can say what a document gives.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/spreadsheet/bytes/byte_source.h"

namespace phonecheck::spreadsheet::xml::testing {

// Gives its bytes at most pieceSize at a time.
class PieceSource final : public ByteSource {
  public:
    PieceSource(std::string bytes, std::size_t pieceSize)
        : m_bytes(std::move(bytes)), m_pieceSize(pieceSize) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    const std::string& Name() const override { return m_name; }

  private:
    std::string m_bytes;
    std::size_t m_pieceSize;
    std::size_t m_at = 0;
    std::string m_name = "test.xml";
};

// The nodes of xml read in pieces of pieceSize: "<{uri}local depth {uri}name=value ...>" for a start
// (attributes in document order, "{}" for no namespace), "</local depth>" for an end, "'text'" for text
// (adjacent text nodes joined: the reader may give text in several pieces). Throws what the reader throws.
std::vector<std::string> Nodes(const std::string& xml, std::size_t pieceSize = 4096);

// The message of the WorkbookLoadError that reading xml ends in, or "" when it reads to its end.
std::string Failure(const std::string& xml, std::size_t pieceSize = 4096);

}  // namespace phonecheck::spreadsheet::xml::testing
