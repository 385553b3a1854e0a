#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later

"""Writes the hand-made seeds of the .xlsx and .ods fuzz targets into corpus/xlsx_loader and
corpus/ods_loader: small packages whose parts are stored, not compressed, so that the fuzzer's mutations
reach the XML directly. Each seed shows forms the loaders read (cell kinds, strings, styles, repeats).
Run from this folder: python3 make_zip_seeds.py"""
import os
import zipfile

MAIN = "http://schemas.openxmlformats.org/spreadsheetml/2006/main"
RELS = "http://schemas.openxmlformats.org/package/2006/relationships"
REL_TYPES = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/"


def write_zip(path, members):
    with zipfile.ZipFile(path, "w", zipfile.ZIP_STORED) as archive:
        for name, data in members:
            info = zipfile.ZipInfo(name, date_time=(1980, 1, 1, 0, 0, 0))
            archive.writestr(info, data)


def xlsx(path, sheets, shared_strings=None, styles=None, workbook_pr=""):
    """sheets: (name, kind, xml); kind is worksheet or chartsheet."""
    rels = ""
    sheet_list = ""
    members = [("[Content_Types].xml", '<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>')]
    for i, (name, kind, xml) in enumerate(sheets, 1):
        rels += f'<Relationship Id="rId{i}" Type="{REL_TYPES}{kind}" Target="worksheets/sheet{i}.xml"/>'
        sheet_list += f'<sheet name="{name}" sheetId="{i}" r:id="rId{i}"/>'
        members.append((f"xl/worksheets/sheet{i}.xml", xml))
    if shared_strings is not None:
        rels += f'<Relationship Id="rIdS" Type="{REL_TYPES}sharedStrings" Target="sharedStrings.xml"/>'
        members.append(("xl/sharedStrings.xml", f'<sst xmlns="{MAIN}">' + "".join(f"<si>{s}</si>" for s in shared_strings) + "</sst>"))
    if styles is not None:
        rels += f'<Relationship Id="rIdY" Type="{REL_TYPES}styles" Target="/xl/styles.xml"/>'
        members.append(("xl/styles.xml", styles))
    members.append(("xl/workbook.xml", f'<workbook xmlns="{MAIN}" xmlns:r="{REL_TYPES[:-1]}"><workbookPr {workbook_pr}/>'
                    f"<sheets>{sheet_list}</sheets></workbook>"))
    members.append(("xl/_rels/workbook.xml.rels", f'<Relationships xmlns="{RELS}">{rels}</Relationships>'))
    write_zip(path, members)


def worksheet(rows):
    return f'<worksheet xmlns="{MAIN}"><dimension ref="A1:C3"/><sheetData>{rows}</sheetData></worksheet>'


STYLES = (f'<styleSheet xmlns="{MAIN}"><numFmts count="1"><numFmt numFmtId="164" formatCode="dd\\.mm\\.yyyy hh:mm"/>'
          '</numFmts><cellXfs count="3"><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/></cellXfs></styleSheet>')

ODS_CONTENT = ('<?xml version="1.0" encoding="UTF-8"?><office:document-content '
               'xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0" '
               'xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" '
               'xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" '
               'xmlns:calcext="urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0">'
               "<office:body><office:spreadsheet>{}</office:spreadsheet></office:body></office:document-content>")
MANIFEST = ('<manifest:manifest xmlns:manifest="urn:oasis:names:tc:opendocument:xmlns:manifest:1.0">'
            '<manifest:file-entry manifest:full-path="content.xml" manifest:media-type="text/xml">{}'
            "</manifest:file-entry></manifest:manifest>")


def ods(path, tables, encryption=""):
    write_zip(path, [("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
                     ("META-INF/manifest.xml", MANIFEST.format(encryption)),
                     ("content.xml", ODS_CONTENT.format(tables))])


def main():
    os.makedirs("corpus/xlsx_loader", exist_ok=True)
    os.makedirs("corpus/ods_loader", exist_ok=True)
    xlsx("corpus/xlsx_loader/stored_every_cell_kind.xlsx",
         [("Sheet1", "worksheet", worksheet(
             '<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c><c r="C1" t="inlineStr"><is><t>0815</t></is></c></row>'
             '<row r="2"><c r="A2"><v>1234</v></c><c r="B2" t="b"><v>1</v></c><c r="C2" t="e"><v>#DIV/0!</v></c></row>'
             '<row r="3"><c r="A3" s="1"><v>45366</v></c><c r="B3" s="2"><v>45366.5</v></c><c r="C3" t="d"><v>2024-03-15T12:00:00</v></c></row>'
             '<row><c t="str"><f>"0"&amp;"815"</f><v>0815</v></c><c s="1"/><c><f>A1</f></c></row>'))],
         shared_strings=["<t>plain</t>", '<r><t xml:space="preserve">Anna </t></r><r><rPr><b/></rPr><t>Schmidt_x000D_</t></r>'
                         '<rPh sb="0" eb="1"><t>x</t></rPh>'],
         styles=STYLES, workbook_pr='date1904="1"')
    xlsx("corpus/xlsx_loader/stored_chartsheet_and_two_sheets.xlsx",
         [("Chart", "chartsheet", f'<chartsheet xmlns="{MAIN}"/>'),
          ("Second", "worksheet", worksheet('<row r="1"><c r="B1"><v>2</v></c></row>')),
          ("First", "worksheet", worksheet('<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>'))])
    ods("corpus/ods_loader/stored_every_value_type.ods",
        '<table:table table:name="Sheet1"><table:table-column table:number-columns-repeated="3"/>'
        '<table:table-row><table:table-cell office:value-type="float" office:value="1234"><text:p>1234</text:p></table:table-cell>'
        '<table:table-cell office:value-type="percentage" office:value="0.5"/><table:table-cell office:value-type="currency" office:value="1.5"/></table:table-row>'
        '<table:table-row><table:table-cell office:value-type="date" office:date-value="2024-03-15T12:30:00"/>'
        '<table:table-cell office:value-type="time" office:time-value="PT12H30M00S"/>'
        '<table:table-cell office:value-type="boolean" office:boolean-value="true"/></table:table-row>'
        '<table:table-row><table:table-cell office:value-type="string"><text:p>a<text:s text:c="2"/>b<text:tab/>'
        '<text:span>c</text:span><text:line-break/></text:p><text:p>second</text:p></table:table-cell>'
        '<table:table-cell table:formula="of:=1/0" office:value-type="string" office:string-value="" calcext:value-type="error">'
        '<text:p>#DIV/0!</text:p></table:table-cell><table:table-cell office:value-type="string" office:string-value="0815">'
        '<office:annotation><text:p>note</text:p></office:annotation></table:table-cell></table:table-row>'
        '<table:table-row><table:table-cell table:formula="of:=&quot;&quot;"><text:p/></table:table-cell></table:table-row>'
        '</table:table><table:table table:name="Second"><table:table-row><table:table-cell/></table:table-row></table:table>')
    ods("corpus/ods_loader/stored_repeats_and_covered_cells.ods",
        '<table:table table:name="Sheet1"><table:table-header-rows><table:table-row table:number-rows-repeated="3">'
        '<table:table-cell office:value-type="float" office:value="5" table:number-columns-repeated="2"/>'
        '<table:table-cell table:number-columns-spanned="2" office:value-type="string"><text:p>merged</text:p></table:table-cell>'
        '<table:covered-table-cell/><table:table-cell table:number-columns-repeated="1019"/></table:table-row>'
        '</table:table-header-rows><table:table-row table:number-rows-repeated="1048573">'
        '<table:table-cell table:number-columns-repeated="1024"/></table:table-row></table:table>')
    ods("corpus/ods_loader/stored_encrypted_content.ods", "",
        '<manifest:encryption-data manifest:checksum="x"><manifest:algorithm manifest:algorithm-name="AES"/></manifest:encryption-data>')


if __name__ == "__main__":
    main()
