// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "bench/tall_xml_workbooks.h"

#include <glib-object.h>
#include <gsf/gsf-outfile-zip.h>
#include <gsf/gsf-outfile.h>
#include <gsf/gsf-output-stdio.h>
#include <gsf/gsf-output.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>

#include "bench/gsf_start.h"

namespace phonecheck::bench {
namespace {

constexpr const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* kRelationshipTypes =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";

// The ü is spelled as its two UTF-8 bytes, matching the encoding the XML parts declare. The escape
// \xBC ends there only because l is no hex digit; a letter from a to f after it would be taken
// into the escape. The row number makes each name unique, which the shared string table's
// uniqueCount relies on.
std::string Name(std::uint32_t row) {
    return "Teilnehmer " + std::to_string(row) + " M\xC3\xBCller";
}

// The product is taken in 64 bits because it outgrows 32: the last row gives 1048576 × 7919 =
// 8,303,673,344, hence 3344. Row 2 gives 15838, hence 5838. As 7919 shares no factor with 10000,
// any 10,000 rows in succession give every value from 0 to 9999 once.
std::uint32_t Phone(std::uint32_t row) {
    return static_cast<std::uint32_t>((static_cast<std::uint64_t>(row) * 7919) % 10000);
}

// A zip archive written member by member; folders are made as the member names need them.
class ZipWriter {
  public:
    explicit ZipWriter(const std::string& path) {
        StartGsf();
        GError* error = nullptr;
        m_file = gsf_output_stdio_new(path.c_str(), &error);
        if (m_file == nullptr) {
            Fail(error);
        }
        m_zip = gsf_outfile_zip_new(m_file, &error);
        if (m_zip == nullptr) {
            Fail(error);
        }
    }
    // Closes from the inside out: folders, then the archive, whose closing writes the zip
    // directory into m_file, then the file itself. The workbook on disk is therefore complete only
    // once the ZipWriter is gone, not when the last Member call returns.
    ~ZipWriter() {
        // A longer path sorts after its own prefix, so in the map's descending order
        // "xl/worksheets/" comes before "xl/" and no folder is closed ahead of one inside it.
        for (auto& [name, folder] : m_folders) {
            gsf_output_close(GSF_OUTPUT(folder));
            g_object_unref(folder);
        }
        if (m_zip != nullptr) {
            gsf_output_close(GSF_OUTPUT(m_zip));
            g_object_unref(m_zip);
        }
        if (m_file != nullptr) {
            gsf_output_close(m_file);
            g_object_unref(m_file);
        }
    }
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Writes the member name; write is called with a function that appends text to the member and
    // gives the number of bytes written in all.
    std::uint64_t Member(const std::string& name, bool deflate,
                         const std::function<void(const std::function<void(const std::string&)>&)>& write) {
        GsfOutfile* folder = m_zip;
        std::string path;
        std::size_t start = 0;
        // Walks the folders of name from the root. For "xl/worksheets/sheet1.xml" path becomes
        // "xl/" and then "xl/worksheets/", and start ends at "sheet1.xml". A name without a slash
        // skips the loop and lands in the root.
        for (std::size_t slash = name.find('/'); slash != std::string::npos; slash = name.find('/', start)) {
            const std::string segment = name.substr(start, slash - start);
            path += segment + "/";
            // The key is the whole path rather than the segment, so equal folder names under
            // different parents stay apart, and a later member reuses the folder an earlier one
            // made.
            auto found = m_folders.find(path);
            if (found == m_folders.end()) {
                GsfOutput* made = gsf_outfile_new_child(folder, segment.c_str(), TRUE);
                found = m_folders.emplace(path, GSF_OUTFILE(made)).first;
            }
            folder = found->second;
            start = slash + 1;
        }
        // The compression method is a property given at creation, before any byte is written; the
        // closing nullptr ends the property list.
        GsfOutput* member =
            gsf_outfile_new_child_full(folder, name.substr(start).c_str(), FALSE, "compression-level",
                                       deflate ? GSF_ZIP_DEFLATED : GSF_ZIP_STORED, nullptr);
        if (member == nullptr) {
            throw std::runtime_error("cannot add " + name + " to the zip archive");
        }
        std::uint64_t written = 0;
        std::string buffer;
        // Counts the bytes before compression, so the total is the unpacked size whichever method
        // the member uses. An empty buffer makes no write call, which lets the final flush run
        // without a check.
        auto flush = [&] {
            if (!buffer.empty() &&
                !gsf_output_write(member, buffer.size(), reinterpret_cast<const guint8*>(buffer.data()))) {
                throw std::runtime_error("cannot write " + name);
            }
            written += buffer.size();
            buffer.clear();
        };
        write([&](const std::string& text) {
            buffer += text;
            // Rows arrive as short strings; gathering them to about 1 MiB saves a libgsf call for
            // each, while a sheet of tens of megabytes is never held in memory whole.
            if (buffer.size() >= (1u << 20)) {
                flush();
            }
        });
        // Whatever came after the last full buffer is still waiting here; small members are
        // written by this call alone.
        flush();
        gsf_output_close(member);
        g_object_unref(member);
        return written;
    }

  private:
    // Takes over error: the message is copied before the GError that owns it is freed. A null
    // error is allowed and reads as "unknown error".
    [[noreturn]] static void Fail(GError* error) {
        const std::string why = error != nullptr ? error->message : "unknown error";
        if (error != nullptr) {
            g_error_free(error);
        }
        throw std::runtime_error("cannot write the zip archive: " + why);
    }

    // The archive writes through this output, so it is opened before m_zip and closed after it.
    GsfOutput* m_file = nullptr;
    GsfOutfile* m_zip = nullptr;
    std::map<std::string, GsfOutfile*, std::greater<>> m_folders;  // closed deepest first
};

using Append = std::function<void(const std::string&)>;

}  // namespace

// Adds up what Member returns for each part. The parts depend on one another: the workbook names
// its sheet by relationship id, the relationships give the file for that id, and the sheet's name
// cells point into the shared strings by position.
std::uint64_t WriteTallXlsx(const std::string& path) {
    ZipWriter zip(path);
    std::uint64_t xml = 0;
    xml += zip.Member("[Content_Types].xml", true, [](const Append& out) {
        out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Types "
            "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    });
    xml += zip.Member("xl/workbook.xml", true, [](const Append& out) {
        out(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<workbook xmlns=\"") +
            kMain +
            "\" xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><workbookPr "
            "date1904=\"false\"/><sheets><sheet name=\"Directory\" sheetId=\"1\" state=\"visible\" "
            "r:id=\"rId2\"/></sheets></workbook>");
    });
    // The id "rId2" must match the r:id in xl/workbook.xml, and the targets are relative to xl/,
    // so they have to follow the member names used below.
    xml += zip.Member("xl/_rels/workbook.xml.rels", true, [](const Append& out) {
        out(std::string(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Relationships "
                "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\"><Relationship "
                "Id=\"rId2\" Type=\"") +
            kRelationshipTypes +
            "worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId3\" Type=\"" +
            kRelationshipTypes + "sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    });
    xml += zip.Member("xl/sharedStrings.xml", true, [](const Append& out) {
        // Two headings and the names of rows 2 to kTallRows make kTallRows + 1 strings. None
        // repeats, so count and uniqueCount are equal.
        out(std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<sst xmlns=\"") +
            kMain + "\" count=\"" + std::to_string(kTallRows + 1) + "\" uniqueCount=\"" +
            std::to_string(kTallRows + 1) +
            "\"><si><t xml:space=\"preserve\">Name</t></si><si><t xml:space=\"preserve\">Phone</t></si>");
        // The headings hold indexes 0 and 1, so the name of row 2 gets index 2, and from there
        // each name's index equals its row number. The sheet relies on this order.
        for (std::uint32_t row = 2; row <= kTallRows; ++row) {
            out("<si><t xml:space=\"preserve\">" + Name(row) + "</t></si>");
        }
        out("</sst>");
    });
    xml += zip.Member("xl/worksheets/sheet1.xml", true, [](const Append& out) {
        out(std::string(
                "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<worksheet xmlns=\"") +
            kMain + "\"><dimension ref=\"A1:B" + std::to_string(kTallRows) + "\"/><sheetData>");
        // Starts with the quote that closes the r attribute, so it must follow the row number
        // directly.
        const std::string rowAttributes =
            "\" customFormat=\"false\" ht=\"12.8\" hidden=\"false\" customHeight=\"false\" "
            "outlineLevel=\"0\" "
            "collapsed=\"false\">";
        out("<row r=\"1" + rowAttributes +
            "<c r=\"A1\" s=\"0\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"0\" t=\"s\"><v>1</v></c></row>");
        for (std::uint32_t row = 2; row <= kTallRows; ++row) {
            const std::string number = std::to_string(row);
            // The row number serves three times: as the row's r, in both cell references, and as
            // the shared string index in column A. Row 2 holds A2 with index 2 and B2 with the
            // plain number 5838.
            out("<row r=\"" + number + rowAttributes + "<c r=\"A" + number + "\" s=\"0\" t=\"s\"><v>" +
                number + "</v></c><c r=\"B" + number + "\" s=\"0\" t=\"n\"><v>" + std::to_string(Phone(row)) +
                "</v></c></row>");
        }
        out("</sheetData></worksheet>");
    });
    return xml;
}

// Keeps names and phones inline in content.xml, with no string table, so each row stands by itself
// and order matters only for the row numbers.
std::uint64_t WriteTallOds(const std::string& path) {
    ZipWriter zip(path);
    std::uint64_t xml = 0;
    // OpenDocument wants this member first and uncompressed, so that a reader can tell the file
    // type from the leading bytes. It is not XML, so its size stays out of the sum.
    zip.Member("mimetype", false,
               [](const Append& out) { out("application/vnd.oasis.opendocument.spreadsheet"); });
    xml += zip.Member("META-INF/manifest.xml", true, [](const Append& out) {
        out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<manifest:manifest "
            "xmlns:manifest=\"urn:oasis:names:tc:opendocument:xmlns:manifest:1.0\"><manifest:file-entry "
            "manifest:full-path=\"content.xml\" manifest:media-type=\"text/xml\"/></manifest:manifest>");
    });
    xml += zip.Member("content.xml", true, [](const Append& out) {
        out("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<office:document-content "
            "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
            "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
            "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
            "xmlns:calcext=\"urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0\" "
            "office:version=\"1.3\"><office:body><office:spreadsheet><table:table table:name=\"Directory\" "
            "table:style-name=\"ta1\"><table:table-column table:style-name=\"co1\" "
            "table:number-columns-repeated=\"2\" table:default-cell-style-name=\"Default\"/>");
        // Opens a string cell as far as its paragraph; each use has to add the content and close
        // both elements.
        const std::string text =
            "<table:table-cell office:value-type=\"string\" calcext:value-type=\"string\"><text:p>";
        out("<table:table-row table:style-name=\"ro1\">" + text + "Name</text:p></table:table-cell>" + text +
            "Phone</text:p></table:table-cell></table:table-row>");
        for (std::uint32_t row = 2; row <= kTallRows; ++row) {
            const std::string phone = std::to_string(Phone(row));
            // The phone is written twice: office:value carries the number, the paragraph the text
            // shown for it.
            out("<table:table-row table:style-name=\"ro1\">" + text + Name(row) +
                "</text:p></table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"" +
                phone + "\" calcext:value-type=\"float\"><text:p>" + phone +
                "</text:p></table:table-cell></table:table-row>");
        }
        out("</table:table></office:spreadsheet></office:body></office:document-content>");
    });
    return xml;
}

}  // namespace phonecheck::bench
