// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run/run_warnings.h"

#include <algorithm>
#include <cstdio>

#include "common/input_kind.h"
#include "readers/code_table.h"
#include "readers/directory_file.h"
#include "readers/directory_near_misses.h"

namespace phonecheck {
namespace {

// A number as its four digits: "0815".
std::string FourDecimal(std::uint16_t number) {
    // %04u pads but never cuts: 815 gives "0815", while 65535, the largest 16-bit value, gives
    // five digits, which the buffer still holds.
    char text[16];
    std::snprintf(text, sizeof text, "%04u", static_cast<unsigned>(number));
    return text;
}

// "1 byte", "12 bytes".
std::string Counted(std::size_t count, const std::string& one, const std::string& many) {
    // Only exactly 1 takes the singular, so 0 gives "0 bytes". Callers may pass a verb along with
    // the noun, as in "1 more code is", to keep the sentence in agreement.
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Serves both the Cos.dat file and the Tab file, as kindAndName already says which one is meant.
// One byte left over gives "the 1 byte after it is not read".
std::string NulWarning(const std::string& kindAndName, const NulByteStop& stop) {
    return kindAndName + ": a NUL byte on line " + std::to_string(stop.line) + " ends the text; the " +
           Counted(stop.bytesAfter, "byte", "bytes") + " after it " + (stop.bytesAfter == 1 ? "is" : "are") +
           " not read";
}

// A number as a Cos.dat line's columns 1-4 would hold it: "124" as 0124; a longer one as it stands.
std::string FourDigitsOf(const std::string& digits) {
    // The length test must come first: 4 - size is unsigned and would wrap to a huge count for a
    // longer text. "7" becomes "0007".
    return digits.size() < 4 ? std::string(4 - digits.size(), '0') + digits : digits;
}

// Why a misplaced line did not count as it was probably meant, and how to write it.
std::string MisplacedLineWarning(const std::string& where, const CosMisplacedLine& misplaced) {
    const std::string start =
        where + ", line " + std::to_string(misplaced.line) + " holds '" + misplaced.text + "': ";
    // A line marked as read did enter the table, but with a code cut to its first four digits:
    // "22001" is reported as giving the code 0x2200. std::stoul throws when the text does not
    // start with a hexadecimal digit, so a line marked as read must have one there.
    if (misplaced.read) {
        return start + "only columns 6-9 are read as its code, so it gives the code " +
               CodeText(static_cast<std::uint32_t>(std::stoul(misplaced.code.substr(0, 4), nullptr, 16))) +
               " the number " + misplaced.number + "; a code has four hexadecimal digits";
    }
    std::string fix;
    // Only one piece of advice is given, and the number is looked at before the code, so a line
    // with both at fault is told about the number. The last branch is reached with at most four
    // digits and a four-character code, which lets it spell out the whole line: "124" and "2205"
    // give '0124 2205'.
    if (misplaced.number.size() > 4) {
        fix = "a number has four digits";
    } else if (misplaced.code.size() != 4) {
        fix = "a code has four hexadecimal digits";
    } else {
        fix = "write it as '" + FourDigitsOf(misplaced.number) + " " + misplaced.code + "'";
    }
    return start +
           "a line gives a code its number only with the number in columns 1-4 and the code in "
           "columns 6-9, so this one gives none; " +
           fix;
}

void AddCosMisplacedLineWarnings(std::vector<std::string>& warnings, const std::string& where,
                                 const CosTableReading& cos) {
    for (const CosMisplacedLine& misplaced : cos.misplacedLines) {
        warnings.push_back(MisplacedLineWarning(where, misplaced));
    }
    // misplacedLineCount counts the lines that were found, while misplacedLines may hold fewer of
    // them. The comparison also guards the unsigned subtraction below: 12 found and 10 held add
    // one warning about "2 more lines".
    if (cos.misplacedLineCount > cos.misplacedLines.size()) {
        const std::size_t more = cos.misplacedLineCount - cos.misplacedLines.size();
        warnings.push_back(where + ": " + Counted(more, "more line", "more lines") + " " +
                           (more == 1 ? "holds" : "hold") +
                           " a number and a code outside columns 1-4 and 6-9");
    }
}

std::string CodeGivenAgainWarning(const std::string& where, const CosCodeGivenAgain& again) {
    // The number given last is the one that stands. Zero means no number here, so a code given
    // 1234 and later 0000 ends up without one, which the added words point out.
    const std::string stands = FourDecimal(again.lastNumber) + " stands" +
                               (again.lastNumber == 0 ? ", so the code has no number" : "");
    // With two lines both numbers can be shown in full. With more, only the first and the last are
    // carried in again, so the text gives the number of lines and those two ends.
    if (again.lines == 2) {
        return where + ", lines " + std::to_string(again.firstLine) + " and " +
               std::to_string(again.lastLine) + " both give the code " + CodeText(again.code) +
               " a number (" + FourDecimal(again.firstNumber) + ", then " + FourDecimal(again.lastNumber) +
               "); " + stands;
    }
    return where + ": " + std::to_string(again.lines) + " lines give the code " + CodeText(again.code) +
           " different numbers, from line " + std::to_string(again.firstLine) + " (" +
           FourDecimal(again.firstNumber) + ") to line " + std::to_string(again.lastLine) + " (" +
           FourDecimal(again.lastNumber) + "); " + stands;
}

void AddCosCodeGivenAgainWarnings(std::vector<std::string>& warnings, const std::string& where,
                                  const CosTableReading& cos) {
    // Here the full list arrives and the cut is made on the spot, unlike the misplaced lines,
    // which come with a separate total. If the limit were 3, five codes would give three warnings
    // and then "2 more codes are".
    const std::size_t named = std::min(cos.codesGivenAgain.size(), kCosLinesNamed);
    for (std::size_t i = 0; i < named; ++i) {
        warnings.push_back(CodeGivenAgainWarning(where, cos.codesGivenAgain[i]));
    }
    if (cos.codesGivenAgain.size() > named) {
        const std::size_t more = cos.codesGivenAgain.size() - named;
        warnings.push_back(where + ": " + Counted(more, "more code is", "more codes are") +
                           " given different numbers on more than one line");
    }
}

void AddCosWarnings(std::vector<std::string>& warnings, const std::string& cosFile, const CheckState& state) {
    const std::string where = InputNamed(InputKind::CosFile, cosFile);
    const CosFileReading& cos = state.cosReading;
    // There is no return after this warning: the ones that follow, such as a NUL byte or an early
    // stop, may be the very reason why the table is empty.
    if (!CodeTableHasNumbers(state.CodeTable)) {
        warnings.push_back("The " + InputNamed(InputKind::CosFile, cosFile) +
                           " gives no code a telephone number; is it the right file?");
    }
    if (cos.nulStop) {
        warnings.push_back(NulWarning(where, *cos.nulStop));
    }
    // Only the first such line is described. The total, which includes that line, is added from
    // two lines on.
    if (cos.codesBelowTable) {
        const CosCodesBelowTable& below = *cos.codesBelowTable;
        warnings.push_back(
            where + ", line " + std::to_string(below.firstLine) + ": the code " + CodeText(below.firstCode) +
            " lies below 2200, where no code has a number" +
            (below.lines > 1 ? "; " + std::to_string(below.lines) + " lines give such codes" : "") +
            "; is a code cut short?");
    }
    // The count covers lines with a number after the stop, not all lines after it. A count of 0
    // would read "the 0 lines ... are not read".
    if (cos.stoppedEarly) {
        const CosReadingStop& stop = *cos.stoppedEarly;
        warnings.push_back(where + ", line " + std::to_string(stop.line) + ": the code " +
                           CodeText(stop.code) + " lies above 31A0 and ends the reading; the " +
                           Counted(stop.linesNotRead, "line", "lines") + " with a number after it " +
                           (stop.linesNotRead == 1 ? "is" : "are") + " not read");
    }
    AddCosMisplacedLineWarnings(warnings, where, cos);
    AddCosCodeGivenAgainWarnings(warnings, where, cos);
}

// A formula in column B whose value was never computed gives no number, though it stands for one:
// always a slip (a program wrote the workbook without calculating it).
void AddUncomputedFormulaWarning(std::vector<std::string>& warnings, const std::string& directoryFile,
                                 const DirectoryReadingNotes& notes) {
    // Without such a cell firstUncomputedRow names no row, so it must not be used before this
    // test.
    if (notes.uncomputedCells == 0) {
        return;
    }
    warnings.push_back(
        InputNamed(InputKind::DirectoryFile, directoryFile) + ", cell B" +
        std::to_string(notes.firstUncomputedRow) + " holds a formula whose value was never computed" +
        (notes.uncomputedCells > 1 ? " (" + std::to_string(notes.uncomputedCells) + " cells of column B do)"
                                   : "") +
        "; open and save the workbook in a spreadsheet program");
}

void AddDirectoryWarnings(std::vector<std::string>& warnings, const std::string& directoryFile,
                          const CheckState& state) {
    // An empty Directory does not end the function. A column B made up of uncomputed formulas gets
    // both warnings, and the second explains the first.
    if (state.DirectoryCount <= 0) {
        warnings.push_back("Column B of the " + InputNamed(InputKind::DirectoryFile, directoryFile) +
                           " holds no four-digit number; is it the right file?");
    }
    AddUncomputedFormulaWarning(warnings, directoryFile, state.DirectoryNotes);
}

// Looks for A to F in either case, so "0815" gives false and "0815 Fax" gives true because of its
// F and a.
bool HasHexLetter(const std::string& text) {
    return text.find_first_of("ABCDEFabcdef") != std::string::npos;
}

// Why a cell that may mean a listed number did not count.
std::string NearMissWarning(const std::string& directoryFile, const NearMissCell& cell) {
    const std::string number = FourDecimal(cell.nearMiss.number);
    // Text is quoted so that the reader sees where it begins and ends; a number cell's content
    // stands bare.
    const std::string held = cell.numberCell ? cell.held : "the text '" + cell.held + "'";
    std::string why;
    // For a dropped zero the advice depends on the cell type. A number cell holding 815 would lose
    // the zero again when 0815 is typed, so the text format is mentioned, whereas a text cell only
    // needs the zero written.
    if (cell.nearMiss.form == NearMissForm::LeadingZerosDropped) {
        why = cell.numberCell ? "only cells of four digits count; a spreadsheet drops the leading zero of " +
                                    number + " in a number cell unless the cell is formatted as text"
                              : "only cells of four digits count; write " + number + " with its leading zero";
    } else {
        // Every other form lands here and is explained by its digit count. The remark about
        // letters is meant for text, where a word can add digits that the user would not expect,
        // so number cells don't get it.
        why = "only cells of exactly four digits count, and this one holds " +
              std::to_string(cell.nearMiss.digits) +
              (HasHexLetter(cell.held) && !cell.numberCell ? " (the letters A to F count as digits)" : "") +
              "; write " + number + " alone";
    }
    // The closing bracket prints the number without padding, 815 rather than 0815, while the
    // advice before it uses the four-digit form.
    return InputNamed(InputKind::DirectoryFile, directoryFile) + ", cell B" + std::to_string(cell.row) +
           " holds " + held + ": " + why + " (" + std::to_string(cell.nearMiss.number) +
           " is listed as an illegal phone)";
}

void AddNearMissWarnings(std::vector<std::string>& warnings, const std::string& directoryFile,
                         const NearMissCells& directoryNearMisses, const std::vector<bool>& listed) {
    // Of filters by the numbers this scan listed, so the scan must be complete before this runs.
    // It gives a limited number of cells together with the total found.
    const NearMissCells::Listed nearMisses = directoryNearMisses.Of(listed, kNearMissCellsNamed);
    for (const NearMissCell& cell : nearMisses.cells) {
        warnings.push_back(NearMissWarning(directoryFile, cell));
    }
    // Comparing before subtracting keeps the unsigned difference from wrapping, and nothing is
    // added when every match was named.
    if (nearMisses.total > nearMisses.cells.size()) {
        const std::size_t more = nearMisses.total - nearMisses.cells.size();
        warnings.push_back(InputNamed(InputKind::DirectoryFile, directoryFile) + ": " +
                           Counted(more, "more cell", "more cells") + " of column B " +
                           (more == 1 ? "holds" : "hold") + " a listed number in a form that does not count");
    }
}

// "(3 such lines)" after the first of several, nothing after the only one.
std::string MoreOf(std::size_t count, const std::string& what) {
    // The count includes the line already described. The result begins with a space and is empty
    // for a single line, so callers can append it directly: 3 gives " (3 such lines)".
    return count > 1 ? " (" + std::to_string(count) + " " + what + ")" : "";
}

// Lines that move the codes of the data lines after them: one cut below 68 characters, one of 68 or more
// without a status field.
void AddTabMovingLineWarnings(std::vector<std::string>& warnings, const std::string& where,
                              const TabScanSummary& tab) {
    // This test and the next are independent, so a dump with both kinds of line gets two warnings,
    // each describing the first line of its kind and counting only its own kind.
    if (tab.firstShortDataLine) {
        const TabMovingLine& first = *tab.firstShortDataLine;
        warnings.push_back(where + ", line " + std::to_string(first.line) + " has " +
                           std::to_string(first.length) +
                           " characters, so it is no data line and the codes after it move" +
                           MoreOf(tab.shortDataLines, "such lines"));
    }
    if (tab.firstLineWithoutStatus) {
        const TabMovingLine& first = *tab.firstLineWithoutStatus;
        warnings.push_back(where + ", line " + std::to_string(first.line) + " has " +
                           std::to_string(first.length) +
                           " characters but no status field, so it counts as a data line and the codes after "
                           "it move" +
                           MoreOf(tab.linesWithoutStatus, "such lines"));
    }
}

void AddTabLabelWarning(std::vector<std::string>& warnings, const std::string& where,
                        const TabScanSummary& tab) {
    if (!tab.firstMislabelled) {
        return;
    }
    // A label is compared with the code position reached by counting data lines, so one missing
    // line can put many later labels out of step. That is why only the first mismatch is described
    // and the rest are counted.
    const TabLabelMismatch& first = *tab.firstMislabelled;
    warnings.push_back(where + ", line " + std::to_string(first.line) + " is labelled " +
                       CodeText(first.label) + " but holds the codes from " + CodeText(first.firstCode) +
                       " on; is a data line missing or added above it?" +
                       MoreOf(tab.mislabelledLines, "data lines disagree with their labels"));
}

// A text that is no Tab file (most statuses odd), or a status that decides about a code with a number.
void AddTabStatusWarning(std::vector<std::string>& warnings, const std::string& where,
                         const TabScanSummary& tab) {
    if (!tab.firstOddStatus) {
        return;
    }
    const TabOddStatus& first = *tab.firstOddStatus;
    // The place is built once for both endings below. They differ in what they suggest: mostly odd
    // statuses point to a wrong file, a few point to damage in the right one.
    const std::string place = where + ", line " + std::to_string(first.line) + ", field " +
                              std::to_string(first.field) + " (code " + CodeText(first.code) +
                              "): the status '" + first.status + "'";
    if (tab.mostStatusesOdd) {
        warnings.push_back(place + " holds a character that is no hexadecimal digit" +
                           MoreOf(tab.oddStatusFields, "status fields do") + "; is it the right file?");
    } else {
        warnings.push_back(place + " of a code with a number holds a character that is no hexadecimal digit" +
                           MoreOf(tab.oddStatusFields, "such status fields") + "; is the dump damaged?");
    }
}

// Codes with a number beyond the last data line: never checked.
void AddTabCoverageWarning(std::vector<std::string>& warnings, const CheckReadings& readings) {
    // Absent when no code with a number was left over, so a complete dump adds nothing.
    if (!readings.tab.codesNotReached) {
        return;
    }
    const TabCodesNotReached& notReached = *readings.tab.codesNotReached;
    // This piece is set between "gives" and "not checked" in the sentence below, so both forms
    // must end in a verb. One code gives "the code 2300 a number, and it is", while five give "5
    // codes from 2300 on a number, and they are".
    const std::string given = notReached.codes == 1
                                  ? "the code " + CodeText(notReached.firstCode) + " a number, and it is"
                                  : std::to_string(notReached.codes) + " codes from " +
                                        CodeText(notReached.firstCode) + " on a number, and they are";
    warnings.push_back(InputNamed(InputKind::TabFile, readings.tabFile) + " ends at line " +
                       std::to_string(notReached.lastDataLine) + " with the codes up to " +
                       CodeText(notReached.lastCode) + "; the " +
                       InputNamed(InputKind::CosFile, readings.cosFile) + " gives " + given +
                       " not checked; is the dump cut short?");
}

// The listed numbers stand in column B of another worksheet than the first, the only one read.
void AddOtherSheetWarning(std::vector<std::string>& warnings, const std::string& directoryFile,
                          const std::optional<ListedOnOtherSheet>& found) {
    // Empty when the search found nothing and also when it was not made: RunCheck skips it for a
    // workbook of one sheet.
    if (!found) {
        return;
    }
    // Three wordings: 3 found of 5 listed gives "3 of the 5 numbers", 5 of 5 gives "all 5
    // numbers", and 1 of 1 gives "the number", which avoids "all 1 numbers".
    const std::string held = found->held < found->listed
                                 ? std::to_string(found->held) + " of the " + std::to_string(found->listed) +
                                       " numbers listed as illegal phones"
                                 : (found->listed == 1 ? "the number listed as an illegal phone"
                                                       : "all " + std::to_string(found->listed) +
                                                             " numbers listed as illegal phones");
    warnings.push_back(InputNamed(InputKind::DirectoryFile, directoryFile) + ": column B of the worksheet '" +
                       found->sheet + "' holds " + held + "; only the first worksheet, '" +
                       found->firstSheet + "', is read");
}

void AddTabWarnings(std::vector<std::string>& warnings, const CheckReadings& readings) {
    const std::string where = InputNamed(InputKind::TabFile, readings.tabFile);
    const TabScanSummary& tab = readings.tab;
    // The checks below still run without a data line. A NUL byte near the start, for instance, can
    // explain why none was found.
    if (tab.dataLines == 0) {
        warnings.push_back("The " + InputNamed(InputKind::TabFile, readings.tabFile) +
                           " holds no data line (a line of at least 68 characters); is it the right file?");
    }
    if (readings.tabNulStop) {
        warnings.push_back(NulWarning(where, *readings.tabNulStop));
    }
    AddTabMovingLineWarnings(warnings, where, tab);
    AddTabLabelWarning(warnings, where, tab);
    AddTabStatusWarning(warnings, where, tab);
    AddTabCoverageWarning(warnings, readings);
}

}  // namespace

// The warnings follow the order in which the files were asked for: Cos.dat, Directory, Tab. The
// two that depend on the listed numbers stand with the Directory, though they need the finished
// Tab scan. state and readings must come from the same run, as the texts combine file names from
// one with findings from the other.
std::vector<std::string> RunWarnings(const CheckState& state, const CheckReadings& readings) {
    std::vector<std::string> warnings;
    AddCosWarnings(warnings, readings.cosFile, state);
    AddDirectoryWarnings(warnings, readings.directoryFile, state);
    AddNearMissWarnings(warnings, readings.directoryFile, state.DirectoryNearMisses, readings.tab.listed);
    AddOtherSheetWarning(warnings, readings.directoryFile, readings.listedOnOtherSheet);
    AddTabWarnings(warnings, readings);
    return warnings;
}

// Takes no scan result, so the near misses and the other worksheets, which both depend on listed
// numbers, are left out. The remaining warnings come from the same functions as in RunWarnings,
// which keeps the wording alike in both.
std::vector<std::string> CosAndDirectoryWarnings(const CheckState& state, const std::string& cosFile,
                                                 const std::string& directoryFile) {
    std::vector<std::string> warnings;
    AddCosWarnings(warnings, cosFile, state);
    AddDirectoryWarnings(warnings, directoryFile, state);
    return warnings;
}

}  // namespace phonecheck
