// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/workbook/file_piece.h"

#include <optional>

#include "common/whole_file.h"
#include "platform/spreadsheet/workbook/load_errors.h"

namespace phonecheck::spreadsheet {

// Reads pieces at given offsets, going on after short reads until count bytes are in or the file
// ends. The string version sizes its buffer first, then cuts it to what arrived.
std::size_t ReadFilePieceInto(int descriptor, std::uint64_t offset, char* buffer, std::size_t count) {
    std::size_t filled = 0;
    while (filled < count) {
        // If 60 of 100 bytes arrive, the next turn asks for 40 at offset + 60.
        const std::optional<std::size_t> got =
            ReadAtOffset(descriptor, offset + filled, buffer + filled, count - filled);
        if (!got) {
            throw WorkbookLoadError(kCannotRead);
        }
        // Zero bytes mean the end of the file; without this the loop would never finish.
        if (*got == 0) {
            break;
        }
        filled += *got;
    }
    return filled;
}

std::string ReadFilePiece(int descriptor, std::uint64_t offset, std::size_t count) {
    std::string bytes(count, '\0');
    bytes.resize(ReadFilePieceInto(descriptor, offset, bytes.data(), count));
    return bytes;
}

}  // namespace phonecheck::spreadsheet
