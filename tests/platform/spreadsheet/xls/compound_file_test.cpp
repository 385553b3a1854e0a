// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The compound-file container of .xls workbooks: the workbook stream taken out of files laid out sector
// by sector (sizes of sectors, small and large streams, sectors scattered, the sector table continued in
// location sectors, names in any case, the stream anywhere in the directory's tree), and every kind of
// damage to the container refused with its description, the same from the bytes and from the open file.
#include "platform/spreadsheet/xls/compound_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/file_descriptor.h"
#include "tests/platform/spreadsheet/xls/compound_builder.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"
#include "tests/support/workbook_fixtures.h"

namespace phonecheck::spreadsheet::xls {
namespace {

using testsupport::biff::CompoundLayout;
using testsupport::biff::CompoundOptions;
using testsupport::biff::NamedStream;
using testsupport::biff::WriteCompoundFile;

// Two parameterized suites drive the workbook-stream reader over files that WriteCompoundFile
// builds in memory. The first may apply a harmless change and then expects the bytes of one named
// stream; the second checks that the untouched file loads, breaks it with the row's lambda and
// expects one exact description. Both send the same bytes through the in-memory entry and the
// open-file entry, so the two must agree. The lambdas find sectors and entries through the
// layout's lists, which still describe the file as written after its bytes change.
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;
// Far beyond the sectors of the files built here, yet below the special marks near 0xFFFFFFFF, so
// the reader has to refuse it by range and not as a mark.
constexpr std::uint32_t kPastTheEnd = 0x00FFFFF0;
constexpr std::size_t kStartAt = 0x74;
// The low 32 bits of the size; kSizeAt + 4 reaches the high half, which some rows set separately.
constexpr std::size_t kSizeAt = 0x78;

// Descriptions are compared whole. In the rows below, this one answers damage to the header, the
// sector tables and the directory, which are needed before a stream can be found.
const std::string kBadStructure = "The workbook is damaged: its compound-file structure cannot be read";
// For a stream that was found but whose chain, or the mini stream under it, does not supply the
// bytes its size promises.
const std::string kUnreadable = "The workbook is damaged: the workbook stream cannot be read";
const std::string kTooLarge = "The workbook is damaged: the workbook stream is larger than the file";
// For a sound container in which no stream of a fitting name turns up.
const std::string kNoWorkbook = "The file is not a workbook";

// size bytes that differ from sector to sector and from stream to stream.
std::string Pattern(std::size_t size, unsigned seed = 1) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) {
        // Sectors read in the wrong order must not go unnoticed, so the values do not repeat at
        // sector distances: with seed 1, byte 0 is 1 and byte 512 is (1536 + 8 + 1) % 251 = 39.
        // The seed also changes the step, which tells one stream from another.
        bytes[i] = static_cast<char>((i * (2 * seed + 1) + i / 61 + seed) % 251);
    }
    return bytes;
}

// The workbook stream read through the open-file entry, from a file holding bytes.
std::string StreamOfFile(const std::string& bytes) {
    // Declared before the descriptor, so it is destroyed after it.
    const testsupport::TempDir dir;
    const FileDescriptor file(::open(dir.Write("container.xls", bytes).c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) {
        throw std::runtime_error("cannot open the scratch file");
    }
    // The read result is a temporary that ends with this statement, so its bytes are copied into a
    // string rather than returned as a view.
    return std::string(ViewOf(ReadWorkbookStreamOfFile(file.get(), bytes.size())));
}

using Damage = std::function<void(CompoundLayout&)>;

struct ReadCase {
    std::string name;
    std::vector<NamedStream> streams;
    std::string expected;  // the name of the stream read
    CompoundOptions options = {};
    // May stay empty, as the test checks it before calling; calling an empty std::function would
    // throw.
    Damage change = nullptr;  // a change the reader must accept
    friend void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }
};

class ContainerReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ContainerReadTest, GivesTheStreamAsWritten) {
    const ReadCase& c = GetParam();
    CompoundLayout layout = WriteCompoundFile(c.streams, c.options);
    if (c.change) {
        c.change(layout);
    }
    std::string expected;
    // Compares the exact spelling, so a row must repeat the stream's name as it is written there,
    // case included. A name that matches nothing would leave the expected bytes empty.
    for (const NamedStream& stream : c.streams) {
        if (stream.name == c.expected) {
            expected = stream.bytes;
        }
    }
    EXPECT_EQ(ViewOf(ReadWorkbookStream(layout.bytes)), expected);
    EXPECT_EQ(StreamOfFile(layout.bytes), expected);
}

// Streams named name0, name1, ... of a few hundred bytes each, and the workbook among them.
std::vector<NamedStream> Siblings(const std::string& name, int count) {
    // Gives count + 1 streams, with Workbook inserted after number count / 2. Its place in the
    // tree depends on name length instead: "LongerName0" is longer than "Workbook" and sorts after
    // it, while "0" is shorter and sorts before it. The siblings are small streams and Workbook,
    // at 7000 bytes, is a large one.
    std::vector<NamedStream> streams;
    for (int i = 0; i < count; ++i) {
        streams.push_back({name + std::to_string(i), Pattern(300 + 10 * i, 10 + i)});
        if (i == count / 2) {
            streams.push_back({"Workbook", Pattern(7000)});
        }
    }
    return streams;
}

// The sizes are chosen around the builder's limits. 4095 bytes fill 64 small sectors, while 4096
// take eight sectors of 512. 240 table sectors leave 131 beyond the header's 109 and need two
// chained location sectors of 512 bytes; 120 leave 11, which fit one of 4096. An empty stream has
// no chain, and its entry starts at the end mark. Designated options must follow the order in
// which CompoundOptions declares them.
INSTANTIATE_TEST_SUITE_P(
    Layouts, ContainerReadTest,
    ::testing::Values(
        ReadCase{"SmallStreamInSmallSectors", {{"Workbook", Pattern(1000)}}, "Workbook"},
        ReadCase{"LargeStreamInSectors", {{"Workbook", Pattern(20000)}}, "Workbook"},
        ReadCase{"StreamJustBelowTheCutoff", {{"Workbook", Pattern(4095)}}, "Workbook"},
        ReadCase{"StreamOfTheCutoffsSize", {{"Workbook", Pattern(4096)}}, "Workbook"},
        ReadCase{"EmptyStream", {{"Workbook", ""}}, "Workbook"},
        ReadCase{"FourKibSectors", {{"Workbook", Pattern(50000)}}, "Workbook", {.sectorShift = 12}},
        ReadCase{"FourKibSectorsSmallStream", {{"Workbook", Pattern(3000)}}, "Workbook", {.sectorShift = 12}},
        ReadCase{"SectorsOf64Bytes",
                 {{"Workbook", Pattern(5000)}, {"Other", Pattern(900, 2)}},
                 "Workbook",
                 {.sectorShift = 6}},
        ReadCase{
            "SectorsOf128BytesSmallStream", {{"Workbook", Pattern(2000)}}, "Workbook", {.sectorShift = 7}},
        ReadCase{"SectorsOf1KiB", {{"Workbook", Pattern(9000)}}, "Workbook", {.sectorShift = 10}},
        ReadCase{"SectorsTakenInTurnWithAnotherStream",
                 {{"Workbook", Pattern(30000)}, {"Other", Pattern(20000, 2)}},
                 "Workbook",
                 {.interleave = true}},
        ReadCase{"SectorTableContinuedInLocationSectors",
                 {{"Workbook", Pattern(20000)}},
                 "Workbook",
                 {.minTableSectors = 240}},
        ReadCase{"FourKibSectorsTableInLocationSectors",
                 {{"Workbook", Pattern(9000)}},
                 "Workbook",
                 {.sectorShift = 12, .minTableSectors = 120}},
        ReadCase{"BookAlone", {{"Book", Pattern(5000)}}, "Book"},
        ReadCase{"WorkbookBeforeBook", {{"Book", Pattern(5000, 2)}, {"Workbook", Pattern(6000)}}, "Workbook"},
        ReadCase{"NameInAnyCase", {{"wORKbOOK", Pattern(600)}}, "wORKbOOK"},
        ReadCase{"BookInAnyCase", {{"BOOK", Pattern(600)}, {"Workbooks", Pattern(700, 2)}}, "BOOK"},
        ReadCase{"InTheMiddleOfManySiblings", Siblings("S", 14), "Workbook"},
        ReadCase{"LeftmostOfManySiblings", Siblings("LongerName", 9), "Workbook"},
        ReadCase{"RightmostOfManySiblings", Siblings("", 9), "Workbook"},
        // Files of 512-byte sectors keep a stream's size in 32 bits; what follows may hold anything.
        ReadCase{
            "HighHalfOfTheSizeIgnoredWith512ByteSectors",
            {{"Workbook", Pattern(5000)}},
            "Workbook",
            {},
            [](CompoundLayout& l) { l.SetEntryField(l.Stream("Workbook").entry, kSizeAt + 4, 0xDEADBEEF); }},
        // Only as much of a chain is followed as the stream's size needs.
        ReadCase{"ChainGoingOnPastTheStream",
                 {{"Workbook", Pattern(5000)}},
                 "Workbook",
                 {},
                 [](CompoundLayout& l) {
                     // The 5000 bytes take ten sectors, and the tenth now links back to the first.
                     // Ten are enough for the size, so the reader must stop there and not report a
                     // cycle.
                     l.SetTableEntry(l.Stream("Workbook").chain.back(), l.Stream("Workbook").chain.front());
                 }}),
    testsupport::CaseName());

// Unlike in ReadCase, the damage has no default: the test calls it unchecked, so a row must supply
// one. The streams and options must give a file that loads before it is damaged.
struct DamageCase {
    std::string name;
    std::vector<NamedStream> streams;
    Damage damage;
    std::string description;
    CompoundOptions options = {};
    friend void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }
};

class ContainerDamageTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(ContainerDamageTest, IsRefusedTheSameFromBytesAndFile) {
    const DamageCase& c = GetParam();
    CompoundLayout layout = WriteCompoundFile(c.streams, c.options);
    // Stops the row when the undamaged file is refused; otherwise a fault in the built file could
    // pass for the refusal the row is about.
    ASSERT_NO_THROW(ReadWorkbookStream(layout.bytes)) << "the file should be sound before the damage";
    c.damage(layout);
    EXPECT_EQ(testsupport::LoadFailureOf([&] { ReadWorkbookStream(layout.bytes); }), c.description);
    EXPECT_EQ(testsupport::LoadFailureOf([&] { StreamOfFile(layout.bytes); }), c.description);
}

// Ten sectors of 512 bytes, so Link takes 0 to 9. The table is sector 0, the directory sector 1
// and the stream sectors 2 to 11, which makes a file of 6656 bytes with the header. The directory
// sector has room for four entries: 0 is the root, 1 the workbook, and 2 and 3 are unused.
const std::vector<NamedStream> kLarge = {{"Workbook", Pattern(5000)}};
// Sixteen small sectors in a mini stream of 1024 bytes, which itself takes two sectors. Cutting
// the root's size to 64 leaves only small sector 0 inside it.
const std::vector<NamedStream> kSmall = {{"Workbook", Pattern(1000)}};
// Twelve entries with the root, four to a sector, so the directory has three sectors and its index
// 2 exists. Sorted, S0 to S9 come before Workbook; the middle of these eleven, index 5, is S5.
const std::vector<NamedStream> kManyEntries = Siblings("S", 10);

// The sector n places further along the workbook's chain.
std::uint32_t Link(const CompoundLayout& l, std::size_t n) {
    // Counts from 0, the first sector; at() throws past the end of the chain. For a small stream
    // the result is a small-sector number, to be used with SetSmallTableEntry.
    return l.Stream("Workbook").chain.at(n);
}
// This is 1 in the files with a single stream, since entry 0 is the root.
std::uint32_t Entry(const CompoundLayout& l) {
    return l.Stream("Workbook").entry;
}

// A row should trip only the check it is about. Raising the size of kLarge to 5512 calls for an
// eleventh sector the chain lacks, yet stays below the 6656 bytes of the file, so the answer is
// kUnreadable and not kTooLarge. In a cycle such as Link 3 back to Link 1, a reader that merely
// counted ten steps would return wrong bytes without failing. In MiniStreamChainEndsEarly, Other
// fills small sectors 0 to 31, so Workbook starts at 32, beyond the eight that the one remaining
// sector holds.
INSTANTIATE_TEST_SUITE_P(
    Containers, ContainerDamageTest,
    ::testing::Values(
        // The chains of sectors and small sectors.
        DamageCase{"CycleInTheStreamsChain", kLarge,
                   [](CompoundLayout& l) { l.SetTableEntry(Link(l, 3), Link(l, 1)); }, kUnreadable},
        DamageCase{"CycleInTheStreamsChainWithFourKibSectors",
                   {{"Workbook", Pattern(20000)}},
                   [](CompoundLayout& l) { l.SetTableEntry(Link(l, 2), Link(l, 0)); },
                   kUnreadable,
                   {.sectorShift = 12}},
        DamageCase{"CycleInTheSmallSectorsChain", kSmall,
                   [](CompoundLayout& l) { l.SetSmallTableEntry(Link(l, 5), Link(l, 2)); }, kUnreadable},
        DamageCase{"ChainPastTheEndOfTheFile", kLarge,
                   [](CompoundLayout& l) { l.SetTableEntry(Link(l, 1), kPastTheEnd); }, kUnreadable},
        DamageCase{"SmallSectorsChainPastItsTable", kSmall,
                   [](CompoundLayout& l) { l.SetSmallTableEntry(Link(l, 1), kPastTheEnd); }, kUnreadable},
        DamageCase{"StreamStartsPastTheEndOfTheFile", kLarge,
                   [](CompoundLayout& l) { l.SetEntryField(Entry(l), kStartAt, kPastTheEnd); }, kUnreadable},
        DamageCase{"ChainEndsBeforeTheStreamDoes", kLarge,
                   [](CompoundLayout& l) { l.SetTableEntry(Link(l, 4), kEndOfChain); }, kUnreadable},
        DamageCase{"SmallSectorOutsideTheMiniStream", kSmall,
                   [](CompoundLayout& l) { l.SetEntryField(0, kSizeAt, 64); }, kUnreadable},
        DamageCase{"MiniStreamChainEndsEarly",
                   {{"Other", Pattern(2000, 3)}, {"Workbook", Pattern(1000)}},
                   [](CompoundLayout& l) { l.SetTableEntry(l.miniStreamSectors.at(0), kEndOfChain); },
                   kUnreadable},
        // The stream's size against its chain and the file.
        DamageCase{"SizeLargerThanItsChainHolds", kLarge,
                   [](CompoundLayout& l) { l.SetEntryField(Entry(l), kSizeAt, 5000 + 512); }, kUnreadable},
        DamageCase{"SizeLargerThanTheFile", kLarge,
                   [](CompoundLayout& l) {
                       // One byte more than the whole file, the smallest size that must count as
                       // too large.
                       l.SetEntryField(Entry(l), kSizeAt, static_cast<std::uint32_t>(l.bytes.size() + 1));
                   },
                   kTooLarge},
        DamageCase{"HugeSize", kSmall,
                   [](CompoundLayout& l) { l.SetEntryField(Entry(l), kSizeAt, 0xFFFFFFF0); }, kTooLarge},
        DamageCase{"HighHalfOfTheSizeWithFourKibSectors",
                   kLarge,
                   [](CompoundLayout& l) { l.SetEntryField(Entry(l), kSizeAt + 4, 1); },
                   kTooLarge,
                   {.sectorShift = 12}},
        // The directory: its chain, its tree, its entries.
        DamageCase{
            "CycleInTheDirectorysChain", kManyEntries,
            [](CompoundLayout& l) { l.SetTableEntry(l.directorySectors.at(2), l.directorySectors.at(0)); },
            kBadStructure},
        DamageCase{"DirectoryStartsPastTheEnd", kLarge,
                   [](CompoundLayout& l) { l.SetHeaderField(0x30, kPastTheEnd); }, kBadStructure},
        DamageCase{"CycleInTheTree", kManyEntries,
                   [](CompoundLayout& l) {
                       // S5 is the top of the balanced tree, S9 a leaf below it; the leaf links back up.
                       l.SetEntryField(l.Stream("S9").entry, 0x48, l.Stream("S5").entry);
                   },
                   kBadStructure},
        DamageCase{"EntryItsOwnLeftSibling", kLarge,
                   [](CompoundLayout& l) { l.SetEntryField(Entry(l), 0x44, Entry(l)); }, kBadStructure},
        DamageCase{"TreeLinkBackToTheRoot", kLarge,
                   [](CompoundLayout& l) { l.SetEntryField(Entry(l), 0x48, 0); }, kBadStructure},
        DamageCase{"TreeLinkPastTheDirectory", kLarge,
                   [](CompoundLayout& l) { l.SetEntryField(Entry(l), 0x44, 1000); }, kBadStructure},
        DamageCase{"TreeLinkToAnUnusedEntry", kLarge,
                   [](CompoundLayout& l) { l.SetEntryField(Entry(l), 0x44, 3); }, kBadStructure},
        DamageCase{"RootEntryIsAStorage", kLarge, [](CompoundLayout& l) { l.SetEntryType(0, 1); },
                   kBadStructure},
        DamageCase{"RootEntryWithASibling", kLarge, [](CompoundLayout& l) { l.SetEntryField(0, 0x48, 1); },
                   kBadStructure},
        DamageCase{"WorkbookIsAStorage", kLarge, [](CompoundLayout& l) { l.SetEntryType(Entry(l), 1); },
                   kNoWorkbook},
        // The sector table and the chain of its location sectors.
        DamageCase{"CycleInTheLocationSectors",
                   kLarge,
                   [](CompoundLayout& l) { l.SetNextLocationSector(0, l.locationSectors.at(0)); },
                   kBadStructure,
                   {.minTableSectors = 240}},
        DamageCase{"LocationSectorsEndEarly",
                   kLarge,
                   [](CompoundLayout& l) { l.SetNextLocationSector(0, kEndOfChain); },
                   kBadStructure,
                   {.minTableSectors = 240}},
        DamageCase{"LocationSectorPastTheEnd",
                   kLarge,
                   [](CompoundLayout& l) { l.SetHeaderField(0x44, kPastTheEnd); },
                   kBadStructure,
                   {.minTableSectors = 240}},
        DamageCase{"TableSectorPastTheEnd", kLarge,
                   [](CompoundLayout& l) { l.SetHeaderField(0x4C, kPastTheEnd); }, kBadStructure},
        DamageCase{"SmallSectorsTableStartsPastTheEnd", kSmall,
                   [](CompoundLayout& l) { l.SetHeaderField(0x3C, kPastTheEnd); }, kBadStructure},
        // The header's sizes and counts.
        DamageCase{"SectorsOf32Bytes", kLarge, [](CompoundLayout& l) { l.bytes[0x1E] = 5; }, kBadStructure},
        DamageCase{"SectorsOf2GiB", kLarge, [](CompoundLayout& l) { l.bytes[0x1E] = 31; }, kBadStructure},
        DamageCase{"SectorsLargerThanTheFile", kLarge, [](CompoundLayout& l) { l.bytes[0x1E] = 20; },
                   kBadStructure},
        DamageCase{"SmallSectorsLargerThanSectors", kLarge, [](CompoundLayout& l) { l.bytes[0x20] = 10; },
                   kBadStructure},
        DamageCase{"MoreTableSectorsThanTheFileHolds", kLarge,
                   [](CompoundLayout& l) { l.SetHeaderField(0x2C, 0x10000); }, kBadStructure},
        DamageCase{"HeaderCutShort", kLarge, [](CompoundLayout& l) { l.bytes.resize(300); }, kBadStructure}),
    testsupport::CaseName());

}  // namespace
}  // namespace phonecheck::spreadsheet::xls
