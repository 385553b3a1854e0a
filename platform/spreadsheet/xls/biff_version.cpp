// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/spreadsheet/xls/biff_version.h"

#include "platform/spreadsheet/bytes/byte_order.h"
#include "platform/spreadsheet/xls/xls_load_errors.h"

namespace phonecheck::spreadsheet::xls {
namespace {

// Tells from a BOF record's identifier, and then from its version field, whether a substream can
// be read. StartsWithOldBiffBof applies the same identifier test to raw bytes, without throwing.
constexpr std::uint16_t kVersionBiff5 = 0x0500;
constexpr std::uint16_t kVersionBiff8 = 0x0600;

bool IsOldBof(std::uint16_t id) {
    return id == record::kBofBiff2 || id == record::kBofBiff3 || id == record::kBofBiff4;
}

}  // namespace

Bof ReadBof(const BiffRecord& record) {
    // Tested before the kBof check, which would otherwise report these files as damaged.
    if (IsOldBof(record.id)) {
        throw WorkbookLoadError(kOldBiff);
    }
    if (record.id != record::kBof) {
        ThrowDamaged("a worksheet or the workbook does not start where it should");
    }
    ByteReader reader(record.data, "a BOF record");
    const std::uint16_t version = reader.U16();
    Bof bof;
    bof.type = reader.U16();
    if (version == kVersionBiff8) {
        bof.version = BiffVersion::Biff8;
    } else if (version == kVersionBiff5) {
        // Below 0x0500 counts as old even under the newer identifier; other values, such as
        // 0x0700, are unknown.
        bof.version = BiffVersion::Biff5;
    } else if (version < kVersionBiff5) {
        throw WorkbookLoadError(kOldBiff);
    } else {
        throw WorkbookLoadError(kUnknownBiff);
    }
    return bof;
}

bool StartsWithOldBiffBof(std::string_view bytes) {
    if (bytes.size() < 4) {
        return false;
    }
    const std::uint16_t id = ReadU16LE(bytes.data());
    const std::uint16_t length = ReadU16LE(bytes.data() + 2);
    // A BIFF2 BOF holds 4 bytes, a BIFF3 or BIFF4 BOF 6.
    return IsOldBof(id) && length >= 4 && length <= 16;
}

}  // namespace phonecheck::spreadsheet::xls
