// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Start, Sort and Save as the user drives them: real clicks, the real file dialogs answered by a
// ModalAnswerer, the error and warning boxes read back. Each failure of a check run leaves the list, the
// count and the busy notice as documented, and the window goes on working afterwards; a run whose inputs
// look wrong warns once; Save never overwrites an input of the check the list shows.
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include "app/application_title.h"
#include "app/error_box.h"
#include "app/remembered_folders.h"
#include "readers/check_state.h"
#include "tests/app/effective_user.h"
#include "tests/app/modal_answerer.h"
#include "tests/app/window_fixture.h"
#include "tests/support/temp_dir.h"

using phonecheck::testsupport::ModalAnswerer;
using phonecheck::testsupport::ReadFileBytes;
using phonecheck::testsupport::ResultLinesOf;
using phonecheck::testsupport::SeenDialog;
using phonecheck::testsupport::TabDataLine;
using phonecheck::testsupport::TempDir;

namespace {

// The macro must be a string literal set by the build, because the compiler joins it to the
// literal after it.
const QString kWorkbooks = PHONECHECK_FIXTURES_DIR "/workbooks";

// text in UTF-16, little-endian, after a byte-order mark: every ASCII character followed by a NUL.
std::string Utf16(const std::string& text) {
    // The mark is U+FEFF with its low byte first. "08" becomes FF FE 30 00 38 00. Adding a zero
    // byte is right for ASCII only; other characters would need real conversion.
    std::string bytes = "\xFF\xFE";
    for (const char c : text) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    // Returning false passes the event on, so the watched widget still paints itself; returning
    // true would swallow the very painting that is being counted.
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

}  // namespace

// Each test function, and each row of a table, gets its own scratch folder and window from init.
// The tests queue answers on a ModalAnswerer, click a button of the window, and read the list, the
// count box and the recorded dialogs after the click returns. The click returns only once the
// dialogs it opened are closed, so no test has to wait. RunCheck and Save wrap the two common
// sequences.
class WindowCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { phonecheck::testsupport::StartLikeTheProgram(); }
    void init() {
        // Without this, folders and files chosen in an earlier test would be proposed in this one,
        // and the checks for an empty name box would depend on the order of the tests.
        phonecheck::testsupport::ForgetRememberedFolders();
        m_dir = std::make_unique<TempDir>();
        // Codes 2200-2205 have the numbers 815, 1234, 42, 9012, 1111, 2222.
        m_cos = Write("Cos.dat",
                      "0815 2200\r\n1234 2201\r\n0042 2202\r\n9012 2203\r\n1111 2204\r\n2222 2205\r\n");
        // Thirty-two zeros are sixteen status fields of two characters, for the codes from 2200
        // on. With each status 00, all six codes that have a number in Cos.dat are tested.
        m_tab = Write("Tab.txt", "TAB DUMP\r\n" + TabDataLine(std::string(32, '0')) + "\r\n");
        m_window = phonecheck::testsupport::ShowNewWindow();
    }
    void cleanup() {
        // The window goes before the folder, so it does not outlive the files it was working with.
        m_window.reset();
        m_dir.reset();
    }

    // The numbers are listed in the order of Cos.dat and without leading zeros: 0815 gives 815 and
    // 0042 gives 42. Of the six, 1234 is in the Directory and drops out, which leaves five lines
    // and the count 5.
    void completeRunListsTheIllegalPhones() {
        ModalAnswerer answerer;
        answerer.ChooseFile(m_cos);
        answerer.ChooseFile(kWorkbooks + "/dir_basic.xls");
        answerer.ChooseFile(m_tab);
        PaintCounter noticePaints;
        // The counter is installed after the window is up, so it counts only paints during the
        // run. The notice is hidden again by the end, so a paint is the one trace that it was
        // really shown and not merely set visible. Qt drops the filter by itself when the counter
        // is destroyed.
        m_window->Label1->installEventFilter(&noticePaints);
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);

        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        // dir_basic's column B holds 1234 and 123.
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815", "42", "9012", "1111", "2222"}));
        QCOMPARE(m_window->LE1->text(), QString("5"));
        QVERIFY(!m_window->Label1->isVisible());
        QVERIFY2(noticePaints.paints > 0, "the busy notice was never painted while the workbook was read");

        // The entries stand in the order in which Start opens its dialogs, so entry i is compared
        // with the i-th dialog seen. The first filter of each must be the one selected on opening.
        const std::vector<std::pair<QString, QStringList>> dialogs = {
            {"Open Cos.dat file", {"DAT files (*.dat)", "All files (*)"}},
            {"Open Directory file",
             {"Excel files (*.xls)", "Other workbooks (*.xlsx *.ods *.csv)", "All files (*)"}},
            {"Open Tab file", {"Text files (*.txt)", "All files (*)"}}};
        QCOMPARE(answerer.Seen().size(), dialogs.size());
        for (std::size_t i = 0; i < dialogs.size(); ++i) {
            const SeenDialog& seen = answerer.Seen()[i];
            QCOMPARE(seen.kind, QString("file"));
            QCOMPARE(seen.title, dialogs[i].first);
            QCOMPARE(seen.nameFilters, dialogs[i].second);
            QCOMPARE(seen.selectedNameFilter, dialogs[i].second.constFirst());
            // init has cleared what was remembered, so there is no file to propose.
            QCOMPARE(seen.proposedName, QString());
        }
    }

    // Each filter of the Open dialogs puts its own patterns, one by one, onto the dialog's file list.
    void openDialogsFilterByEachEntrysPatterns() {
        // Filled by the three dialogs together and keyed by the filter's text. "All files (*)"
        // occurs in each dialog and is written three times, so the seven filters seen give five
        // entries.
        QMap<QString, QStringList> patterns;
        const auto recordPatterns = [&](const QString& chosen) {
            // The hook runs later, when its dialog is answered, so it needs its own copy of
            // chosen; patterns is held by reference because the three hooks fill the same map.
            return [&, chosen] {
                auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // The model is what really filters the list of Qt's own dialog. Reading the
                // patterns there shows that "(*.xlsx *.ods *.csv)" arrived as three patterns and
                // not as one string.
                auto* model = dialog->findChild<QFileSystemModel*>();
                QVERIFY(model);
                for (const QString& filter : dialog->nameFilters()) {
                    dialog->selectNameFilter(filter);
                    patterns[filter] = model->nameFilters();
                }
                // Trying the filters changes what the list shows. The first filter and the name
                // are therefore set again, so that the dialog is accepted with the intended file.
                dialog->selectNameFilter(dialog->nameFilters().constFirst());
                dialog->selectFile(chosen);
            };
        };
        const QStringList files = {m_cos, kWorkbooks + "/dir_basic.xls", m_tab};
        ModalAnswerer answerer;
        for (const QString& file : files) {
            answerer.ChooseFile(file, {}, recordPatterns(file));
        }
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(m_window->LE1->text(), QString("5"));

        const QMap<QString, QStringList> expected = {
            {"DAT files (*.dat)", {"*.dat"}},
            {"Excel files (*.xls)", {"*.xls"}},
            {"Other workbooks (*.xlsx *.ods *.csv)", {"*.xlsx", "*.ods", "*.csv"}},
            {"Text files (*.txt)", {"*.txt"}},
            {"All files (*)", {"*"}}};
        QCOMPARE(patterns, expected);
    }

    void sourceT5401SkipsFieldsWithBit7() {
        // Fields: 80 and ff skipped (codes 2200, 2202), 7F and 0a tested.
        const QString tab = Write("T5401.txt", TabDataLine("807Fff0a" + std::string(24, '0')) + "\r\n");
        // Index 1 is the source T5401, which reads each status as a hexadecimal number and looks
        // at bit 7.
        m_window->RG1->SetItemIndex(1);
        RunCheck({m_cos, kWorkbooks + "/dir_basic.xls", tab});
        // Traced: 80 has bit 7 set and drops 815, 7F tests 1234, which is in the Directory, ff
        // drops 42, and 0a tests 9012. The zeros after them test 1111 and 2222, so three numbers
        // remain.
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"9012", "1111", "2222"}));
        QCOMPARE(m_window->LE1->text(), QString("3"));
    }

    // The column says how many dialogs are answered with a file before the next one is cancelled.
    void cancelsEndTheRunSilently_data() {
        QTest::addColumn<int>("answered");
        QTest::newRow("first dialog") << 0;
        QTest::newRow("second dialog") << 1;
        QTest::newRow("third dialog") << 2;
    }
    void cancelsEndTheRunSilently() {
        QFETCH(int, answered);
        // A complete run first, so that there is a list of five and a count for the cancelled run
        // to leave alone. An empty window could not show that nothing was cleared.
        RunCheck({m_cos, kWorkbooks + "/dir_basic.xls", m_tab});
        const QStringList before = ResultLinesOf(*m_window);
        const std::int32_t basicCount = m_window->LastCheckState().DirectoryCount;

        // dir_sheets' first sheet holds three numbers.
        const QStringList files = {m_cos, kWorkbooks + "/dir_sheets.xls"};
        // With answered at 2, both files are chosen and the third dialog is cancelled; with 0, the
        // loop queues nothing and the first dialog gets the cancel.
        ModalAnswerer answerer;
        for (int i = 0; i < answered; ++i) {
            answerer.ChooseFile(files[i]);
        }
        answerer.CancelFileDialog();
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);

        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(ResultLinesOf(*m_window), before);
        QCOMPARE(m_window->LE1->text(), QString("5"));
        QVERIFY(!m_window->Label1->isVisible());
        // The Directory is read before the Tab dialog opens. A cancel at the third dialog
        // therefore finds the three numbers of dir_sheets already in the state, though the list on
        // screen is still the old one; an earlier cancel leaves the count of dir_basic.
        QCOMPARE(m_window->LastCheckState().DirectoryCount, answered == 2 ? 3 : basicCount);
    }

    // Names in the rows: {dir} is the test's scratch folder, {workbooks} the fixture workbooks' folder.
    // The box shows the message; its details part says where and why.
    void failuresShowTheErrorBoxAndTheWindowGoesOn_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("lastBecomesFolder");  // between typing its name and accepting the dialog
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QStringList>("linesAfter");
        // The list of the complete run that precedes each row. A failure in Cos.dat or the
        // Directory comes before the list is touched, so those rows expect it unchanged.
        const QStringList previous = {"815", "42", "9012", "1111", "2222"};
        QTest::newRow("Cos.dat missing")
            << QStringList{"{dir}/missing.dat"} << false << 0 << "Cannot open file {dir}/missing.dat."
            << "{dir}/missing.dat: No such file or directory" << previous;
        // Shown as rich text, the "<i>" would vanish from the path; the row expects it to appear
        // literally in both the message and the details.
        QTest::newRow("Cos.dat missing, its name like markup")
            << QStringList{"{dir}/<i>missing.dat"} << false << 0 << "Cannot open file {dir}/<i>missing.dat."
            << "{dir}/<i>missing.dat: No such file or directory" << previous;
        QTest::newRow("Cos.dat is a folder")
            << QStringList{"{dir}/folder.dat"} << true << 0 << "Cannot open file {dir}/folder.dat."
            << "{dir}/folder.dat: Is a directory" << previous;
        QTest::newRow("Cos.dat code not hexadecimal")
            << QStringList{"{dir}/badcode.dat"} << false << 0 << "'$22G1' is not a valid integer value."
            << "Cos.dat file {dir}/badcode.dat, line 3: the code '22G1' (columns 6-9) is not a hexadecimal "
               "number"
            << previous;
        QTest::newRow("workbook with an error value")
            << QStringList{"{dir}/Cos.dat", "{workbooks}/dir_error.xls"} << false << 0
            << "Invalid variant type conversion."
            << "Directory file {workbooks}/dir_error.xls, cell B2 holds #DIV/0!" << previous;
        // In dir.csv the header is row 1 and "A,1234" is row 2, which reads well; "B,12AB" is row
        // 3, hence cell B3.
        QTest::newRow("Directory text cell not decimal")
            << QStringList{"{dir}/Cos.dat", "{dir}/dir.csv"} << false << 0
            << "'12AB' is not a valid integer value."
            << "Directory file {dir}/dir.csv, cell B3 holds the text '12AB'" << previous;
        // The message already says why, so the details are empty, and the box is then expected to
        // have no details button.
        QTest::newRow("not a workbook") << QStringList{"{dir}/Cos.dat", "{dir}/image.png"} << false << 0
                                        << "'{dir}/image.png' cannot be opened. The file is not a workbook "
                                           "this program can read; it reads "
                                           ".xlsx, .ods, binary .xls and .csv files."
                                        << QString() << previous;
        // By the time the Tab file is opened the old list has been cleared, so this failure leaves
        // an empty list, unlike those of the first two files.
        QTest::newRow("Tab file missing")
            << QStringList{"{dir}/Cos.dat", "{workbooks}/dir_basic.xls", "{dir}/missing.txt"} << false << 0
            << "Cannot open file {dir}/missing.txt."
            << "{dir}/missing.txt: No such file or directory" << QStringList();
        // The scan stops in the middle. Field 1 is 00 and lists 815, field 2 is 00 but 1234 is in
        // the Directory, and field 3 is blank and fails. The list keeps what it had by then, which
        // is 815.
        QTest::newRow("T5401 field not hexadecimal")
            << QStringList{"{dir}/Cos.dat", "{workbooks}/dir_basic.xls", "{dir}/bad.txt"} << false << 1
            << "'$  ' is not a valid integer value."
            << "Tab file {dir}/bad.txt, line 2, field 3 (code 2202): the status '  ' is not a hexadecimal "
               "number"
            << QStringList{"815"};
    }
    void failuresShowTheErrorBoxAndTheWindowGoesOn() {
        QFETCH(QStringList, files);
        QFETCH(bool, lastBecomesFolder);
        QFETCH(int, source);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(QStringList, linesAfter);
        // Six characters and 26 zeros make the 32 of a full line, so only the blank third field is
        // wrong and the line still counts as a data line.
        Write("bad.txt", "TAB DUMP\r\n" + TabDataLine("0000  " + std::string(26, '0')) + "\r\n");
        Write("badcode.dat", "COS TABLE\r\n0815 2200\r\n1234 22G1\r\n");
        Write("dir.csv", "Name,Phone\r\nA,1234\r\nB,12AB\r\n");
        // The length is given because the bytes contain NULs; built from the literal alone, the
        // string would end before the first of them, after eight bytes.
        Write("image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        // This run fills the list and sets the count to 5, the state against which linesAfter and
        // the count below are judged.
        RunCheck({m_cos, kWorkbooks + "/dir_basic.xls", m_tab});

        m_window->RG1->SetItemIndex(source);
        {
            ModalAnswerer answerer;
            for (const QString& file : files) {
                const QString path = Resolve(file);
                std::function<void()> beforeAccept;
                if (lastBecomesFolder && file == files.back()) {
                    // The dialog accepts only a file's name; the name stands for a folder by the time it is
                    // read.
                    Write(QFileInfo(path).fileName().toUtf8().constData(), "");
                    // The swap hangs on the dialog's accepted signal: the dialog has then taken
                    // the name as that of a file, and the window has not read it yet. Done
                    // earlier, the dialog would see a folder and open it instead of accepting it.
                    // The folder is made only if the file could be removed.
                    beforeAccept = [path] {
                        QObject::connect(qobject_cast<QDialog*>(QApplication::activeModalWidget()),
                                         &QDialog::accepted,
                                         [path] { QFile::remove(path) && QDir().mkdir(path); });
                    };
                }
                // beforeAccept is an empty function for the files that stay as they are, and the
                // answerer then skips the hook.
                answerer.ChooseFile(path, {}, beforeAccept);
            }
            answerer.PressOk();
            QTest::mouseClick(m_window->BStart, Qt::LeftButton);

            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            // The message box is the last dialog of the run, after one file dialog for each entry
            // of files. Problems being empty has already shown that no further dialog came.
            const SeenDialog& box = answerer.Seen().back();
            QCOMPARE(box.kind, QString("message"));
            QCOMPARE(box.text, Resolve(message));
            QCOMPARE(box.detail, Resolve(detail));
            QCOMPARE(box.textFormat, Qt::PlainText);
            QCOMPARE(box.title, QString("window_commands_test"));
            QCOMPARE(box.icon, QMessageBox::Critical);
            // QMessageBox adds its "Show Details..." button when a detailed text is set, so the
            // buttons differ with the row.
            const QStringList buttons =
                detail.isEmpty() ? QStringList{"OK"} : QStringList{"OK", "Show Details..."};
            QCOMPARE(box.buttons, buttons);
        }
        QCOMPARE(ResultLinesOf(*m_window), linesAfter);
        // The count is 5 in each row, even where the list is now empty or holds one line: a failed
        // run does not write the count box.
        QCOMPARE(m_window->LE1->text(), QString("5"));
        QVERIFY(!m_window->Label1->isVisible());

        // The window goes on: a new run completes.
        m_window->RG1->SetItemIndex(0);
        // A different workbook from the first run, so a list left over from before cannot pass for
        // the new one. Here 1111 and 2222 are missing from the list and 1234 is in it, which gives
        // four lines.
        RunCheck({m_cos, kWorkbooks + "/dir_sheets_biff5.xls", m_tab});
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815", "1234", "42", "9012"}));
        QCOMPARE(m_window->LE1->text(), QString("4"));
    }

    // A text file chosen as the Directory is refused unless its name says it is delimited text.
    void cosDatChosenAsDirectoryIsRefused() {
        RunCheck({m_cos, kWorkbooks + "/dir_basic.xls", m_tab});
        const QStringList before = ResultLinesOf(*m_window);
        ModalAnswerer answerer;
        answerer.ChooseFile(m_cos);
        // Cos.dat is right for the first dialog and wrong for the second. No answer is queued for
        // a Tab dialog, because the refusal has to come before that dialog opens; if it did open,
        // Problems would report it.
        answerer.ChooseFile(m_cos);
        answerer.PressOk();
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        const SeenDialog& box = answerer.Seen().back();
        QCOMPARE(box.icon, QMessageBox::Critical);
        // Only the start of the message is compared; the rest of its wording may change without
        // failing this test.
        QVERIFY2(box.text.startsWith("'" + m_cos + "' cannot be opened. The file is text"),
                 qPrintable(box.text));
        QCOMPARE(ResultLinesOf(*m_window), before);
        QCOMPARE(m_window->LE1->text(), QString("5"));
    }

    // The order is that of text, character by character, not of numbers. "1000" comes before "123"
    // because '0' is less than '2' in the second place, and "5" comes before "99". A number that
    // is the start of another comes first: "12" before "120".
    void sortPutsTheListInTextOrder_data() {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("sorted");
        QTest::newRow("first differing digit decides")
            << QStringList{"123", "1000", "99", "5"} << QStringList{"1000", "123", "5", "99"};
        QTest::newRow("prefix first") << QStringList{"13", "120", "12"} << QStringList{"12", "120", "13"};
        QTest::newRow("duplicates stay") << QStringList{"77", "5", "77"} << QStringList{"5", "77", "77"};
        QTest::newRow("one line") << QStringList{"42"} << QStringList{"42"};
        QTest::newRow("empty") << QStringList() << QStringList();
    }
    void sortPutsTheListInTextOrder() {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, sorted);
        for (const QString& line : lines) {
            m_window->AppendResult(line.toStdString());
        }
        // The count is set by hand to a value unrelated to the number of lines, so the check at
        // the end shows that Sort neither recounts nor clears it.
        m_window->SetCountText("3");
        QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        QCOMPARE(ResultLinesOf(*m_window), sorted);
        // A second click must change nothing; a button that switched between rising and falling
        // order would fail here.
        QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        QCOMPARE(ResultLinesOf(*m_window), sorted);
        QCOMPARE(m_window->LE1->text(), QString("3"));
    }

    // The file holds the lines in the order on screen, each one ended by CR LF, the last one too.
    // Saving again after Sort onto the same name replaces the content, and the list itself stays
    // as it was.
    void saveWritesTheListAsShown() {
        for (const char* line : {"5", "99", "123"}) {
            m_window->AppendResult(line);
        }
        const QString target = m_dir->PathOf("illegal.txt").c_str();
        Save(target);
        QCOMPARE(ReadFileBytes(target), std::string("5\r\n99\r\n123\r\n"));

        QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        Save(target);
        QCOMPARE(ReadFileBytes(target), std::string("123\r\n5\r\n99\r\n"));
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"123", "5", "99"}));
    }

    // With no lines there are no line ends either, so the file has to be left in place with zero
    // bytes rather than keep "older list" or be deleted.
    void saveOfAnEmptyListEmptiesTheFile() {
        const QString target = Write("illegal.txt", "older list\r\n");
        Save(target);
        QVERIFY(QFile::exists(target));
        QCOMPARE(ReadFileBytes(target), std::string());
    }

    // ".txt" is added only where the typed name has no extension: "illegal" becomes "illegal.txt",
    // and "illegal.lst" stays.
    void typedNameWithoutExtensionGetsTxt_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no extension") << "illegal"
                                      << "illegal.txt";
        QTest::newRow("own extension") << "illegal.lst"
                                       << "illegal.lst";
    }
    void typedNameWithoutExtensionGetsTxt() {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        m_window->AppendResult("815");
        ModalAnswerer answerer;
        // The name is typed bare, as a user would, and the folder is set separately. Only this way
        // does the dialog itself have to complete the name.
        answerer.ChooseFile(typed, m_dir->Path().c_str());
        QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        const QString path = QString::fromStdString(m_dir->PathOf(written.toStdString()));
        QCOMPARE(ReadFileBytes(path), std::string("815\r\n"));
        // SD1 holds the full path with the added extension, not what was typed.
        QCOMPARE(m_window->SD1.FileName, path);
    }

    // FileName changes only when the dialog is confirmed. The first cancel leaves it empty, and
    // after a Save the name of that Save is what later dialogs propose, however often they are
    // cancelled.
    void saveProposesTheLastConfirmedPathAndCancelChangesNothing() {
        m_window->AppendResult("815");
        {
            ModalAnswerer answerer;
            answerer.CancelFileDialog();
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            QCOMPARE(answerer.Seen().at(0).title, QString("Save illegal telephone numbers to file"));
            QCOMPARE(answerer.Seen().at(0).proposedName, QString());
            // The text list first and selected, showing all files; then the reports of the listed check.
            QCOMPARE(answerer.Seen().at(0).nameFilters,
                     QStringList({"Text list (*)", "CSV report (*.csv)", "JSON report (*.json)"}));
            QCOMPARE(answerer.Seen().at(0).selectedNameFilter, QString("Text list (*)"));
            QVERIFY(m_window->SD1.FileName.isEmpty());
        }

        const QString target = m_dir->PathOf("first.txt").c_str();
        Save(target);
        const QString other = m_dir->PathOf("other.txt").c_str();
        // Two rounds, because the first cancel could itself have disturbed the name; the second
        // dialog would then propose something else.
        for (int round = 0; round < 2; ++round) {
            ModalAnswerer cancelling;
            cancelling.CancelFileDialog();
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            QVERIFY2(cancelling.Problems().isEmpty(), qPrintable(cancelling.Problems()));
            QCOMPARE(cancelling.Seen().at(0).proposedName, QString("first.txt"));
            QCOMPARE(cancelling.Seen().at(0).folder, QString(m_dir->Path().c_str()));
            QCOMPARE(m_window->SD1.FileName, target);
        }
        QVERIFY(!QFile::exists(other));
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815"}));
    }

    void saveReplacesAnExistingFileWithoutAQuestion() {
        m_window->AppendResult("42");
        const QString target = Write("illegal.txt", "a much longer older list\r\n");
        Save(target);  // Save fails the test if any other dialog shows up.
        QCOMPARE(ReadFileBytes(target), std::string("42\r\n"));
    }

    // A check that fails in the scan leaves in the list what it listed before it stopped, and the count
    // box keeps the earlier count: Save asks before it writes that list as the text list, No (the
    // default) writing nothing and Yes writing the list. The list of a complete check is saved without a
    // question.
    void saveAsksBeforeTheListOfAFailedCheck_data() {
        QTest::addColumn<QString>("statuses");  // the Tab data line's statuses, scanned under T5401
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<QString>("listedPhones");
        // The blank field decides where the scan stops. It is field 1 here, so nothing is listed;
        // after "0000" it is field 3, so 815 is listed. After ten zeros it is field 6: five codes
        // are tested, 1234 is in the Directory, and four are listed.
        QTest::newRow("none listed") << "  " << QStringList() << "no illegal phone";
        QTest::newRow("one listed") << "0000  " << QStringList({"815"}) << "1 illegal phone";
        QTest::newRow("four listed") << "0000000000  " << QStringList({"815", "42", "9012", "1111"})
                                     << "4 illegal phones";
    }
    void saveAsksBeforeTheListOfAFailedCheck() {
        QFETCH(QString, statuses);
        QFETCH(QStringList, listed);
        QFETCH(QString, listedPhones);
        const std::string fields = statuses.toStdString();
        // The statuses are filled up with zeros to 32 characters, so the line is complete and the
        // blank field is its only fault. "0000  " has 6 characters and gets 26 zeros.
        const QString bad = Write(
            "bad.txt", "TAB DUMP\r\n" + TabDataLine(fields + std::string(32 - fields.size(), '0')) + "\r\n");
        const QString directory = kWorkbooks + "/dir_basic.xls";
        // The complete run sets the count to 5, which the failed run after it has to leave alone
        // although the list then has fewer lines.
        RunCheck({m_cos, directory, m_tab});
        m_window->RG1->SetItemIndex(1);
        {
            ModalAnswerer answerer;
            for (const QString& file : {m_cos, directory, bad}) {
                answerer.ChooseFile(file);
            }
            answerer.PressOk();
            QTest::mouseClick(m_window->BStart, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            QCOMPARE(answerer.Seen().back().icon, QMessageBox::Critical);
        }
        QCOMPARE(ResultLinesOf(*m_window), listed);
        QCOMPARE(m_window->LE1->text(), QString("5"));

        const QString target = m_dir->PathOf("illegal.txt").c_str();
        // No comes first, while the target does not exist yet. The file found after the second
        // round can then only come from Yes.
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            ModalAnswerer answerer;
            answerer.ChooseFile(target);
            answerer.PressButton(answer);
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            // Two dialogs and no more: the file dialog and, once it is confirmed, the question.
            QCOMPARE(answerer.Seen().size(), std::size_t{2});
            const SeenDialog& question = answerer.Seen().back();
            QCOMPARE(question.kind, QString("message"));
            QCOMPARE(question.title, QString("window_commands_test"));
            QCOMPARE(question.text, "The last check failed after it had listed " + listedPhones +
                                        "; the list is not complete. Save it anyway?");
            QCOMPARE(question.textFormat, Qt::PlainText);
            QCOMPARE(question.icon, QMessageBox::Question);
            QCOMPARE(question.buttons, QStringList({"Yes", "No"}));
            QCOMPARE(question.defaultButton, QString("No"));
            QCOMPARE(QFile::exists(target), answer == QMessageBox::Yes);
        }
        // For the row without a listed phone the expected content is empty, but Yes still has to
        // create the file.
        std::string bytes;
        for (const QString& line : listed) {
            bytes += line.toStdString() + "\r\n";
        }
        QCOMPARE(ReadFileBytes(target), bytes);
        QCOMPARE(ResultLinesOf(*m_window), listed);
        QCOMPARE(m_window->LE1->text(), QString("5"));

        // A complete check: its list is saved without a question.
        m_window->RG1->SetItemIndex(0);
        RunCheck({m_cos, directory, m_tab});
        Save(target);  // Save fails the test if any other dialog shows up.
        QCOMPARE(ReadFileBytes(target), std::string("815\r\n42\r\n9012\r\n1111\r\n2222\r\n"));
    }

    // Two kinds of failure: a file that cannot be created or opened for writing, and one that
    // opens but cannot be written. The message differs between them, and the details name the path
    // and the system's reason.
    void saveFailuresAreShownAndLeaveTheWindowAsItWas_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only file") << "{dir}/readonly.txt"
                                        << "Cannot create file {dir}/readonly.txt."
                                        << "{dir}/readonly.txt: Permission denied" << true;
        QTest::newRow("folder missing")
            << "{dir}/no such folder/illegal.txt"
            << "Cannot create file {dir}/no such folder/illegal.txt."
            << "{dir}/no such folder/illegal.txt: No such file or directory" << false;
        // On Linux this device opens normally and refuses each write as a full disk would, so the
        // failure comes while writing and not when the file is created.
        QTest::newRow("full disk") << "/dev/full"
                                   << "Stream write error."
                                   << "/dev/full: No space left on device" << false;
    }
    void saveFailuresAreShownAndLeaveTheWindowAsItWas() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(QString, detail);
        QFETCH(bool, readOnly);
        target = Resolve(target);
        message = Resolve(message);
        detail = Resolve(detail);
        if (target == "/dev/full") {
            // The dialog would add ".txt" to the device's bare name.
            m_window->SD1.DefaultExt.clear();
            m_window->SD1.FilterDefaultExts.clear();
        }
        // Root may write a file whatever its mode, so the read-only mode alone would not make Save
        // fail when the tests run as root. The folder is opened to others so that the unprivileged
        // user can reach the file and is refused by the file itself.
        if (readOnly) {
            Write("readonly.txt", "kept\r\n");
            ::chmod(QFile::encodeName(target).constData(), 0444);
            ::chmod(m_dir->Path().c_str(), 0755);
        }
        m_window->AppendResult("5");
        m_window->AppendResult("99");
        m_window->SetCountText("2");
        {
            // The switch of user has to end with this block: the checks and the second Save after
            // it run with the rights the test started with. For the other rows the optional stays
            // empty and the user is not changed.
            std::optional<phonecheck::testsupport::ScopedUnprivilegedUser> nobody;
            if (readOnly) {
                nobody.emplace();
                QVERIFY(nobody->Ok());
            }
            ModalAnswerer answerer;
            answerer.ChooseFile(target);
            answerer.PressOk();
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            QCOMPARE(answerer.Seen().back().text, message);
            QCOMPARE(answerer.Seen().back().detail, detail);
            QCOMPARE(answerer.Seen().back().icon, QMessageBox::Critical);
        }
        if (readOnly) {
            QCOMPARE(ReadFileBytes(target), std::string("kept\r\n"));
        }
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"5", "99"}));
        QCOMPARE(m_window->LE1->text(), QString("2"));
        // The dialog was confirmed, so SD1 keeps the chosen name even though the writing failed;
        // only a cancel leaves the earlier name.
        QCOMPARE(m_window->SD1.FileName, target);

        // The window goes on: a Save elsewhere works.
        const QString elsewhere = m_dir->PathOf("elsewhere.txt").c_str();
        Save(elsewhere);
        QCOMPARE(ReadFileBytes(elsewhere), std::string("5\r\n99\r\n"));
    }

    // A complete run whose inputs look like the wrong files, or whose readers passed over something inside
    // the right files: the list and the count as the run made them, then one warning box with every
    // warning, each naming its file and the place. Names in the rows: {dir} is the test's scratch folder
    // (Cos.dat and Tab.txt the right files), {workbooks} the fixture workbooks' folder; in the warnings
    // %1, %2 and %3 stand for the three files chosen, {xlsnul} for what a NUL in a binary workbook leaves.
    void implausibleInputsAreWarnedOfOnce_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("warnings");
        QTest::addColumn<QStringList>("lines");
        const QString cos = "{dir}/Cos.dat";
        const QString basic = "{workbooks}/dir_basic.xls";
        const QString empty = "{workbooks}/dir_empty.xls";
        const QString tab = "{dir}/Tab.txt";
        const QString noCode = "The Cos.dat file %1 gives no code a telephone number; is it the right file?";
        const QString noNumber =
            "Column B of the Directory file %2 holds no four-digit number; is it the right file?";
        const QString noDataLine =
            "The Tab file %3 holds no data line (a line of at least 68 characters); is it the right file?";
        // Every code with a number is tested and none is in an empty Directory.
        const QStringList all = {"815", "1234", "42", "9012", "1111", "2222"};
        const QStringList right = {"815", "42", "9012", "1111", "2222"};
        // The control row: no warning is expected, so no message box may come after the three file
        // dialogs.
        QTest::newRow("the right files") << QStringList{cos, basic, tab} << QStringList() << right;
        QTest::newRow("Tab file chosen as Cos.dat")
            << QStringList{tab, basic, tab} << QStringList{noCode} << QStringList();
        // Cos.dat has lines of nine characters, far below the 68 of a data line. No status is
        // read, so no code is tested and the list is empty.
        QTest::newRow("Cos.dat chosen as Tab file")
            << QStringList{cos, basic, cos} << QStringList{noDataLine} << QStringList();
        QTest::newRow("empty Cos.dat")
            << QStringList{"{dir}/empty.dat", basic, tab} << QStringList{noCode} << QStringList();
        // The byte-order mark is enough for the file to be decoded, so the list is the same as for
        // the plain Cos.dat and there is no warning.
        QTest::newRow("Cos.dat saved as UTF-16 is read as meant")
            << QStringList{"{dir}/utf16.dat", basic, tab} << QStringList() << right;
        // One file gives two warnings: the reading ends at the NUL, and the text before it holds
        // no code with a number.
        QTest::newRow("workbook chosen as Cos.dat")
            << QStringList{basic, basic, tab}
            << QStringList{noCode,
                           "Cos.dat file %1: a NUL byte on line 1 ends the text; the {xlsnul} bytes after "
                           "it are not read"}
            << QStringList();
        QTest::newRow("workbook chosen as Tab file")
            << QStringList{cos, basic, basic}
            << QStringList{noDataLine,
                           "Tab file %3: a NUL byte on line 1 ends the text; the {xlsnul} bytes after it "
                           "are not read"}
            << QStringList();
        // With nothing in the Directory no number is excluded, so 1234 is listed too and there are
        // six lines instead of five.
        QTest::newRow("empty workbook as Directory")
            << QStringList{cos, empty, tab} << QStringList{noNumber} << all;
        QTest::newRow("Directory of names only")
            << QStringList{cos, "{dir}/names.csv", tab} << QStringList{noNumber} << all;
        // The warnings stand in the order of the files, Cos.dat, Directory, Tab file, whatever the
        // order in which they were swapped.
        QTest::newRow("Cos.dat and Tab file swapped")
            << QStringList{tab, basic, cos} << QStringList{noCode, noDataLine} << QStringList();
        QTest::newRow("every file wrong")
            << QStringList{tab, empty, cos} << QStringList{noCode, noNumber, noDataLine} << QStringList();
        // The file has four lines. The first lists 815, the second has the code 31A1 and ends the
        // reading, and the two after it, with 1234 and 0042, are the ones counted in the warning.
        QTest::newRow("Cos.dat reading stopped early")
            << QStringList{"{dir}/stopped.dat", basic, tab}
            << QStringList{"Cos.dat file %1, line 2: the code 31A1 lies above 31A0 and ends the reading; the 2 "
                           "lines with a number after it are not read"}
            << QStringList{"815"};
        // The codes are counted by position and not taken from the label, so a line labelled 2210
        // in first place still gives the statuses for 2200 on and the list is unchanged.
        QTest::newRow("Tab data line missing")
            << QStringList{cos, basic, "{dir}/missing.txt"}
            << QStringList{"Tab file %3, line 2 is labelled 2210 but holds the codes from 2200 on; is a data line "
                           "missing or added above it?"}
            << right;
        // "001?" is the field 00 for code 2201's neighbour 2200 and the field "1?" for 2201
        // itself. The run goes on in spite of it, and the list is the usual one.
        QTest::newRow("Tab statuses that are no numbers")
            << QStringList{cos, basic, "{dir}/odd.txt"}
            << QStringList{"Tab file %3, line 2, field 2 (code 2201): the status '1?' of a code with a number "
                           "holds a character that is no hexadecimal digit; is the dump damaged?"}
            << right;
        // "815" has three characters and does not count as a number of the Directory, so 0815 of
        // Cos.dat is still listed, while 1234 in the next row counts and is left out.
        QTest::newRow("listed number without its leading zero")
            << QStringList{cos, "{dir}/zero.csv", tab}
            << QStringList{"Directory file %2, cell B2 holds the text '815': only cells of four digits count; write "
                           "0815 with its leading zero (815 is listed as an illegal phone)"}
            << QStringList{"815", "42", "9012", "1111", "2222"};
    }
    void implausibleInputsAreWarnedOfOnce() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, warnings);
        QFETCH(QStringList, lines);
        Write("empty.dat", "");
        Write("utf16.dat",
              Utf16("0815 2200\r\n1234 2201\r\n0042 2202\r\n9012 2203\r\n1111 2204\r\n2222 2205\r\n"));
        // None of the phone cells has four digits: one is a word, one is empty, and one is the two
        // digits 12.
        Write("names.csv", "Name,Phone\r\nA,none\r\nB,\r\nC,12\r\n");
        Write("stopped.dat", "0815 2200\r\n0001 31A1\r\n1234 2201\r\n0042 2202\r\n");
        // The first four characters of a data line are its label; only they are changed, and the
        // statuses stay right.
        Write("missing.txt",
              "TAB DUMP\r\n" + TabDataLine(std::string(32, '0')).replace(0, 4, "2210") + "\r\n");
        Write("odd.txt", "TAB DUMP\r\n" + TabDataLine("001?" + std::string(28, '0')) + "\r\n");
        Write("zero.csv", "Name,Phone\r\nReception,815\r\nDesk,1234\r\n");
        for (QString& file : files) {
            file = Resolve(file);
        }
        // The size is taken from the fixture itself, so the expected text follows if the workbook
        // is replaced. The NUL that ends the text is its ninth byte; a workbook of 5000 bytes
        // would leave 4991 after it.
        const qint64 workbookBytes = QFileInfo(Resolve("{workbooks}/dir_basic.xls")).size();
        QStringList paragraphs;
        // The loop works on a copy of each warning, because replace changes the string in place.
        // The order of the warnings is kept, since the box joins them in that order.
        for (QString warning : warnings) {
            warning.replace("{xlsnul}", QString::number(workbookBytes - 9));
            paragraphs << warning.replace("%1", files[0]).replace("%2", files[1]).replace("%3", files[2]);
        }
        const bool warned = !warnings.isEmpty();

        QStringList linesAtTheBox;
        QString countAtTheBox;
        ModalAnswerer answerer;
        for (const QString& file : files) {
            answerer.ChooseFile(file);
        }
        if (warned) {
            // The hook looks at the window while the box is still showing. It proves that the list
            // and the count were finished before the warning came, which a look after the click
            // could not tell.
            answerer.PressOk([&] {
                linesAtTheBox = ResultLinesOf(*m_window);
                countAtTheBox = m_window->LE1->text();
            });
        }
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);

        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        // The three file dialogs, and one box at most: several warnings share a single box.
        QCOMPARE(answerer.Seen().size(), std::size_t{3} + (warned ? 1 : 0));
        QCOMPARE(ResultLinesOf(*m_window), lines);
        // A run that lists nothing still completes, so the count box then says "0" rather than
        // keep an older value.
        QCOMPARE(m_window->LE1->text(), QString::number(lines.size()));
        QVERIFY(!m_window->Label1->isVisible());
        if (warned) {
            const SeenDialog& box = answerer.Seen().back();
            QCOMPARE(box.kind, QString("message"));
            QCOMPARE(box.text, paragraphs.join("\n\n"));
            QCOMPARE(box.detail, QString());
            QCOMPARE(box.textFormat, Qt::PlainText);
            QCOMPARE(box.title, QString("window_commands_test"));
            QCOMPARE(box.icon, QMessageBox::Warning);
            QCOMPARE(box.buttons, QStringList({"OK"}));
            QCOMPARE(linesAtTheBox, lines);
            QCOMPARE(countAtTheBox, QString::number(lines.size()));
        }
    }

    // However many warnings a check gives, and however long, the warning box lies within the screen and
    // shows every one: past what fits, its text says how many there are and the warnings stand in a
    // read-only text area of the box that scrolls.
    void warningBoxFitsTheScreen_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("repeats");   // how often each warning's sentence stands in it
        QTest::addColumn<QString>("lead");  // the box's text when the warnings scroll; empty when they fit
        // In the rows with an empty lead the warnings stand in the box's own text and no scrolling
        // area is expected.
        QTest::newRow("one warning") << 1 << 1 << QString();
        QTest::newRow("five warnings") << 5 << 1 << QString();
        QTest::newRow("30 long warnings")
            << 30 << 2 << "This check gave 30 warnings; read them all in the text below.";
        QTest::newRow("500 long warnings")
            << 500 << 2 << "This check gave 500 warnings; read them all in the text below.";
        // Length counts as well as number: a single warning of 200 sentences has to scroll too,
        // and the lead then uses the singular.
        QTest::newRow("one endless warning")
            << 1 << 200 << "This check gave 1 warning; read it in the text below.";
    }
    void warningBoxFitsTheScreen() {
        QFETCH(int, count);
        QFETCH(int, repeats);
        QFETCH(QString, lead);
        std::vector<std::string> warnings;
        QStringList paragraphs;
        for (int i = 1; i <= count; ++i) {
            std::string warning = "Tab file " + m_dir->PathOf("Tab.txt") + ", line " + std::to_string(i + 1) +
                                  ", field 2 (code 2201): the status '1?' holds a character that is no "
                                  "hexadecimal digit; is it the right file?";
            // The warning already has its first sentence, so repeats of 1 adds nothing, 2 adds one
            // sentence, and 200 adds 199.
            for (int more = 1; more < repeats; ++more) {
                warning += " And again, line " + std::to_string(i + 1) + ": is it the right file?";
            }
            warnings.push_back(warning);
            paragraphs << QString::fromStdString(warning);
        }
        QRect frame;
        QRect screen;
        QString scrolled;
        bool readOnly = false;
        bool scrolls = false;
        bool textInTheBox = false;
        ModalAnswerer answerer;
        // Position, size and the text area have to be read while the box is up; it is gone once
        // ShowWarnings returns. The hook therefore stores what it sees, and the checks come
        // afterwards.
        answerer.PressOk([&] {
            QWidget* box = QApplication::activeModalWidget();
            // The outer frame is compared with the part of the screen left free by panels, so a
            // title bar pushed off the screen would count as not fitting.
            frame = box->frameGeometry();
            screen = box->screen()->availableGeometry();
            // Without a scrolling area the lookup gives null and the variables keep their initial
            // values, so scrolled stays empty; the rows that fit are checked by that.
            if (auto* text = box->findChild<QPlainTextEdit*>(phonecheck::app::kWarningTextName)) {
                scrolled = text->toPlainText();
                readOnly = text->isReadOnly();
                // A scroll bar with a maximum above 0 has something to scroll to, so the text is
                // longer than the area shows.
                scrolls = text->verticalScrollBar()->maximum() > 0;
                // The area's corner is converted to the box's coordinates first, so that the two
                // rectangles can be compared. An area reaching past the edge of the box would be
                // cut off although it is marked visible.
                textInTheBox = text->isVisible() &&
                               box->rect().contains(QRect(text->mapTo(box, QPoint()), text->size()));
            }
        });
        // The window is called directly, without a check run; the call returns after the queued
        // answer has pressed OK.
        m_window->ShowWarnings(warnings);

        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        const SeenDialog& box = answerer.Seen().back();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QCOMPARE(box.buttons, QStringList({"OK"}));
        QVERIFY2(screen.contains(frame), qPrintable(QString("the box at %1,%2 %3x%4 leaves the screen %5x%6")
                                                        .arg(frame.x())
                                                        .arg(frame.y())
                                                        .arg(frame.width())
                                                        .arg(frame.height())
                                                        .arg(screen.width())
                                                        .arg(screen.height())));
        if (lead.isEmpty()) {
            QCOMPARE(box.text, paragraphs.join("\n\n"));
            QCOMPARE(scrolled, QString());
        } else {
            QCOMPARE(box.text, lead);
            QCOMPARE(scrolled, paragraphs.join("\n\n"));
            QVERIFY(readOnly);
            QVERIFY(scrolls);
            QVERIFY(textInTheBox);
        }
    }

    // Each Open dialog starts in the folder its input was last chosen from, and Save in the folder last
    // saved to, also in a later run (a new window, the settings file kept); a remembered folder that no
    // longer exists gives the home folder.
    void dialogsRememberTheirFoldersAcrossRuns() {
        // A folder of its own for each of the three inputs and for Save, in the order in which the
        // dialogs are visited. If two of them shared one remembered folder, the comparison would
        // show it.
        QStringList folders;
        for (const char* name : {"cos", "directory", "tab", "saved"}) {
            const std::string folder = m_dir->PathOf(name);
            QVERIFY(::mkdir(folder.c_str(), 0755) == 0);
            folders << QString::fromStdString(folder);
        }
        const QString cos = Write("cos/Cos.dat", ReadFileBytes(m_cos));
        const QString directory = Write("directory/dir.xls", ReadFileBytes(kWorkbooks + "/dir_basic.xls"));
        const QString tab = Write("tab/Tab.txt", ReadFileBytes(m_tab));
        RunCheck({cos, directory, tab});
        Save(folders[3] + "/list.txt");

        // A later run: a new window; every dialog is looked at, then cancelled.
        m_window = phonecheck::testsupport::ShowNewWindow();
        // The Cos.dat file chosen to reach the later dialogs is one beside the scratch folders, so that
        // its folder can vanish.
        const auto startingFolders = [&] {
            QStringList seen;
            // A dialog is reached by answering those before it, so three clicks are needed, with
            // 0, 1 and 2 files chosen. The Cos.dat dialog is looked at first, before m_cos is
            // chosen from another folder.
            for (int dialog = 0; dialog < 3; ++dialog) {
                ModalAnswerer answerer;
                for (int chosen = 0; chosen < dialog; ++chosen) {
                    answerer.ChooseFile(QStringList{m_cos, directory, tab}[chosen]);
                }
                answerer.CancelFileDialog();
                QTest::mouseClick(m_window->BStart, Qt::LeftButton);
                seen << answerer.Seen().back().folder;
            }
            ModalAnswerer saving;
            saving.CancelFileDialog();
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            seen << saving.Seen().back().folder;
            return seen;
        };
        QCOMPARE(startingFolders(), folders);

        // startingFolders last chose Cos.dat from the scratch folder itself. This run makes
        // folders[0] the last one used again, so that deleting it tests a remembered folder that
        // has gone.
        RunCheck({cos, directory, tab});
        QVERIFY(QDir(folders[0]).removeRecursively());
        m_window = phonecheck::testsupport::ShowNewWindow();
        // Only the deleted folder falls back to the home folder; the other three are still
        // remembered.
        QCOMPARE(startingFolders(), (QStringList{QDir::homePath(), folders[1], folders[2], folders[3]}));

        // Only the folders are kept, under the user's configuration folder.
        const QSettings settings = phonecheck::app::RememberedFolderSettings();
        // The file the README and the manual page name.
        QCOMPARE(settings.fileName(), qEnvironmentVariable("XDG_CONFIG_HOME") + "/phonecheck/phonecheck.ini");
        // allKeys gives the keys sorted. The three inputs have a file and a folder each, while
        // Save has a folder only, which makes seven.
        QCOMPARE(settings.allKeys(),
                 (QStringList{"Files/CosFile", "Files/DirectoryFile", "Files/TabFile", "Folders/CosFile",
                              "Folders/DirectoryFile", "Folders/Save", "Folders/TabFile"}));
    }

    // The count box says, as its tooltip and to a screen reader, which check the list is of: when, from
    // which files, under which source; a check that then fails before its end leaves it saying nothing.
    void countBoxDescribesTheListedCheck() {
        const QString directory = kWorkbooks + "/dir_basic.xls";
        m_window->RG1->SetItemIndex(1);
        const QDateTime before = QDateTime::currentDateTime();
        RunCheck({m_cos, directory, m_tab});
        const QString description = m_window->LE1->toolTip();
        // Five lines are expected: the time, the three files and the source.
        const QStringList lines = description.split('\n');
        QCOMPARE(lines.size(), 5);
        const QDateTime checked = QDateTime::fromString(lines[0], "'Checked 'd MMM yyyy' at 'HH:mm");
        QVERIFY2(checked.isValid(), qPrintable(lines[0]));
        // The text gives no seconds, so the time read back can lie up to a minute before the
        // click. With a start at 10:15:40 the text says 10:15, which is read as 10:15:00, and the
        // lower limit is 10:14:40.
        QVERIFY(checked >= before.addSecs(-60) && checked <= QDateTime::currentDateTime());
        QCOMPARE(lines.mid(1), (QStringList{"Cos.dat file: " + m_cos, "Directory file: " + directory,
                                            "Tab file: " + m_tab, "Source: T5401"}));
        QCOMPARE(m_window->LE1->accessibleDescription(), description);

        ModalAnswerer answerer;
        answerer.ChooseFile(m_cos);
        answerer.ChooseFile(directory);
        // The Tab file fails after the old list has been cleared, so a description of the earlier
        // check would no longer fit what is on screen.
        answerer.ChooseFile(m_dir->Path().c_str() + QString("/missing.txt"));
        answerer.PressOk();
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(m_window->LE1->toolTip(), QString());
        QCOMPARE(m_window->LE1->accessibleDescription(), QString());
    }

    // Each Open dialog proposes the file last chosen for its input, also in a later run, so that a check
    // is repeated by Start and Enter three times; a remembered file that no longer exists is not proposed
    // (its dialog starts in its folder, as above).
    void threeEntersRepeatACheck() {
        const QString directory = Write("dir.xls", ReadFileBytes(kWorkbooks + "/dir_basic.xls"));
        RunCheck({m_cos, directory, m_tab});
        const QStringList firstList = ResultLinesOf(*m_window);

        // A new window stands for a later run of the program; what it proposes can only come from
        // the stored settings.
        m_window = phonecheck::testsupport::ShowNewWindow();
        {
            ModalAnswerer answerer;
            for (int dialog = 0; dialog < 3; ++dialog) {
                // No name is typed here: if a dialog proposed nothing, the answer would report it
                // and close the dialog.
                answerer.AcceptProposedFile();
            }
            QTest::mouseClick(m_window->BStart, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            const QStringList files{m_cos, directory, m_tab};
            for (int dialog = 0; dialog < 3; ++dialog) {
                const QFileInfo file(files[dialog]);
                // The name box holds the bare file name and the folder is shown separately, so the
                // path is compared in two parts.
                QCOMPARE(answerer.Seen()[dialog].proposedName, file.fileName());
                QCOMPARE(answerer.Seen()[dialog].folder, file.absolutePath());
            }
        }
        QCOMPARE(ResultLinesOf(*m_window), firstList);
        QCOMPARE(m_window->LE1->text(), QString::number(firstList.size()));

        QVERIFY(QFile::remove(m_tab));
        ModalAnswerer answerer;
        answerer.AcceptProposedFile();
        answerer.AcceptProposedFile();
        // The third dialog has no file to propose now, so Enter could not complete it and it is
        // cancelled. The first two still propose their files.
        answerer.CancelFileDialog();
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(answerer.Seen().back().proposedName, QString());
        QCOMPARE(answerer.Seen().back().folder, QFileInfo(m_tab).absolutePath());
    }

    // After a complete run, Save refuses every name that stands for one of the run's inputs and leaves the
    // input as it was; the list, the count and SD1 stay as after any refused Save. Another existing file is
    // still replaced without a question, also a byte-for-byte copy of an input.
    void saveRefusesTheInputsOfTheListedCheck_data() {
        QTest::addColumn<int>("input");  // 0: Cos.dat, 1: Directory, 2: Tab file
        QTest::addColumn<QString>("how");
        QTest::newRow("Cos.dat by its name") << 0 << "name";
        QTest::newRow("Directory by its name") << 1 << "name";
        QTest::newRow("Tab file by its name") << 2 << "name";
        QTest::newRow("symbolic link to the Directory") << 1 << "symbolic link";
        QTest::newRow("symbolic link to the Cos.dat") << 0 << "symbolic link";
        QTest::newRow("hard link to the Tab file") << 2 << "hard link";
        QTest::newRow("hard link to the Directory") << 1 << "hard link";
        QTest::newRow("name relative to the dialog's folder") << 0 << "relative";
        // The reverse of the link rows: the run was given the link, and Save is given the file's
        // own name.
        QTest::newRow("Directory chosen through a link, saved by its own name") << 1 << "chosen through link";
    }
    void saveRefusesTheInputsOfTheListedCheck() {
        QFETCH(int, input);
        QFETCH(QString, how);
        // The fixture is copied into the scratch folder, so a Save that did overwrite its input
        // would damage the copy and not the shared workbook.
        const QString directory = Write("Directory.xls", ReadFileBytes(kWorkbooks + "/dir_basic.xls"));
        QStringList inputs = {m_cos, directory, m_tab};
        const QString link = m_dir->PathOf("link.txt").c_str();
        const QString hardLink = m_dir->PathOf("hard.txt").c_str();
        const QString sub = m_dir->PathOf("sub").c_str();
        QVERIFY(QDir().mkdir(sub));
        // Both links are made in each row, whichever of them the row uses; they point at the input
        // under test.
        QVERIFY(::symlink(QFile::encodeName(inputs[input]).constData(),
                          QFile::encodeName(link).constData()) == 0);
        QVERIFY(::link(QFile::encodeName(inputs[input]).constData(),
                       QFile::encodeName(hardLink).constData()) == 0);
        // inputs holds the files' own names and given the names typed in the run. They differ only
        // when the input is chosen through the link.
        QStringList given = inputs;
        if (how == "chosen through link") {
            given[input] = link;
        }
        RunCheck(given);
        const QStringList lines = ResultLinesOf(*m_window);
        QCOMPARE(lines, QStringList({"815", "42", "9012", "1111", "2222"}));
        std::vector<std::string> bytesBefore;
        for (const QString& file : inputs) {
            bytesBefore.push_back(ReadFileBytes(file));
        }

        // typed is what goes into the name box, and target is the path that the message and SD1
        // should show for it.
        QString target = inputs[input];
        QString typed = target;
        QString folder;
        if (how == "symbolic link") {
            target = typed = link;
        } else if (how == "hard link") {
            target = typed = hardLink;
        } else if (how == "relative") {
            // From the folder sub, "../Cos.dat" leads back to the scratch folder's Cos.dat, so
            // target stays the input's full path.
            typed = "../" + QFileInfo(target).fileName();
            folder = sub;
        }
        const QString kinds[] = {"Cos.dat file", "Directory file", "Tab file"};
        const QString named = given[input];
        {
            ModalAnswerer answerer;
            answerer.ChooseFile(typed, folder);
            answerer.PressOk();
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            const SeenDialog& box = answerer.Seen().back();
            QCOMPARE(box.text, "Not saved: " + target + " is the " + kinds[input] +
                                   " of this check, which saving would overwrite.");
            // When Save and the run used the same path the message says enough. Through a link the
            // two names differ, and the details have to say that they are one file: "link.txt and
            // Cos.dat are the same file", with full paths.
            QCOMPARE(box.detail,
                     target == named ? QString() : target + " and " + named + " are the same file");
            QCOMPARE(box.icon, QMessageBox::Critical);
        }
        // All three inputs are compared, not only the one aimed at, and through their own names,
        // so a write that went through a link would show as well.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(ReadFileBytes(inputs[i]), bytesBefore[static_cast<std::size_t>(i)]);
        }
        QCOMPARE(ResultLinesOf(*m_window), lines);
        QCOMPARE(m_window->LE1->text(), QString("5"));
        QCOMPARE(m_window->SD1.FileName, target);

        // Any other existing file is replaced as before, a copy of the input too.
        const QString copy = Write("copy.txt", bytesBefore[static_cast<std::size_t>(input)]);
        // The copy has the same bytes as the input but is a different file. Saving onto it must
        // work, so the refusal cannot rest on comparing contents.
        Save(copy);
        QCOMPARE(ReadFileBytes(copy), std::string("815\r\n42\r\n9012\r\n1111\r\n2222\r\n"));
        QCOMPARE(ReadFileBytes(inputs[input]), bytesBefore[static_cast<std::size_t>(input)]);
    }

  private:
    // The name is taken by value because replace changes it in place. A string without a
    // placeholder, such as "/dev/full", comes back unchanged.
    QString Resolve(QString name) const {
        return name.replace("{dir}", m_dir->Path().c_str()).replace("{workbooks}", kWorkbooks);
    }
    // Gives back the path of the file written, which the tests hand on to the dialogs.
    QString Write(const char* name, const std::string& bytes) { return m_dir->Write(name, bytes).c_str(); }

    // A check run in which every dialog is answered with the next of files.
    void RunCheck(const QStringList& files) {
        // The answers are queued before the click, since the click does not return until the last
        // dialog is closed.
        ModalAnswerer answerer;
        for (const QString& file : files) {
            answerer.ChooseFile(file);
        }
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        // A failed check here ends only this helper; the calling test is marked as failed but goes
        // on with its next line.
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
    }

    // A Save onto target, confirmed.
    void Save(const QString& target) {
        ModalAnswerer answerer;
        answerer.ChooseFile(target);
        QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
        // With one answer queued, a second dialog of whatever kind is recorded as unexpected, so a
        // question or an error box makes the Save count as failed.
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(m_window->SD1.FileName, target);
    }

    // Declared before m_window, so that the window is destroyed first even if cleanup did not run:
    // members are destroyed in reverse order.
    std::unique_ptr<TempDir> m_dir;
    QString m_cos;
    QString m_tab;
    std::unique_ptr<TForm1> m_window;
};

// Supplies main with a QApplication and runs the private slots as tests; a slot ending in _data
// only fills the table for the test of the same name.
QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
