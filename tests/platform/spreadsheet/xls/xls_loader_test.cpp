// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The loader's entries: recognising a compound file, taking the workbook stream out of its container,
// and refusing whatever is not a complete, readable workbook (foreign files, truncated and damaged
// fixtures) with a WorkbookLoadError and never a partial result.
#include "platform/spreadsheet/xls/xls_loader.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/spreadsheet/xls/biff_decoder.h"
#include "platform/spreadsheet/xls/compound_file.h"
#include "tests/platform/spreadsheet/xls/biff_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "tests/support/workbook_fixtures.h"

namespace phonecheck::spreadsheet {
namespace {

using testsupport::kXlsFixtures;

using namespace testsupport::biff;

// The one fixture whose shared string table runs over CONTINUE records; it is ten times the size of the
// others, so it is cut only where that table lies.
const std::string kLongFixture = "dir_rich_long.xls";

// Gives the fixture as it lies on disk, container included. Tests of the loader's entries use
// these bytes directly; tests that cut or change records first take the workbook stream out with
// ReadWorkbookStream and pass it to DecodeBiffStream, so that the container plays no part in the
// result.
std::string FixtureBytes(const std::string& name) {
    return testsupport::WorkbookFixtureBytes(name);
}

// The description of the WorkbookLoadError that loading bytes throws, or "" when it loads.
std::string LoadFailure(std::string_view bytes) {
    return testsupport::LoadFailureOf([&] { LoadXlsBytes(bytes); });
}

// Two NaNs count as equal, since a.number != a.number holds for NaN alone; with a plain
// comparison, a workbook holding one would differ from itself. Text is looked up through the
// workbook its cell belongs to, so each value must be passed with its own book. Number, boolean
// and error code are compared whatever the kind.
bool SameValue(const Workbook& aBook, const CellValue& a, const Workbook& bBook, const CellValue& b) {
    return a.kind == b.kind && (a.number == b.number || (a.number != a.number && b.number != b.number)) &&
           a.boolean == b.boolean && a.errorCode == b.errorCode &&
           (a.kind != CellKind::Text || aBook.TextOf(a) == bBook.TextOf(b));
}

// Compares sheet by sheet and cell by cell at the same index, so the order of sheets and cells
// matters as well as their content.
bool SameWorkbook(const Workbook& a, const Workbook& b) {
    if (a.worksheets.size() != b.worksheets.size()) {
        return false;
    }
    for (std::size_t s = 0; s < a.worksheets.size(); ++s) {
        const Worksheet& x = a.worksheets[s];
        const Worksheet& y = b.worksheets[s];
        // The sizes must agree before the loop below, which uses the index of x.cells for y.cells
        // too.
        if (x.name != y.name || x.lastRow != y.lastRow || x.lastColumn != y.lastColumn ||
            x.cells.size() != y.cells.size()) {
            return false;
        }
        for (std::size_t i = 0; i < x.cells.size(); ++i) {
            if (x.cells[i].row != y.cells[i].row || x.cells[i].column != y.cells[i].column ||
                !SameValue(a, x.cells[i].value, b, y.cells[i].value)) {
                return false;
            }
        }
    }
    return true;
}

struct SignatureCase {
    std::string name;
    std::string bytes;
    bool isCompound;
    friend void PrintTo(const SignatureCase& c, std::ostream* os) { *os << c.name; }
};

class IsCompoundFileTest : public ::testing::TestWithParam<SignatureCase> {};

TEST_P(IsCompoundFileTest, LooksAtTheSignature) {
    EXPECT_EQ(IsCompoundFile(GetParam().bytes), GetParam().isCompound);
}

// The eight bytes that open a compound file. The cases below cut it to seven or change its last
// byte, which is enough to make it no signature.
const std::string kSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);

// The signature counts at the very start alone: in ZipPackage it is complete but begins at offset
// 4, and the answer is no. Bytes that follow it do not matter.
INSTANTIATE_TEST_SUITE_P(
    Signatures, IsCompoundFileTest,
    ::testing::Values(SignatureCase{"SignatureAlone", kSignature, true},
                      SignatureCase{"SignatureAndMore", kSignature + "anything", true},
                      SignatureCase{"SignatureCut", kSignature.substr(0, 7), false},
                      SignatureCase{"LastByteDiffers", kSignature.substr(0, 7) + "\xE0", false},
                      SignatureCase{"ZipPackage", std::string("PK\x03\x04", 4) + kSignature, false},
                      SignatureCase{"Empty", "", false}),
    testsupport::CaseName());

// The signature test must accept real files too, in both BIFF versions, and not just the bare
// constant.
TEST(IsCompoundFileTest, EveryFixtureIsOne) {
    for (const std::string& fixture : kXlsFixtures) {
        EXPECT_TRUE(IsCompoundFile(FixtureBytes(fixture))) << fixture;
    }
}

// The description is the whole message and is compared exactly, so rewording an error in the
// loader means changing it here.
struct RefusedCase {
    std::string name;
    std::string bytes;
    std::string description;
    friend void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }
};

class RefusedFileTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedFileTest, SaysWhy) {
    EXPECT_EQ(LoadFailure(GetParam().bytes), GetParam().description);
}

// The smallest workbook these tests use: one sheet "S" with 1234 in row 0, column 1 of the record,
// which is cell B1. Records passed as globals go into the workbook's globals, before the sheet.
std::string MinimalStream(const std::string& globals = "") {
    return StreamBuilder().Globals(globals).Sheet("S", Number(0, 1, 1234)).Build();
}

// A compound file whose directory starts with a stream that has siblings instead of the root storage.
std::string RootEntryWithSiblings() {
    std::string file = CompoundFile(MinimalStream());
    // The header keeps the sector size as a power of two at 0x1E: 9 means sectors of 512 bytes.
    const std::size_t shift = static_cast<std::uint8_t>(file[0x1E]);
    // The number of the first directory sector, little-endian at 0x30. The lower two of its four
    // bytes are enough for a file this small.
    const std::size_t directory =
        static_cast<std::uint8_t>(file[0x30]) | (static_cast<std::uint8_t>(file[0x31]) << 8);
    // Sector 0 follows the 512-byte header, so with a shift of 9 a directory in sector 1 starts at
    // 512 + 512 = 1024. The root storage is the first entry there.
    const std::size_t root = 512 + (directory << shift);
    // The type byte of a directory entry; the root storage has 5 here.
    file[root + 0x42] = 2;                                             // a stream
    file.replace(root + 0x44, 4, std::string("\x01\x00\x00\x00", 4));  // left sibling: entry 1
    return file;
}

// What the loader recognises decides the message. Bytes without the signature are no workbook,
// except that a bare BIFF2 or BIFF4 stream is recognised and named as unsupported, while a bare
// BIFF8 stream is not accepted. With the signature present, as in SignatureAlone and
// SignatureThenZeros, the file counts as a damaged workbook. A readable container without a
// workbook stream is again no workbook, unless its streams show an encrypted package.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedFileTest,
    ::testing::Values(
        RefusedCase{"Empty", "", "The file is not a workbook"},
        RefusedCase{"CsvText", "Name;Phone\r\nAnna;1234\r\n", "The file is not a workbook"},
        RefusedCase{"ZipPackage", std::string("PK\x03\x04\x14\x00\x06\x00", 8) + std::string(100, '\0'),
                    "The file is not a workbook"},
        RefusedCase{"RawBiff8StreamWithoutContainer", MinimalStream(), "The file is not a workbook"},
        RefusedCase{"Biff2File", Record(0x0009, U16(2) + U16(0x0010)) + Number(0, 0, 1) + Record(0x000A, ""),
                    "The workbook format is not supported (BIFF2-4)"},
        RefusedCase{"Biff4File", Record(0x0409, U16(0) + U16(0x0010) + U16(0)) + Record(0x000A, ""),
                    "The workbook format is not supported (BIFF2-4)"},
        RefusedCase{"Biff4InsideACompoundFile",
                    CompoundFile(Record(0x0409, U16(0) + U16(0x0010) + U16(0)) + Record(0x000A, "")),
                    "The workbook format is not supported (BIFF2-4)"},
        RefusedCase{"CompoundFileWithoutWorkbookStream", CompoundFile({{"WordDocument", MinimalStream()}}),
                    "The file is not a workbook"},
        RefusedCase{"EncryptedPackage",
                    CompoundFile({{"EncryptionInfo", std::string(64, '\1')},
                                  {"EncryptedPackage", std::string(64, '\2')}}),
                    "The workbook is encrypted with a password"},
        RefusedCase{"PasswordProtectedWorkbook",
                    CompoundFile(MinimalStream(Record(0x002F, U16(1) + std::string(52, '\0')))),
                    "The workbook is encrypted with a password"},
        RefusedCase{"EmptyWorkbookStream", CompoundFile(""),
                    "The workbook is damaged: the workbook stream is empty"},
        RefusedCase{"SignatureThenZeros", kSignature + std::string(1024, '\0'),
                    "The workbook is damaged: its compound-file structure cannot be read"},
        RefusedCase{"RootEntryWithSiblings", RootEntryWithSiblings(),
                    "The workbook is damaged: its compound-file structure cannot be read"},
        RefusedCase{"SignatureAlone", kSignature,
                    "The workbook is damaged: its compound-file structure cannot be read"}),
    testsupport::CaseName());

TEST(WorkbookStreamTest, FindsBookAndWorkbookRegardlessOfCase) {
    // The two streams carry different sheet names, so the name of the loaded sheet tells which
    // stream was read.
    const std::string biff5 =
        StreamBuilder(StreamBuilder::Version::Biff5).Sheet("Old", Number(0, 0, 5)).Build();
    const std::string biff8 = StreamBuilder().Sheet("New", Number(0, 0, 8)).Build();
    struct Case {
        std::vector<NamedStream> streams;
        std::string sheet;
    };
    // In the last case "Book" comes first in the container and "Workbook" is still the one loaded,
    // so the choice does not follow the order of the streams.
    const std::vector<Case> cases = {
        {{{"Book", biff5}}, "Old"},
        {{{"BOOK", biff5}}, "Old"},
        {{{"WORKBOOK", biff8}}, "New"},
        {{{"Book", biff5}, {"Workbook", biff8}}, "New"},  // a file saved for Excel 5 and 97 at once
    };
    for (const Case& c : cases) {
        const Workbook workbook = LoadXlsBytes(CompoundFile(c.streams));
        ASSERT_EQ(workbook.worksheets.size(), 1u) << c.streams[0].name;
        EXPECT_EQ(workbook.worksheets[0].name, c.sheet) << c.streams[0].name;
        ASSERT_EQ(workbook.worksheets[0].cells.size(), 1u);
    }
}

TEST(WorkbookStreamTest, StreamOfAFixtureIsItsRecords) {
    // The stream read from the container starts with the globals' BOF and ends with the last EOF.
    for (const std::string& fixture : kXlsFixtures) {
        const std::string stream(xls::ViewOf(xls::ReadWorkbookStream(FixtureBytes(fixture))));
        // Room for two record headers of four bytes, the least that a BOF and an EOF take; the
        // substr calls below rely on it.
        ASSERT_GE(stream.size(), 8u) << fixture;
        // Identifier 0x0809 in little-endian order, which BIFF5 and BIFF8 share.
        EXPECT_EQ(stream.substr(0, 2), std::string("\x09\x08", 2)) << fixture;
        // Identifier 0x000A and a length of 0. Because the stream ends exactly here, a cut of even
        // one byte damages this last EOF, which the truncation tests build on.
        EXPECT_EQ(stream.substr(stream.size() - 4), std::string("\x0A\x00\x00\x00", 4)) << fixture;
        EXPECT_EQ(RecordBoundaries(stream).back(), stream.size()) << fixture;
    }
}

// Where to cut stream: at every record boundary, inside every record header, right after it, in the
// middle of the record's data and one byte before its end.
std::vector<std::size_t> CutPlaces(std::string_view stream) {
    // The last boundary is the end of the stream, so each neighbouring pair encloses one record.
    const std::vector<std::size_t> boundaries = RecordBoundaries(stream);
    std::vector<std::size_t> places;
    for (std::size_t i = 0; i + 1 < boundaries.size(); ++i) {
        const std::size_t begin = boundaries[i];
        const std::size_t end = boundaries[i + 1];
        // For a record from 100 to 114 these are 100, 101, 103, 104, 109 and 113. For one without
        // data, from 100 to 104, only 100, 101 and 103 remain.
        for (const std::size_t place :
             {begin, begin + 1, begin + 3, begin + 4, (begin + 4 + end) / 2, end - 1}) {
            // Keeps the places ascending and free of duplicates, which short records would
            // otherwise give. A record's end is left to the next record, so the full length of the
            // stream is not among the places.
            if (place < end && (places.empty() || place > places.back())) {
                places.push_back(place);
            }
        }
    }
    return places;
}

TEST(TruncationTest, StreamCutAnywhereIsRefused) {
    // A cut stream never loads in part.
    for (const std::string& fixture : kXlsFixtures) {
        if (fixture == kLongFixture) {
            continue;
        }
        const std::string stream(xls::ViewOf(xls::ReadWorkbookStream(FixtureBytes(fixture))));
        // Makes sure there is something to cut; with hardly any records the loop would pass
        // without testing much.
        ASSERT_GT(RecordBoundaries(stream).size(), 10u) << fixture;
        for (const std::size_t length : CutPlaces(stream)) {
            try {
                // Decodes the records directly, so a refusal comes from the record reader and not
                // from a container that no longer fits its stream.
                xls::DecodeBiffStream(std::string_view(stream).substr(0, length));
                ADD_FAILURE() << fixture << " cut to " << length << " bytes loads";
            } catch (const WorkbookLoadError& e) {
                // Compares the start of the message alone, as the reason after it depends on where
                // the cut falls.
                EXPECT_TRUE(std::string(e.what()).starts_with("The workbook is damaged: "))
                    << fixture << " cut to " << length << ": " << e.what();
            }
        }
    }
}

TEST(TruncationTest, SharedStringTableCutAnywhereIsRefused) {
    const std::string stream(xls::ViewOf(xls::ReadWorkbookStream(FixtureBytes(kLongFixture))));
    // Where the SST record starts and where the last of its CONTINUE records ends.
    std::size_t table = 0;
    std::size_t tableEnd = 0;
    // The table starts at the SST record (0x00FC) and ends at the first later record that is not a
    // CONTINUE (0x003C). Zero can stand for "not found yet" because offset 0 holds the globals'
    // BOF. The last boundary is the end of the stream, where substr gives an empty string, so a
    // table running up to it would be closed as well.
    for (const std::size_t at : RecordBoundaries(stream)) {
        const std::string id = stream.substr(at, 2);
        if (id == std::string("\xFC\x00", 2)) {
            table = at;
        } else if (table != 0 && tableEnd == 0 && id != std::string("\x3C\x00", 2)) {
            tableEnd = at;
        }
    }
    // 8228 bytes are a full BIFF8 record, 8224 of data and 4 of header. A table longer than two of
    // them must run over into CONTINUE records, which is the case this test is about.
    ASSERT_GT(tableEnd - table, 2u * 8228) << "the table should span CONTINUE records";
    for (const std::size_t length : CutPlaces(stream)) {
        // Other cuts are skipped to keep the run short; both ends of the table are included.
        if (length < table || length > tableEnd) {
            continue;
        }
        try {
            xls::DecodeBiffStream(std::string_view(stream).substr(0, length));
            ADD_FAILURE() << "cut to " << length << " bytes loads";
        } catch (const WorkbookLoadError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with("The workbook is damaged: "))
                << length << ": " << e.what();
        }
    }
    // Cuts at places unrelated to record boundaries as well, inside the strings. The step is odd,
    // so even and odd offsets alternate and a 16-bit character can be split in its middle.
    for (std::size_t length = table; length < tableEnd; length += 61) {
        EXPECT_THROW(xls::DecodeBiffStream(std::string_view(stream).substr(0, length)), WorkbookLoadError)
            << length;
    }
}

TEST(TruncationTest, FileCutAnywhereIsRefusedOrLosesNothing) {
    // The container may end in unused space; a file cut there still loads, but then completely.
    for (const std::string& fixture : kXlsFixtures) {
        const std::string file = FixtureBytes(fixture);
        // The uncut result, against which each cut that still loads is compared.
        const Workbook whole = LoadXlsBytes(file);
        // Every seventh length from 0 up, since loading at each single length would take seven
        // times as long.
        for (std::size_t length = 0; length < file.size(); length += 7) {
            try {
                const Workbook cut = LoadXlsBytes(std::string_view(file).substr(0, length));
                EXPECT_TRUE(SameWorkbook(cut, whole)) << fixture << " cut to " << length << " loads in part";
            } catch (const WorkbookLoadError&) {
            }
        }
    }
}

// A workbook with other values is accepted here, as changed bytes may well form a valid one; the
// test is about how decoding ends, not about its result.
TEST(DamageTest, ChangedBytesGiveAWorkbookOrALoadError) {
    // Deterministic damage to the records of every fixture; anything but a WorkbookLoadError escaping
    // (or a crash, which the sanitizer build reports) is a fault.
    std::mt19937 random(4711);
    // One generator runs through all fixtures, so the damage done to a fixture depends on those
    // before it in the list; adding or moving one changes the later rounds. The numbers themselves
    // are the same everywhere, because the standard fixes the output of mt19937 and the remainder
    // is taken without a library distribution.
    for (const std::string& fixture : kXlsFixtures) {
        const std::string stream(xls::ViewOf(xls::ReadWorkbookStream(FixtureBytes(fixture))));
        for (int round = 0; round < 300; ++round) {
            std::string damaged = stream;
            // One to four changes. Two may hit the same byte, or write the value already there, so
            // a round can change less than that.
            const int changes = 1 + static_cast<int>(random() % 4);
            for (int i = 0; i < changes; ++i) {
                damaged[random() % damaged.size()] = static_cast<char>(random() % 256);
            }
            try {
                xls::DecodeBiffStream(damaged);
            } catch (const WorkbookLoadError&) {
            }
        }
    }
}

// A compound file whose workbook stream (1 KiB, so kept in small sectors) has the link after its first
// small sector changed to next: the directory stays readable, the stream does not.
std::string WorkbookChainChanged(std::uint32_t next) {
    // The added 1024 bytes make the stream longer than one small sector of 64 bytes, so that its
    // first sector has a link to a next one, and keep it below the size from which streams get
    // full sectors.
    std::string file = CompoundFile(MinimalStream() + std::string(1024, '\0'));
    // Reads a little-endian number from its highest byte down: 78 56 34 12 gives 0x12345678. The
    // index is unsigned, so the loop tests it before lowering it.
    const auto u32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = 4; i-- > 0;) {
            value = (value << 8) | static_cast<std::uint8_t>(file[at + i]);
        }
        return value;
    };
    const std::size_t sectorSize = std::size_t{1} << static_cast<std::uint8_t>(file[0x1E]);
    // A directory entry begins with its name in UTF-16, so the place where "Workbook" is found is
    // also the start of the entry.
    const std::size_t entry = file.find(std::string("W\0o\0r\0k\0b\0o\0o\0k\0", 16));
    // The first sector of the table that links the small sectors.
    const std::size_t smallTableSector = u32(0x3C);
    // The number of the stream's first small sector, at 0x74 of the entry.
    const std::size_t start = entry == std::string::npos ? 0 : u32(entry + 0x74);
    // The layout the change below needs: the entry exists, its first link lies in the first table
    // sector (below 128 for sectors of 512 bytes), and the size at 0x78 is under the limit at
    // 0x38, which keeps the stream in small sectors. A missing entry is tested first, so the size
    // is not read from a wrong place.
    if (entry == std::string::npos || start >= sectorSize / 4 || u32(entry + 0x78) >= u32(0x38)) {
        throw std::runtime_error("unexpected compound file layout");
    }
    // Each link takes 4 bytes. With table sector 2, sectors of 512 bytes and first small sector 3,
    // the link is at 512 + 1024 + 12 = 1548. Four bytes replace four, so nothing else moves.
    file.replace(512 + smallTableSector * sectorSize + 4 * start, 4, U32(next));
    return file;
}

// The three links are the end-of-chain mark while more data is due, a sector number far beyond the
// file, and the mark of a free sector. All must end in the same message.
TEST(DamageTest, UnreadableStreamSectorsLeaveStandardErrorQuiet) {
    // The loader reports damage to the stream's sectors itself and writes nothing to the console.
    const std::vector<std::pair<std::string, std::string>> files = {
        {"ChainEndsTooEarly", WorkbookChainChanged(0xFFFFFFFE)},
        {"ChainLeavesTheFile", WorkbookChainChanged(0x00FFFFF0)},
        {"ChainPointsAtAFreeSector", WorkbookChainChanged(0xFFFFFFFF)},
    };
    for (const auto& [name, bytes] : files) {
        ::testing::internal::CaptureStderr();
        const std::string failure = LoadFailure(bytes);
        // Ends the capture before the next round starts another; GoogleTest allows one capture of
        // a stream at a time.
        const std::string written = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(failure, "The workbook is damaged: the workbook stream cannot be read") << name;
        EXPECT_EQ(written, "") << name;
    }
}

TEST(LoadXlsFileTest, UnreadablePlacesCannotBeRead) {
    const testsupport::TempDir dir;
    // A missing file, a directory, and a device that opens but is no regular file. The last holds
    // no bytes, yet the answer differs from the one LoadXlsBytes gives for empty input, "The file
    // is not a workbook".
    for (const std::string& path : {dir.PathOf("missing.xls"), dir.Path(), std::string("/dev/null")}) {
        try {
            LoadXlsFile(path);
            ADD_FAILURE() << path << " loads";
        } catch (const WorkbookLoadError& e) {
            EXPECT_STREQ(e.what(), "The file cannot be read") << path;
        }
    }
}

// The file entry reads only the container's structure and the workbook stream from the file; it must
// come to the same result as the bytes entry, whole workbook or description, for a file cut anywhere.
TEST(LoadXlsFileTest, AgreesWithTheBytesEntryOnFilesCutAnywhere) {
    const testsupport::TempDir dir;
    // Turns a load into a value that can be compared: a workbook with an empty description, or no
    // workbook and the message. An exception of another type passes through and fails the test.
    const auto outcome =
        [](const std::function<Workbook()>& load) -> std::pair<std::optional<Workbook>, std::string> {
        try {
            return {load(), ""};
        } catch (const WorkbookLoadError& e) {
            return {std::nullopt, e.what()};
        }
    };
    for (const std::string& fixture : kXlsFixtures) {
        const std::string file = FixtureBytes(fixture);
        // Cuts closely, every 97 bytes, through the first 2048, where the header lies, and every
        // 499 after that. The whole length is usually stepped over and is tested on its own below.
        for (std::size_t length = 0; length <= file.size(); length += length < 2048 ? 97 : 499) {
            const std::string_view cut = std::string_view(file).substr(0, length);
            // The same file is written anew for each length, so it must be written before
            // LoadXlsFile is called.
            const std::string path = dir.Write("cut.xls", cut);
            const auto fromBytes = outcome([&] { return LoadXlsBytes(cut); });
            const auto fromFile = outcome([&] { return LoadXlsFile(path); });
            // Also catches one entry loading what the other refuses: an empty description then
            // meets a message. The comparison of workbooks below can therefore be limited to the
            // case where both loaded.
            EXPECT_EQ(fromFile.second, fromBytes.second) << fixture << " cut to " << length;
            if (fromFile.first && fromBytes.first) {
                EXPECT_TRUE(SameWorkbook(*fromFile.first, *fromBytes.first))
                    << fixture << " cut to " << length;
            }
        }
        // The uncut file must load, not just agree: two equal refusals would pass the loop above.
        const std::string path = dir.Write("whole.xls", file);
        const auto whole = outcome([&] { return LoadXlsFile(path); });
        ASSERT_TRUE(whole.first) << fixture << ": " << whole.second;
        EXPECT_TRUE(SameWorkbook(*whole.first, LoadXlsBytes(file))) << fixture;
    }
}

TEST(LoadXlsFileTest, ReadsTheFileItNames) {
    const testsupport::TempDir dir;
    const std::string path = dir.Write("directory.xls", CompoundFile(MinimalStream()));
    const Workbook workbook = LoadXlsFile(path);
    ASSERT_EQ(workbook.worksheets.size(), 1u);
    ASSERT_EQ(workbook.worksheets[0].cells.size(), 1u);
    EXPECT_EQ(workbook.worksheets[0].cells[0].value.number, 1234);
    // This file can be read, so the refusal must speak of its content and not say that the file
    // cannot be read.
    const std::string text = dir.Write("directory.csv", "Phone\n1234\n");
    try {
        LoadXlsFile(text);
        ADD_FAILURE() << "a text file loads";
    } catch (const WorkbookLoadError& e) {
        EXPECT_STREQ(e.what(), "The file is not a workbook");
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet
