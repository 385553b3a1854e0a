// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A stream of bytes read piece by piece: what the XML reader pulls a part's text from, so that a part is
// never held in memory whole. The zip package's parts are such streams; tests feed plain strings. It lies
// here, under both, so that the zip container (platform/spreadsheet/zip/) and the XML reader
// (platform/spreadsheet/xml/) need nothing of each other; it keeps their namespace, package.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet {

class ByteSource {
  public:
    virtual ~ByteSource() = default;

    // Copies the next bytes, at most size of them, to buffer and gives their number; 0 only at the end of
    // the stream. May throw WorkbookLoadError (a damaged or oversized part).
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;

    // The name the loaders' descriptions use for the stream, for example "xl/workbook.xml".
    virtual const std::string& Name() const = 0;
};

// A ByteSource over bytes held in memory, which must outlive it.
class MemorySource final : public ByteSource {
  public:
    MemorySource(std::string_view bytes, std::string name) : m_bytes(bytes), m_name(std::move(name)) {}

    std::size_t Read(char* buffer, std::size_t size) override;
    const std::string& Name() const override { return m_name; }

  private:
    std::string_view m_bytes;
    std::string m_name;
};

}  // namespace phonecheck::spreadsheet
