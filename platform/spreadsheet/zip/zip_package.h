// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Reading the parts of a zip package, the container of .xlsx and .ods workbooks: the directory is read
// once (zip_directory.h), each part unpacked as a stream (zip_member_reader.h). A part is read under hard
// limits on the bytes it unpacks to, alone and together with every other part
// read from the package, so that a small file cannot make the loader unpack gigabytes (a zip bomb).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/spreadsheet/bytes/byte_source.h"

namespace phonecheck::spreadsheet::zip {

// One part may unpack to at most 1 GiB, all parts read from one package together to at most 2 GiB: far
// more than the largest sheet the application holds (see sheet_builder.h) takes in XML, while the work a
// hostile file can cause stays bounded. Nothing is kept in memory by these bytes; the parts are streamed.
inline constexpr std::uint64_t kMaxPartBytes = std::uint64_t{1} << 30;
inline constexpr std::uint64_t kMaxPackageBytes = std::uint64_t{2} << 30;

struct PackageLimits {
    std::uint64_t partBytes = kMaxPartBytes;
    std::uint64_t totalBytes = kMaxPackageBytes;
};

// True when bytes start like a zip archive: a local file header ("PK\3\4") or, for an archive without
// members, the end-of-directory record ("PK\5\6"). Looks at nothing else.
bool IsZipFile(std::string_view bytes);

// The bytes of one part, read front to back. Made by ZipPackage::OpenPart; must not outlive its package.
class PartStream final : public ByteSource {
  public:
    ~PartStream() override;
    PartStream(PartStream&&) noexcept;
    PartStream& operator=(PartStream&&) = delete;
    PartStream(const PartStream&) = delete;
    PartStream& operator=(const PartStream&) = delete;

    // Gives the next bytes as ByteSource::Read does. Throws WorkbookLoadError
    //   "The workbook is too large to load: the part <name> unpacks to more than <n> MiB"   (or: its parts
    //        together unpack to more than <n> MiB)
    //   "The workbook is damaged: the part <name> cannot be unpacked"
    std::size_t Read(char* buffer, std::size_t size) override;
    const std::string& Name() const override;

  private:
    friend class ZipPackage;
    struct State;
    explicit PartStream(std::unique_ptr<State> state);
    std::unique_ptr<State> m_state;
};

// A zip archive held in memory or read from a file: its member files are the package's parts, named by
// their paths inside it ("xl/workbook.xml", "content.xml").
class ZipPackage {
  public:
    // Reads the archive's directory from bytes, which must outlive the package. Throws WorkbookLoadError
    // "The workbook is damaged: its zip container cannot be read" when bytes are no readable zip archive
    // (cut off, a damaged directory, no archive, a directory larger than kMaxDirectoryBytes).
    explicit ZipPackage(std::string_view bytes, PackageLimits limits = {});

    // The regular file open as descriptor (not owned), read where its directory and parts lie, never held
    // whole. The package reads through a copy of the descriptor: the same file that was opened and
    // checked, whatever its name points to by now. The failures of the constructor above, and "The file
    // cannot be read" when the descriptor cannot be copied.
    struct OpenFile {
        int descriptor;
    };
    explicit ZipPackage(OpenFile file, PackageLimits limits = {});
    ~ZipPackage();
    ZipPackage(const ZipPackage&) = delete;
    ZipPackage& operator=(const ZipPackage&) = delete;

    // True when the archive holds a file (not a folder) of that name. Names are compared as given first,
    // then regardless of ASCII case, as zip packages name their parts without regard to case; a leading
    // "/" is ignored.
    bool HasPart(std::string_view name) const;

    // Opens the part for reading. Throws WorkbookLoadError "The workbook is damaged: the part <name> is
    // missing", "... the part <name> cannot be unpacked" (an unknown compression method, an encrypted
    // part, a local header outside the archive; damaged data, a wrong size or CRC-32 show while reading)
    // and "The workbook is too large to load: ..." when the size the archive states for the part is past
    // the part limit.
    PartStream OpenPart(std::string_view name);

    // The first bytes of the part, at most maxBytes of them (for short parts such as "mimetype"); the
    // failures of OpenPart and PartStream::Read.
    std::string ReadPartStart(std::string_view name, std::size_t maxBytes);

    // The bytes the parts read so far unpacked to, counted against the package limit, and a way back to
    // an earlier count: a loader that reads parts again after giving up a faster way counts them once.
    // Parts may be read on two threads at once; the count is kept for both.
    std::uint64_t BytesRead() const;
    void RewindBytesRead(std::uint64_t count);

  private:
    struct State;
    std::unique_ptr<State> m_state;
};

}  // namespace phonecheck::spreadsheet::zip
