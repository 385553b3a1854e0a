// Start, Sort and Save as the user drives them: real clicks, the real file dialogs answered by a
// ModalAnswerer, the error box read back. Each failure of a check run leaves the list, the count and the
// busy notice as documented, and the window goes on working afterwards.
#include <sys/stat.h>

#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/application_title.h"
#include "readers/directory.h"
#include "tests/app/effective_user.h"
#include "tests/app/modal_answerer.h"
#include "tests/app/window_fixture.h"
#include "tests/support/temp_dir.h"

using phonecheck::testsupport::ModalAnswerer;
using phonecheck::testsupport::ReadFileBytes;
using phonecheck::testsupport::ResultLinesOf;
using phonecheck::testsupport::SeenDialog;
using phonecheck::testsupport::TempDir;

namespace {

const QString kWorkbooks = PHONECHECK_FIXTURES_DIR "/workbooks";

// A Tab file line whose sixteen status fields are the two-character pieces of fields.
std::string DataLine(const std::string& fields) {
    std::string line(7, ' ');
    for (std::size_t i = 0; i < 16; ++i) {
        line += fields.substr(2 * i, 2) + (i < 15 ? "  " : "");
    }
    return line;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }
};

}  // namespace

class WindowCommandsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { phonecheck::testsupport::StartLikeTheProgram(); }
    void init() {
        m_dir = std::make_unique<TempDir>();
        // Codes 2200-2205 have the numbers 815, 1234, 42, 9012, 1111, 2222.
        m_cos = Write("Cos.dat",
                      "0815 2200\r\n1234 2201\r\n0042 2202\r\n9012 2203\r\n1111 2204\r\n2222 2205\r\n");
        m_tab = Write("Tab.txt", "TAB DUMP\r\n" + DataLine(std::string(32, '0')) + "\r\n");
        m_window = phonecheck::testsupport::ShowNewWindow();
    }
    void cleanup() {
        m_window.reset();
        m_dir.reset();
    }

    void completeRunListsTheIllegalPhones() {
        ModalAnswerer answerer;
        answerer.ChooseFile(m_cos);
        answerer.ChooseFile(kWorkbooks + "/dir_basic.xls");
        answerer.ChooseFile(m_tab);
        PaintCounter noticePaints;
        m_window->Label1->installEventFilter(&noticePaints);
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);

        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        // dir_basic's column B holds 1234 and 123.
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815", "42", "9012", "1111", "2222"}));
        QCOMPARE(m_window->LE1->text(), QString("5"));
        QVERIFY(!m_window->Label1->isVisible());
        QVERIFY2(noticePaints.paints > 0, "the busy notice was never painted while the workbook was read");

        const std::vector<std::pair<QString, QString>> dialogs = {
            {"Open Cos.dat file", "DAT files (*.dat)"},
            {"Open Directory file", "Excel files (*.xls)"},
            {"Open Tab file", "Text files (*.txt)"}};
        QCOMPARE(answerer.Seen().size(), dialogs.size());
        for (std::size_t i = 0; i < dialogs.size(); ++i) {
            const SeenDialog& seen = answerer.Seen()[i];
            QCOMPARE(seen.kind, QString("file"));
            QCOMPARE(seen.title, dialogs[i].first);
            QCOMPARE(seen.nameFilters, QStringList({dialogs[i].second}));
            QCOMPARE(seen.proposedName, QString());
        }
    }

    void sourceT5401SkipsFieldsWithBit7() {
        // Fields: 80 and ff skipped (codes 2200, 2202), 7F and 0a tested.
        const QString tab = Write("T5401.txt", DataLine("807Fff0a" + std::string(24, '0')) + "\r\n");
        m_window->RG1->SetItemIndex(1);
        RunCheck({m_cos, kWorkbooks + "/dir_basic.xls", tab});
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"9012", "1111", "2222"}));
        QCOMPARE(m_window->LE1->text(), QString("3"));
    }

    void cancelsEndTheRunSilently_data() {
        QTest::addColumn<int>("answered");
        QTest::newRow("first dialog") << 0;
        QTest::newRow("second dialog") << 1;
        QTest::newRow("third dialog") << 2;
    }
    void cancelsEndTheRunSilently() {
        QFETCH(int, answered);
        RunCheck({m_cos, kWorkbooks + "/dir_basic.xls", m_tab});
        const QStringList before = ResultLinesOf(*m_window);
        const std::int32_t basicCount = phonecheck::DirectoryCount;

        // dir_sheets' first sheet holds three numbers.
        const QStringList files = {m_cos, kWorkbooks + "/dir_sheets.xls"};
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
        QCOMPARE(phonecheck::DirectoryCount, answered == 2 ? 3 : basicCount);
    }

    // Names in the rows: {dir} is the test's scratch folder, {workbooks} the fixture workbooks' folder.
    void failuresShowTheErrorBoxAndTheWindowGoesOn_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<int>("source");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("linesAfter");
        const QStringList previous = {"815", "42", "9012", "1111", "2222"};
        QTest::newRow("Cos.dat missing")
            << QStringList{"{dir}/missing.dat"} << 0 << "Cannot open file {dir}/missing.dat." << previous;
        QTest::newRow("workbook with an error value")
            << QStringList{"{dir}/Cos.dat", "{workbooks}/dir_error.xls"} << 0
            << "Invalid variant type conversion." << previous;
        QTest::newRow("not a workbook") << QStringList{"{dir}/Cos.dat", "{dir}/image.png"} << 0
                                        << "'{dir}/image.png' cannot be opened. The file is not a workbook "
                                           "this program can read; it reads "
                                           ".xlsx, .ods, binary .xls and .csv files."
                                        << previous;
        QTest::newRow("Tab file missing")
            << QStringList{"{dir}/Cos.dat", "{workbooks}/dir_basic.xls", "{dir}/missing.txt"} << 0
            << "Cannot open file {dir}/missing.txt." << QStringList();
        QTest::newRow("T5401 field not hexadecimal")
            << QStringList{"{dir}/Cos.dat", "{workbooks}/dir_basic.xls", "{dir}/bad.txt"} << 1
            << "'$  ' is not a valid integer value." << QStringList{"815"};
    }
    void failuresShowTheErrorBoxAndTheWindowGoesOn() {
        QFETCH(QStringList, files);
        QFETCH(int, source);
        QFETCH(QString, message);
        QFETCH(QStringList, linesAfter);
        Write("bad.txt", DataLine("0000  " + std::string(26, '0')) + "\r\n");
        Write("image.png", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
        RunCheck({m_cos, kWorkbooks + "/dir_basic.xls", m_tab});

        m_window->RG1->SetItemIndex(source);
        {
            ModalAnswerer answerer;
            for (const QString& file : files) {
                answerer.ChooseFile(Resolve(file));
            }
            answerer.PressOk();
            QTest::mouseClick(m_window->BStart, Qt::LeftButton);

            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            const SeenDialog& box = answerer.Seen().back();
            QCOMPARE(box.kind, QString("message"));
            QCOMPARE(box.text, Resolve(message));
            QCOMPARE(box.title, QString("window_commands_test"));
            QCOMPARE(box.icon, QMessageBox::Critical);
            QCOMPARE(box.buttons, QStringList({"OK"}));
        }
        QCOMPARE(ResultLinesOf(*m_window), linesAfter);
        QCOMPARE(m_window->LE1->text(), QString("5"));
        QVERIFY(!m_window->Label1->isVisible());

        // The window goes on: a new run completes.
        m_window->RG1->SetItemIndex(0);
        RunCheck({m_cos, kWorkbooks + "/dir_sheets_biff5.xls", m_tab});
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815", "1234", "42", "9012"}));
        QCOMPARE(m_window->LE1->text(), QString("4"));
    }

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
        m_window->SetCountText("3");
        QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        QCOMPARE(ResultLinesOf(*m_window), sorted);
        QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        QCOMPARE(ResultLinesOf(*m_window), sorted);
        QCOMPARE(m_window->LE1->text(), QString("3"));
    }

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

    void saveOfAnEmptyListEmptiesTheFile() {
        const QString target = Write("illegal.txt", "older list\r\n");
        Save(target);
        QVERIFY(QFile::exists(target));
        QCOMPARE(ReadFileBytes(target), std::string());
    }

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
        answerer.ChooseFile(typed, m_dir->path().c_str());
        QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        const QString path = QString::fromStdString(m_dir->PathOf(written.toStdString()));
        QCOMPARE(ReadFileBytes(path), std::string("815\r\n"));
        QCOMPARE(m_window->SD1.FileName, path);
    }

    void saveProposesTheLastConfirmedPathAndCancelChangesNothing() {
        m_window->AppendResult("815");
        {
            ModalAnswerer answerer;
            answerer.CancelFileDialog();
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
            QCOMPARE(answerer.Seen().at(0).title, QString("Save illegal telephone numbers to file"));
            QCOMPARE(answerer.Seen().at(0).proposedName, QString());
            QVERIFY(m_window->SD1.FileName.isEmpty());
        }

        const QString target = m_dir->PathOf("first.txt").c_str();
        Save(target);
        const QString other = m_dir->PathOf("other.txt").c_str();
        for (int round = 0; round < 2; ++round) {
            ModalAnswerer cancelling;
            cancelling.CancelFileDialog();
            QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
            QVERIFY2(cancelling.Problems().isEmpty(), qPrintable(cancelling.Problems()));
            QCOMPARE(cancelling.Seen().at(0).proposedName, QString("first.txt"));
            QCOMPARE(cancelling.Seen().at(0).folder, QString(m_dir->path().c_str()));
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

    void saveFailuresAreShownAndLeaveTheWindowAsItWas_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("read-only file") << "{dir}/readonly.txt"
                                        << "Cannot create file {dir}/readonly.txt." << true;
        QTest::newRow("folder missing") << "{dir}/no such folder/illegal.txt"
                                        << "Cannot create file {dir}/no such folder/illegal.txt." << false;
        QTest::newRow("full disk") << "/dev/full"
                                   << "Stream write error." << false;
    }
    void saveFailuresAreShownAndLeaveTheWindowAsItWas() {
        QFETCH(QString, target);
        QFETCH(QString, message);
        QFETCH(bool, readOnly);
        target = Resolve(target);
        message = Resolve(message);
        if (target == "/dev/full") {
            // The dialog would add ".txt" to the device's bare name.
            m_window->SD1.DefaultExt.clear();
        }
        if (readOnly) {
            Write("readonly.txt", "kept\r\n");
            ::chmod(QFile::encodeName(target).constData(), 0444);
            ::chmod(m_dir->path().c_str(), 0755);
        }
        m_window->AppendResult("5");
        m_window->AppendResult("99");
        m_window->SetCountText("2");
        {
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
            QCOMPARE(answerer.Seen().back().icon, QMessageBox::Critical);
        }
        if (readOnly) {
            QCOMPARE(ReadFileBytes(target), std::string("kept\r\n"));
        }
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"5", "99"}));
        QCOMPARE(m_window->LE1->text(), QString("2"));
        QCOMPARE(m_window->SD1.FileName, target);

        // The window goes on: a Save elsewhere works.
        const QString elsewhere = m_dir->PathOf("elsewhere.txt").c_str();
        Save(elsewhere);
        QCOMPARE(ReadFileBytes(elsewhere), std::string("5\r\n99\r\n"));
    }

  private:
    QString Resolve(QString name) const {
        return name.replace("{dir}", m_dir->path().c_str()).replace("{workbooks}", kWorkbooks);
    }
    QString Write(const char* name, const std::string& bytes) { return m_dir->Write(name, bytes).c_str(); }

    // A check run in which every dialog is answered with the next of files.
    void RunCheck(const QStringList& files) {
        ModalAnswerer answerer;
        for (const QString& file : files) {
            answerer.ChooseFile(file);
        }
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
    }

    // A Save onto target, confirmed.
    void Save(const QString& target) {
        ModalAnswerer answerer;
        answerer.ChooseFile(target);
        QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(m_window->SD1.FileName, target);
    }

    std::unique_ptr<TempDir> m_dir;
    QString m_cos;
    QString m_tab;
    std::unique_ptr<TForm1> m_window;
};

QTEST_MAIN(WindowCommandsTest)
#include "window_commands_test.moc"
