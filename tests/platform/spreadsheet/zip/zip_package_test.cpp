// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The zip package: finding parts by name, streaming them, and refusing damaged archives and parts that
// unpack past the limits (zip bombs) with a description.
#include "platform/spreadsheet/zip/zip_package.h"

#include <fcntl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "common/file_descriptor.h"
#include "platform/spreadsheet/workbook/workbook.h"
#include "platform/spreadsheet/zip/zip_member_reader.h"
#include "tests/platform/spreadsheet/zip/zip_builder.h"
#include "tests/support/bytes_read.h"
#include "tests/support/temp_dir.h"

namespace phonecheck::spreadsheet::zip {
namespace {

using testsupport::zip::ArchiveForm;
using testsupport::zip::Deflate;
using testsupport::zip::DeflateRepeated;
using testsupport::zip::MakeZip;
using testsupport::zip::Member;

// Builds archives with MakeZip, opens them as a ZipPackage from memory or from a file descriptor,
// and checks the text that their parts give or the message of the WorkbookLoadError. ReadAll
// drains an open part in small reads, and Failure turns a thrown error into a string, so that a
// good and a bad outcome can be compared alike. Damage is made either through the fields of
// Member, which make the headers lie, or by overwriting bytes of a finished archive at known
// offsets. PartOutcome joins these helpers and runs each archive through both ways of opening.
std::string ReadAll(PartStream& part, std::size_t chunk = 7) {
    std::string text;
    std::string buffer(chunk, '\0');
    // A read of 0 bytes is the end of the part. Shorter reads than asked for are fine, as only the
    // count returned is appended.
    while (const std::size_t count = part.Read(buffer.data(), buffer.size())) {
        text.append(buffer, 0, count);
    }
    return text;
}

// The description that f throws, or "" when it throws nothing.
template <class F>
std::string Failure(F&& f) {
    // Only WorkbookLoadError is caught. An exception of another type leaves the helper and fails
    // the test that called it.
    try {
        f();
    } catch (const WorkbookLoadError& e) {
        return e.what();
    }
    return "";
}

// 73890 bytes of row elements, each with its own number. That is longer than one read of 4096
// bytes, so reading it exercises the state kept between calls.
const std::string kLongText = [] {
    std::string text;
    for (int i = 0; i < 5000; ++i) {
        text += "<row r=\"" + std::to_string(i) + "\"/>";
    }
    return text;
}();

TEST(ZipPackageTest, FindsAndStreamsParts) {
    // The third value of a member says whether it is deflated, and true is its default: mimetype
    // is stored, the others are compressed.
    const std::string bytes = MakeZip({
        {"mimetype", "application/x-test", false},
        {"xl/workbook.xml", "<workbook/>"},
        {"xl/worksheets/sheet1.xml", kLongText},
        {"Empty.xml", ""},
    });
    ASSERT_TRUE(IsZipFile(bytes));
    ZipPackage package(bytes);

    // A name is found with or without a leading slash and in any mix of case. Folders have no
    // entry of their own here, so "xl" is no part although other names begin with it.
    EXPECT_TRUE(package.HasPart("xl/workbook.xml"));
    EXPECT_TRUE(package.HasPart("/xl/workbook.xml"));
    EXPECT_TRUE(package.HasPart("XL/Worksheets/SHEET1.xml"));
    EXPECT_FALSE(package.HasPart("xl"));  // a folder
    EXPECT_FALSE(package.HasPart("xl/worksheets/sheet2.xml"));
    EXPECT_FALSE(package.HasPart("mimetype/more"));
    EXPECT_FALSE(package.HasPart(""));

    PartStream sheet = package.OpenPart("xl/worksheets/sheet1.xml");
    EXPECT_EQ(sheet.Name(), "xl/worksheets/sheet1.xml");
    EXPECT_EQ(ReadAll(sheet), kLongText);
    // At the end of a part a read of no bytes into no buffer is still allowed and gives 0.
    EXPECT_EQ(sheet.Read(nullptr, 0), 0u);
    PartStream stored = package.OpenPart("mimetype");
    EXPECT_EQ(ReadAll(stored, 4096), "application/x-test");
    // The archive calls it Empty.xml. A deflated member without any bytes opens normally and ends
    // at the first read.
    PartStream empty = package.OpenPart("empty.xml");
    EXPECT_EQ(ReadAll(empty), "");
    // The second argument is an upper bound: 11 cuts the 18 bytes of the type to "application",
    // while 100 gives the shorter workbook part whole.
    EXPECT_EQ(package.ReadPartStart("mimetype", 11), "application");
    EXPECT_EQ(package.ReadPartStart("/xl/workbook.xml", 100), "<workbook/>");
}

// A package read from its file reads the directory and the parts it opens, not the parts it leaves: here
// a stored member of 32 MiB.
TEST(ZipPackageTest, ReadsFromTheFileOnlyWhatItOpens) {
    const testsupport::TempDir dir;
    const std::string path =
        dir.Write("book.xlsx", MakeZip({
                                   {"xl/workbook.xml", "<workbook/>"},
                                   {"xl/media/image1.bin", std::string(32u << 20, 'x'), false},
                                   {"xl/worksheets/sheet1.xml", kLongText},
                               }));
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_GE(file.get(), 0);
    // Taken after the archive was written and opened, so that the difference below covers the work
    // of the package alone.
    const std::optional<std::uint64_t> before = testsupport::BytesReadSoFar();
    ASSERT_TRUE(before.has_value());
    {
        // The package lives only in this block. It is destroyed before the descriptor is checked
        // below, so a destructor that closed the caller's descriptor would be noticed.
        ZipPackage package(ZipPackage::OpenFile{file.get()});
        EXPECT_TRUE(package.HasPart("xl/media/image1.bin"));
        EXPECT_EQ(package.ReadPartStart("xl/workbook.xml", 100), "<workbook/>");
        PartStream sheet = package.OpenPart("xl/worksheets/sheet1.xml");
        EXPECT_EQ(ReadAll(sheet, 4096), kLongText);
    }
    // 1 MiB leaves ample room for the directory and the two small parts, yet is far below the 32
    // MiB of the image that is only looked up.
    EXPECT_LT(*testsupport::BytesReadSoFar() - *before, std::uint64_t{1} << 20);
    // The package read a copy of the descriptor: the file stays open.
    EXPECT_NE(::fcntl(file.get(), F_GETFD), -1);
}

TEST(ZipPackageTest, RefusesWhatIsNoReadableArchive) {
    // With no comment the end record is exactly the last 22 bytes. Cutting 22 removes just that,
    // cutting 40 also takes the last 18 bytes of the directory, and the first 100 bytes end inside
    // the data of a.xml.
    const std::string archive = MakeZip({{"a.xml", kLongText}, {"b.xml", "<b/>"}});
    std::vector<std::pair<std::string, std::string>> cases = {
        {"Empty", ""},
        {"Text", "PK\x03\x04 but nothing else"},
        {"NoDirectory", archive.substr(0, archive.size() - 22)},
        {"CutInDirectory", archive.substr(0, archive.size() - 40)},
        {"CutInData", archive.substr(0, 100)},
    };
    const testsupport::TempDir dir;
    for (const auto& [name, bytes] : cases) {
        // The constructor itself must throw: no part is opened here, so a package that put off
        // looking at its directory would fail this test.
        EXPECT_EQ(Failure([&] { ZipPackage package(bytes); }),
                  "The workbook is damaged: its zip container cannot be read")
            << name;
        // Read from a file alike.
        const std::string path = dir.Write(name + ".xlsx", bytes);
        const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        EXPECT_EQ(Failure([&] { ZipPackage package(ZipPackage::OpenFile{file.get()}); }),
                  "The workbook is damaged: its zip container cannot be read")
            << name << " as a file";
    }
}

TEST(ZipPackageTest, DescribesMissingAndUnreadableParts) {
    // Two bytes in the middle of the stream are changed, while its length and its beginning stay
    // as they were.
    std::string damagedData = Deflate(kLongText);
    damagedData[damagedData.size() / 2] ^= 0x5A;
    damagedData[damagedData.size() / 2 + 1] ^= 0x3C;
    Member unknownMethod{"unknown.xml", "<a/>", false};
    unknownMethod.method = 99;
    Member damaged{"damaged.xml", damagedData, true};
    // No crc is set, so MakeZip states the checksum of whatever the damaged stream still inflates
    // to. The failure therefore has to come from the stream breaking or ending short, not from a
    // checksum that differs.
    damaged.rawDeflate = true;
    damaged.statedSize = static_cast<std::uint32_t>(kLongText.size());
    const std::string bytes = MakeZip({damaged, unknownMethod});
    // Damage inside a member does not stop the package from opening. It shows only when that part
    // is used.
    ZipPackage package(bytes);

    EXPECT_EQ(Failure([&] { package.OpenPart("xl/workbook.xml"); }),
              "The workbook is damaged: the part xl/workbook.xml is missing");
    // Opening and reading are both inside the call, so the test does not depend on which of the
    // two throws.
    EXPECT_EQ(Failure([&] {
                  PartStream part = package.OpenPart("damaged.xml");
                  ReadAll(part, 4096);
              }),
              "The workbook is damaged: the part damaged.xml cannot be unpacked");
    EXPECT_EQ(Failure([&] {
                  PartStream part = package.OpenPart("unknown.xml");
                  ReadAll(part, 4096);
              }),
              "The workbook is damaged: the part unknown.xml cannot be unpacked");
}

// Overwrites two bytes in place, low byte first. The length stays the same, so every other offset
// in the archive remains right, and at + 1 must lie inside the string.
void Patch16(std::string& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Patch32(std::string& bytes, std::size_t at, std::uint32_t value) {
    Patch16(bytes, at, static_cast<std::uint16_t>(value & 0xFFFF));
    Patch16(bytes, at + 2, static_cast<std::uint16_t>(value >> 16));
}

// What reading the part a.xml of the archive gives, from memory and from a file: its text, or the
// description of the failure. Both ways must agree.
std::string PartOutcome(const std::string& bytes, const testsupport::TempDir& dir, const std::string& name) {
    // Takes a function that makes the package rather than a package, so that the constructor runs
    // inside Failure and its error becomes an outcome too.
    auto outcome = [](auto makePackage) {
        std::string text;
        const std::string failure = Failure([&] {
            ZipPackage package = makePackage();
            PartStream part = package.OpenPart("a.xml");
            text = ReadAll(part, 4096);
        });
        // The text is assigned only when the reading ran to its end, so a failure never comes with
        // half a text. An empty part without a failure gives "".
        return failure.empty() ? text : failure;
    };
    const std::string fromMemory = outcome([&] { return ZipPackage(bytes); });
    const std::string path = dir.Write(name + ".zip", bytes);
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const std::string fromFile = outcome([&] { return ZipPackage(ZipPackage::OpenFile{file.get()}); });
    // A difference is reported but does not end the test, and the outcome from memory is still
    // returned to be compared with the expected one.
    EXPECT_EQ(fromMemory, fromFile) << name;
    return fromMemory;
}

// Archives in forms the reader takes, and damage it refuses: in the directory (the whole package) or in
// one member (only that part).
TEST(ZipPackageTest, ReadsEveryFormAndRefusesDamage) {
    const std::string kNoContainer = "The workbook is damaged: its zip container cannot be read";
    const std::string kCannotUnpack = "The workbook is damaged: the part a.xml cannot be unpacked";
    const std::vector<Member> plain = {{"a.xml", kLongText}, {"b.xml", "<b/>", false}};
    const std::string archive = MakeZip(plain);
    // Valid only because this archive has no comment. The offsets patched below are counted from
    // here for the end record and from 0 for the first local header.
    const std::size_t end = archive.size() - 22;  // the end record
    // Each case patches its own copy, so the damage of one never reaches another.
    auto patched = [&](auto patch) {
        std::string bytes = archive;
        patch(bytes);
        return bytes;
    };
    // Puts the changed member first and a sound b.xml behind it, so the archive goes on after the
    // damaged data.
    auto member = [](std::string data, bool deflate, auto change) {
        Member m{"a.xml", std::move(data), deflate};
        change(m);
        return MakeZip({m, {"b.xml", "<b/>"}});
    };
    const auto none = [](Member&) {};
    std::string fakeEnd = MakeZip({});  // an end record of no members, inside the comment
    // Offset 20 is the length of the comment. The false record claims 4660 bytes, but only the 4
    // bytes of "more" follow it, so a search from the end can tell it from the real record.
    Patch16(fakeEnd, 20, 0x1234);

    struct Case {
        std::string name;
        std::string bytes;
        std::string outcome;
    };
    // Offsets used by the patches: in the end record 10 is the total count and 12 the directory's
    // size; in a directory header 20 is the compressed size, 24 the unpacked size and 42 the place
    // of the local header; in a local header 26 is the length of the name. A count of 3 is one
    // more than the two members present.
    const std::vector<Case> cases = {
        {"Plain", archive, kLongText},
        {"Stored", member("<a/>", false, none), "<a/>"},
        {"Zip64Records", MakeZip(plain, ArchiveForm{.zip64 = true, .comment = ""}), kLongText},
        {"CommentAfterTheEndRecord", MakeZip(plain, ArchiveForm{.zip64 = false, .comment = "made by hand"}),
         kLongText},
        {"EndSignatureInsideTheComment",
         MakeZip(plain, ArchiveForm{.zip64 = false, .comment = fakeEnd + "more"}), kLongText},
        {"BytesAfterTheArchive", archive + std::string(100, '\0'), kLongText},
        {"FirstOfTwoMembersOfOneName",
         MakeZip({{"a.xml", "<first/>"}, {"A.xml", "<second/>"}, {"a.xml", "<third/>"}}), "<first/>"},
        {"CaselessMatch", MakeZip({{"A.XML", "<upper/>"}}), "<upper/>"},
        {"ExactNameBeforeCaseless", MakeZip({{"A.xml", "<upper/>"}, {"/a.xml", "<exact/>"}}), "<exact/>"},
        {"DirectoryCutShort", archive.substr(0, end - 10) + archive.substr(end), kNoContainer},
        {"DirectoryPastTheEndRecord",
         patched([&](std::string& b) { Patch32(b, end + 12, static_cast<std::uint32_t>(end)); }),
         kNoContainer},
        {"CountPastTheDirectory", patched([&](std::string& b) { Patch16(b, end + 10, 3); }), kNoContainer},
        {"HugeCount", patched([&](std::string& b) { Patch16(b, end + 10, 0xFFFF); }), kNoContainer},
        {"NoEndRecord", archive.substr(0, end) + std::string(22, 'x'), kNoContainer},
        {"Zip64LocatorPointingPastItself", patched([&](std::string& b) {
             std::string zip64 = MakeZip(plain, ArchiveForm{.zip64 = true, .comment = ""});
             // The locator begins 42 bytes before the end, 20 of its own and 22 of the end record.
             // At 8 in it stands the place of the Zip64 record, which now names the very end of
             // the archive.
             Patch32(zip64, zip64.size() - 22 - 20 + 8, static_cast<std::uint32_t>(zip64.size()));
             b = zip64;
         }),
         kNoContainer},
        {"Zip64FieldMissing",
         patched([&](std::string& b) { Patch32(b, b.find("PK\x01\x02") + 24, 0xFFFFFFFF); }), kNoContainer},
        {"NameLengthPastTheEnd", patched([](std::string& b) { Patch16(b, 26, 0xFFFF); }), kCannotUnpack},
        {"LocalHeaderSignature", patched([](std::string& b) { b[2] = 'X'; }), kCannotUnpack},
        {"LocalHeaderPastTheEnd", patched([&](std::string& b) {
             // The place given is that of the end record, whose 22 bytes are too few for a local
             // header of 30.
             Patch32(b, b.find("PK\x01\x02") + 42, static_cast<std::uint32_t>(end));
         }),
         kCannotUnpack},
        {"DataPastTheEnd",
         patched([&](std::string& b) { Patch32(b, b.find("PK\x01\x02") + 20, 0x7FFFFFFF); }), kCannotUnpack},
        {"StoredSizeMismatch", member("<a/>", false, [](Member& m) { m.statedSize = 3; }), kCannotUnpack},
        {"StoredCrcMismatch", member("<a/>", false, [](Member& m) { m.crc = 0x12345678; }), kCannotUnpack},
        {"DeflatedCrcMismatch", member(kLongText, true, [](Member& m) { m.crc = 0x12345678; }),
         kCannotUnpack},
        {"EmptyWithCrc", member("", false, [](Member& m) { m.crc = 1; }), kCannotUnpack},
        {"UnpacksShortOfItsSize",
         member(kLongText, true,
                [](Member& m) { m.statedSize = static_cast<std::uint32_t>(kLongText.size() + 1); }),
         kCannotUnpack},
        {"DeflateStreamCut",
         member(Deflate(kLongText).substr(0, 200), true,
                [&](Member& m) {
                    // The first 200 bytes are kept as they are, so the inflater starts well and
                    // runs out of input before the stated size is reached.
                    m.rawDeflate = true;
                    m.statedSize = static_cast<std::uint32_t>(kLongText.size());
                    m.crc = 0;
                }),
         kCannotUnpack},
        {"ReservedBlockType",
         member(std::string("\x07\x00\x00\x00", 4), true,
                [](Member& m) {
                    // The lowest bit of 0x07 marks the final block and the next two, both set,
                    // name block type 3, which deflate reserves. The stream thus fails at its
                    // first block.
                    m.rawDeflate = true;
                    m.statedSize = 4;
                    m.crc = 0;
                }),
         kCannotUnpack},
        {"UnknownMethod", member("<a/>", false, [](Member& m) { m.method = 12; }), kCannotUnpack},
        {"Encrypted", member("<a/>", false, [](Member& m) { m.flags = 1; }), kCannotUnpack},
    };
    const testsupport::TempDir dir;
    // The name of a case also becomes the name of its file, so it must be usable as one.
    for (const Case& c : cases) {
        EXPECT_EQ(PartOutcome(c.bytes, dir, c.name), c.outcome) << c.name;
    }
}

// A deflated part is inflated whole when it is small and piece by piece when it is large; either way the
// reader gives every byte before the one read that reaches the end finds a CRC-32 that differs, so that
// what follows the part's bytes (the XML reader's own failures) comes in the same order.
TEST(ZipPackageTest, FindsAWrongCrcAsTheLastByteIsGiven) {
    const std::string small = kLongText;
    // The two tags take 7 bytes, so the text is exactly 33 MiB. The check below guards the choice:
    // should the threshold be raised above that, this text would no longer take the piecewise
    // path.
    const std::string large = "<a>" + std::string((33u << 20) - 7, ' ') + "</a>";
    ASSERT_GT(large.size(), ZipMemberReader::kWholeInflateBytes);
    for (const std::string* text : {&small, &large}) {
        Member sound{"a.xml", *text};
        // Both members hold the same bytes and differ in name and stated checksum, so nothing else
        // can explain a different result.
        Member wrong = sound;
        wrong.name = "wrong.xml";
        wrong.crc = 0x12345678;
        const std::string bytes = MakeZip({sound, wrong});
        ZipPackage package(bytes);
        for (const char* name : {"a.xml", "wrong.xml"}) {
            PartStream part = package.OpenPart(name);
            std::string buffer(1 << 20, '\0');
            // Kept outside the call, so that the bytes received before the exception can still be
            // examined.
            std::string read;
            const std::string failure = Failure([&] {
                while (const std::size_t count = part.Read(buffer.data(), buffer.size())) {
                    read.append(buffer, 0, count);
                }
            });
            const bool isLarge = text == &large;
            if (std::string(name) == "a.xml") {
                EXPECT_EQ(failure, "") << isLarge;
                // Compared with == so that a failure does not print megabytes of text.
                EXPECT_TRUE(read == *text) << isLarge;
            } else {
                EXPECT_EQ(failure, "The workbook is damaged: the part wrong.xml cannot be unpacked")
                    << isLarge;
                // Every read before the last gave its bytes: all but the last piece of the text.
                EXPECT_EQ(read.size(), (text->size() - 1) / buffer.size() * buffer.size()) << isLarge;
                // With reads of 1 MiB the small text fails in its first read and gives 0 bytes, as
                // 73889 / 1048576 is 0. The large one gives 32 of its 33 pieces.
                EXPECT_TRUE(read == text->substr(0, read.size())) << isLarge;
            }
        }
    }
}

// A zip bomb states its true size, or lies about it. Stated sizes past the limit are refused before
// anything is unpacked; a part that unpacks further than it states ends where it said it would.
TEST(ZipPackageTest, StopsZipBombs) {
    // The tags add 3 and 4 bytes to the 40 MiB of blanks, which is where the 7 in the stated size
    // comes from.
    Member honest{"bomb.xml", DeflateRepeated("<a>", " ", 40u << 20, "</a>")};
    honest.rawDeflate = true;
    honest.statedSize = (40u << 20) + 7;
    Member statedHuge = honest;
    statedHuge.name = "huge.xml";
    statedHuge.statedSize = 0xF0000000u;  // 3.75 GiB
    Member lying = honest;
    lying.name = "lying.xml";
    // MakeZip takes the checksum of just the first 1000 bytes, so the part is consistent up to its
    // stated end and reads without an error: the 3 bytes of "<a>" and 997 blanks.
    lying.statedSize = 1000;
    const std::string bytes = MakeZip({honest, statedHuge, lying});
    ASSERT_LT(bytes.size(), 1u << 20);

    {
        ZipPackage package(bytes);
        // Only OpenPart is called, which shows that the stated size is enough for the refusal.
        EXPECT_EQ(Failure([&] { package.OpenPart("huge.xml"); }),
                  "The workbook is too large to load: the part huge.xml unpacks to more than 1024 MiB");
        PartStream part = package.OpenPart("lying.xml");
        EXPECT_EQ(ReadAll(part, 4096), "<a>" + std::string(997, ' '));
    }
    {
        // The first limit is for one part, the second for all parts of the package together.
        ZipPackage package(bytes, PackageLimits{16u << 20, 2048u << 20});
        EXPECT_EQ(Failure([&] { package.OpenPart("bomb.xml"); }),
                  "The workbook is too large to load: the part bomb.xml unpacks to more than 16 MiB");
    }
    {
        // The stated size passes, the bytes read are counted: two parts of 40 MiB each pass a part limit
        // of 64 MiB but not a package limit of 64 MiB.
        Member second = honest;
        // It needs a name of its own, since looking up a name that occurs twice gives the first
        // member.
        second.name = "second.xml";
        const std::string two = MakeZip({honest, second});
        ZipPackage package(two, PackageLimits{64u << 20, 64u << 20});
        PartStream first = package.OpenPart("bomb.xml");
        std::string buffer(1 << 20, '\0');
        std::uint64_t total = 0;
        // The first part is read to its end to use up 40 MiB and 7 bytes of the budget. What is
        // left is less than 24 MiB, too little for the second.
        while (const std::size_t count = first.Read(buffer.data(), buffer.size())) {
            total += count;
        }
        EXPECT_EQ(total, (40u << 20) + 7);
        EXPECT_EQ(Failure([&] {
                      PartStream part = package.OpenPart("second.xml");
                      while (part.Read(buffer.data(), buffer.size()) != 0) {
                      }
                  }),
                  "The workbook is too large to load: its parts together unpack to more than 64 MiB");
    }
}

}  // namespace
}  // namespace phonecheck::spreadsheet::zip
