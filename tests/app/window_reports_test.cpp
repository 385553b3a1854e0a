// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Each line of the list explained, and the check saved as a report: the mouse resting on a line and the
// text cursor moving onto it show that line's code, Tab file line and field and status, and since when the
// history of checks has it listed, before and after Sort; a line new since the exchange's check before is
// set in bold. Save as a CSV or JSON report writes byte for byte what phonecheck-cli writes for the same
// inputs, and refuses when the list shows no finished check.
#include <QApplication>
#include <QDate>
#include <QFile>
#include <QHelpEvent>
#include <QLocale>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolTip>

#include "tests/app/modal_answerer.h"
#include "tests/app/window_fixture.h"
#include "tests/support/temp_dir.h"

using phonecheck::testsupport::ModalAnswerer;
using phonecheck::testsupport::ReadFileBytes;
using phonecheck::testsupport::ResultLinesOf;
using phonecheck::testsupport::TabDataLine;
using phonecheck::testsupport::TempDir;

namespace {

const QString kDirectory = PHONECHECK_FIXTURES_DIR "/workbooks/dir_basic.xls";  // column B: 1234, 123
const QString kCsvReport = "CSV report (*.csv)";
const QString kJsonReport = "JSON report (*.json)";

// What the list's viewport shows as the tooltip when the mouse rests at pos; empty when none shows.
QString TooltipAt(TForm1& window, const QPoint& pos) {
    QWidget* viewport = window.Memo1->viewport();
    QHelpEvent help(QEvent::ToolTip, pos, viewport->mapToGlobal(pos));
    QApplication::sendEvent(viewport, &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The tooltip of the list's line (from 0), the mouse resting in the middle of the line's text.
QString TooltipOfLine(TForm1& window, int line) {
    QTextCursor cursor(window.Memo1->document()->findBlockByNumber(line));
    return TooltipAt(window, window.Memo1->cursorRect(cursor).center());
}

// What phonecheck-cli writes to standard output for arguments; fails the test when it does not exit 0.
std::string CliOutput(const QStringList& arguments) {
    QProcess cli;
    cli.start(PHONECHECK_CLI, arguments);
    if (!cli.waitForFinished(60000) || cli.exitStatus() != QProcess::NormalExit || cli.exitCode() != 0) {
        qWarning("phonecheck-cli %s failed: %s", qPrintable(arguments.join(' ')),
                 cli.readAllStandardError().constData());
        return "(phonecheck-cli failed)";
    }
    return cli.readAllStandardOutput().toStdString();
}

// What the list says of each line of the fixture's check (codes 2200-2205 with statuses 00 to 05; 815
// twice), each followed by since, what the history says of it.
struct FiveLines {
    explicit FiveLines(const QString& since)
        : first("815: code 2200, Tab file line 2, field 1, status \"00\"" + since),
          second("815: code 2203, Tab file line 2, field 4, status \"03\"" + since),
          facts42("42: code 2202, Tab file line 2, field 3, status \"02\"" + since),
          facts1111("1111: code 2204, Tab file line 2, field 5, status \"04\"" + since),
          facts2222("2222: code 2205, Tab file line 2, field 6, status \"05\"" + since) {}
    QString first;   // 815 under 2200
    QString second;  // 815 under 2203
    QString facts42;
    QString facts1111;
    QString facts2222;
};

// Today as the window names a day: "18 Dec 2026", local time, English whatever the locale.
QString Today() {
    return QLocale::c().toString(QDate::currentDate(), "d MMM yyyy");
}

}  // namespace

class WindowReportsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { phonecheck::testsupport::StartLikeTheProgram(); }
    void init() {
        phonecheck::testsupport::ForgetRememberedFolders();
        m_dir = std::make_unique<TempDir>();
        // Codes 2200-2205 have the numbers 815, 1234, 42, 815, 1111, 2222: 815 twice, under two codes.
        m_cos = Write("Cos.dat",
                      "0815 2200\r\n1234 2201\r\n0042 2202\r\n0815 2203\r\n1111 2204\r\n2222 2205\r\n");
        // Statuses 00 to 05 for the codes 2200-2205.
        m_tab =
            Write("Tab.txt", "TAB DUMP\r\n" + TabDataLine("000102030405" + std::string(20, '0')) + "\r\n");
        m_window = phonecheck::testsupport::ShowNewWindow();
    }
    void cleanup() {
        QToolTip::hideText();
        m_window.reset();
        m_dir.reset();
    }

    void eachLineIsExplainedAlsoAfterSort() {
        const QString today = Today();
        RunCheck({m_cos, kDirectory, m_tab});
        if (Today() != today) {
            QSKIP("the day changed during the check");
        }
        // The first check of its exchange (its Cos.dat file): each entry listed since today, nothing new.
        const FiveLines facts("; listed since " + today + " (1 check)");
        const QString &first = facts.first, &second = facts.second, &facts42 = facts.facts42,
                      &facts1111 = facts.facts1111, &facts2222 = facts.facts2222;
        const QStringList found = {first, facts42, second, facts1111, facts2222};
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815", "42", "815", "1111", "2222"}));
        ExpectExplanations(found);
        if (QTest::currentTestFailed()) {
            return;
        }

        QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        // Text order; the two lines of 815 keep the order they were found in, each with its own code.
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"1111", "2222", "42", "815", "815"}));
        ExpectExplanations({facts1111, facts2222, facts42, first, second});
        if (QTest::currentTestFailed()) {
            return;
        }

        // Below the last line there is no line to explain: the tooltip goes.
        const QRect last = m_window->Memo1->cursorRect(QTextCursor(m_window->Memo1->document()->lastBlock()));
        QVERIFY(!TooltipOfLine(*m_window, 0).isEmpty());
        TooltipAt(*m_window, QPoint(last.center().x(), last.bottom() + 3 * last.height()));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // The text list stays first and selected; each report of the listed check is phonecheck-cli's report
    // for the same inputs, source and order, warnings included.
    void savedReportsAreTheCommandLinesReports_data() {
        QTest::addColumn<QString>("nameFilter");
        QTest::addColumn<int>("source");
        QTest::addColumn<bool>("sorted");
        QTest::addColumn<bool>("warned");
        QTest::newRow("csv") << kCsvReport << 0 << false << false;
        QTest::newRow("json") << kJsonReport << 0 << false << false;
        QTest::newRow("json, T5401, sorted") << kJsonReport << 1 << true << false;
        QTest::newRow("csv, sorted, with a warning") << kCsvReport << 0 << true << true;
        QTest::newRow("json, with a warning") << kJsonReport << 0 << false << true;
    }
    void savedReportsAreTheCommandLinesReports() {
        QFETCH(QString, nameFilter);
        QFETCH(int, source);
        QFETCH(bool, sorted);
        QFETCH(bool, warned);
        if (warned) {
            // Field 2 (code 2201, whose number 1234 the Directory holds) holds letters: a warning, the
            // same list.
            m_tab = Write("Tab.txt",
                          "TAB DUMP\r\n" + TabDataLine("00zz02030405" + std::string(20, '0')) + "\r\n");
        }
        m_window->RG1->SetItemIndex(source);
        RunCheck({m_cos, kDirectory, m_tab}, warned);
        if (sorted) {
            QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        }
        const bool csv = nameFilter == kCsvReport;
        const QString target = m_dir->PathOf(csv ? "report.csv" : "report.json").c_str();
        SaveAs(target, nameFilter);

        // The window recorded its check as the exchange of its Cos.dat file, as phonecheck-cli does: the
        // command line's check continues the window's, and both give each entry the same first_seen.
        QStringList arguments = {"--cos",       m_cos,
                                 "--directory", kDirectory,
                                 "--tab",       m_tab,
                                 "--source",    source == 1 ? "t5401" : "state",
                                 "--format",    csv ? "csv" : "json"};
        if (sorted) {
            arguments << "--sort";
        }
        const std::string expected = CliOutput(arguments);
        QCOMPARE(expected.find("no hexadecimal digit") != std::string::npos, warned);
        QVERIFY2(expected.find(csv ? "Z\r\n" : "\"first_seen\": \"") != std::string::npos,
                 "the command line's report gives no first_seen time");
        QCOMPARE(ReadFileBytes(target), expected);
        // The list itself is unchanged by saving it as a report.
        QCOMPARE(ResultLinesOf(*m_window).size(), 5);
    }

    // A second check of the exchange in which one number is new: that line says since which check it is
    // new and is set in bold, also after Sort; every other line says since when it has been listed and in
    // how many checks. The text list saved stays one number per line.
    void secondCheckMarksTheNewLine() {
        // Code 2206 gives 3333; its status is 07 (not in use under State (MW)) in the first check, 00 in
        // the second.
        m_cos = Write("Cos.dat",
                      "0815 2200\r\n1234 2201\r\n0042 2202\r\n0815 2203\r\n1111 2204\r\n2222 "
                      "2205\r\n3333 2206\r\n");
        const std::string fields = "000102030405";
        m_tab = Write("Tab.txt", "TAB DUMP\r\n" + TabDataLine(fields + "07" + std::string(18, '0')) + "\r\n");
        const QString today = Today();
        RunCheck({m_cos, kDirectory, m_tab});
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815", "42", "815", "1111", "2222"}));
        QCOMPARE(BoldLines(), QList<bool>({false, false, false, false, false}));

        m_tab = Write("Tab.txt", "TAB DUMP\r\n" + TabDataLine(fields + "00" + std::string(18, '0')) + "\r\n");
        RunCheck({m_cos, kDirectory, m_tab});
        if (Today() != today) {
            QSKIP("the day changed during the checks");
        }
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815", "42", "815", "1111", "2222", "3333"}));
        const FiveLines facts("; listed since " + today + " (2 checks)");
        const QString &first = facts.first, &second = facts.second, &facts42 = facts.facts42,
                      &facts1111 = facts.facts1111, &facts2222 = facts.facts2222;
        const QString facts3333 =
            "3333: code 2206, Tab file line 2, field 7, status \"00\"; new since the check of " + today;
        ExpectExplanations({first, facts42, second, facts1111, facts2222, facts3333});
        QCOMPARE(BoldLines(), QList<bool>({false, false, false, false, false, true}));

        QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"1111", "2222", "3333", "42", "815", "815"}));
        QCOMPARE(BoldLines(), QList<bool>({false, false, true, false, false, false}));
        ExpectExplanations({facts1111, facts2222, facts3333, facts42, first, second});

        const QString target = m_dir->PathOf("illegal.txt").c_str();
        SaveAs(target, "Text list (*)");
        QCOMPARE(ReadFileBytes(target), std::string("1111\r\n2222\r\n3333\r\n42\r\n815\r\n815\r\n"));

        // A third check, the text cursor left at the end of the bold line: nothing is new any more, and no
        // line inherits the bold.
        QTextCursor atBold(m_window->Memo1->document()->findBlockByNumber(2));
        atBold.movePosition(QTextCursor::EndOfBlock);
        m_window->Memo1->setTextCursor(atBold);
        RunCheck({m_cos, kDirectory, m_tab});
        QCOMPARE(BoldLines(), QList<bool>({false, false, false, false, false, false}));
        QCOMPARE(TooltipOfLine(*m_window, 5),
                 "3333: code 2206, Tab file line 2, field 7, status \"00\"; listed since " + today +
                     " (2 checks)");
    }

    // A typed name without an extension gets the extension of the kind chosen.
    void typedNameGetsTheExtensionOfItsKind_data() {
        QTest::addColumn<QString>("nameFilter");
        QTest::addColumn<QString>("written");
        QTest::newRow("csv") << kCsvReport << "weekly.csv";
        QTest::newRow("json") << kJsonReport << "weekly.json";
    }
    void typedNameGetsTheExtensionOfItsKind() {
        QFETCH(QString, nameFilter);
        QFETCH(QString, written);
        RunCheck({m_cos, kDirectory, m_tab});
        ModalAnswerer answerer;
        answerer.ChooseFileOfType("weekly", nameFilter, m_dir->Path().c_str());
        QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        const QString path = m_dir->PathOf(written.toStdString()).c_str();
        QCOMPARE(m_window->SD1.FileName, path);
        QVERIFY(!ReadFileBytes(path).empty());
    }

    // A report describes a check that went through to its end; the text list can always be saved.
    void reportNeedsAFinishedCheck_data() {
        QTest::addColumn<bool>("failedCheck");
        QTest::addColumn<QString>("detail");
        QTest::newRow("no check yet") << false
                                      << "No check has been run yet. Press Start, then save the report of "
                                         "the check.";
        QTest::newRow("the last check failed")
            << true
            << "The last check failed before its end; its list is incomplete. Save it as a text list, or run "
               "the check again.";
    }
    void reportNeedsAFinishedCheck() {
        QFETCH(bool, failedCheck);
        QFETCH(QString, detail);
        if (failedCheck) {
            RunCheck({m_cos, kDirectory, m_tab});
            // Under T5401 the blank status of code 2202 fails the scan after 815 was listed.
            const QString bad =
                Write("bad.txt", "TAB DUMP\r\n" + TabDataLine("0000  " + std::string(26, '0')) + "\r\n");
            m_window->RG1->SetItemIndex(1);
            ModalAnswerer answerer;
            for (const QString& file : {m_cos, kDirectory, bad}) {
                answerer.ChooseFile(file);
            }
            answerer.PressOk();
            QTest::mouseClick(m_window->BStart, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            QCOMPARE(ResultLinesOf(*m_window), QStringList({"815"}));
        }
        for (const QString& nameFilter : {kCsvReport, kJsonReport}) {
            const QString target = m_dir->PathOf("report").c_str();
            ModalAnswerer answerer;
            answerer.ChooseFileOfType(target, nameFilter);
            answerer.PressOk();
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            QCOMPARE(
                answerer.Seen().back().text,
                QString("Not saved: the list shows no finished check, so there is no report of it to save."));
            QCOMPARE(answerer.Seen().back().detail, detail);
            QCOMPARE(answerer.Seen().back().icon, QMessageBox::Critical);
            QVERIFY(!QFile::exists(target + (nameFilter == kCsvReport ? ".csv" : ".json")));
        }
        // The text list can be saved: what a failed check listed once the user says Yes to saving an
        // incomplete list (window_commands_test asks the question in full).
        const QString list = m_dir->PathOf("list.txt").c_str();
        ModalAnswerer answerer;
        answerer.ChooseFile(list);
        if (failedCheck) {
            answerer.PressButton(QMessageBox::Yes);
        }
        QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(ReadFileBytes(list), std::string(failedCheck ? "815\r\n" : ""));
    }

  private:
    QString Write(const char* name, const std::string& bytes) { return m_dir->Write(name, bytes).c_str(); }

    // A check run in which every dialog is answered with the next of files; warned: a warning box is
    // expected at the end, and closed.
    void RunCheck(const QStringList& files, bool warned = false) {
        ModalAnswerer answerer;
        for (const QString& file : files) {
            answerer.ChooseFile(file);
        }
        if (warned) {
            answerer.PressOk();
        }
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        if (warned) {
            QCOMPARE(answerer.Seen().back().icon, QMessageBox::Warning);
        }
    }

    // Whether each line of the list is set in bold, from the first.
    QList<bool> BoldLines() const {
        QList<bool> bold;
        for (QTextBlock block = m_window->Memo1->document()->begin(); block.isValid(); block = block.next()) {
            QTextCursor line(block);
            line.movePosition(QTextCursor::EndOfBlock);  // the format of the line's last character
            bold << (line.charFormat().fontWeight() >= QFont::Bold);
        }
        return bold;
    }

    // A Save onto target as the kind nameFilter, confirmed.
    void SaveAs(const QString& target, const QString& nameFilter) {
        ModalAnswerer answerer;
        answerer.ChooseFileOfType(target, nameFilter);
        QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(m_window->SD1.FileName, target);
    }

    // Each line, from the first: the mouse resting on it shows facts[line] as its tooltip; the text cursor
    // moved onto it with the keyboard makes facts[line] the list's accessible description and shows it
    // beside the cursor.
    void ExpectExplanations(const QStringList& facts) {
        for (int line = 0; line < facts.size(); ++line) {
            QCOMPARE(TooltipOfLine(*m_window, line), facts[line]);
        }
        QApplication::setActiveWindow(m_window.get());
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_window->Memo1->setFocus();
        QVERIFY(m_window->Memo1->hasFocus());
        // Each step changes the tooltip's text, so a tooltip left by the mouse is never taken for it.
        QTest::keyClick(m_window->Memo1, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClick(m_window->Memo1, Qt::Key_Home, Qt::ControlModifier);
        for (int line = 0; line < facts.size(); ++line) {
            if (line > 0) {
                QTest::keyClick(m_window->Memo1, Qt::Key_Down);
            }
            QCOMPARE(m_window->Memo1->textCursor().blockNumber(), line);
            QCOMPARE(m_window->Memo1->accessibleDescription(), facts[line]);
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), facts[line]);
        }
    }

    std::unique_ptr<TempDir> m_dir;
    QString m_cos;
    QString m_tab;
    std::unique_ptr<TForm1> m_window;
};

QTEST_MAIN(WindowReportsTest)
#include "window_reports_test.moc"
