// The ways files fail on a real machine, met through the window: unreadable and vanishing inputs,
// damaged and encrypted workbooks, a Save that fails half-way. After each the user reads the documented
// message, the result list holds what it should, and the window goes on working.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "tests/app/effective_user.h"
#include "tests/app/modal_answerer.h"
#include "tests/app/window_fixture.h"
#include "tests/support/temp_dir.h"

using phonecheck::testsupport::ModalAnswerer;
using phonecheck::testsupport::ReadFileBytes;
using phonecheck::testsupport::ResultLinesOf;
using phonecheck::testsupport::TempDir;

namespace {

const QString kWorkbooks = PHONECHECK_FIXTURES_DIR "/workbooks";

}  // namespace

class WindowFaultsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { phonecheck::testsupport::StartLikeTheProgram(); }
    void init() {
        m_dir = std::make_unique<TempDir>();
        ::chmod(m_dir->path().c_str(), 0755);
        m_cos = Write("Cos.dat", "0815 2200\r\n1234 2201\r\n0042 2202\r\n");
        m_tab = Write("Tab.txt", "       00  00  00  00  00  00  00  00  00  00  00  00  00  00  00  00\r\n");
        m_window = phonecheck::testsupport::ShowNewWindow();
        // An earlier complete run: dir_basic holds 1234.
        Run({m_cos, kWorkbooks + "/dir_basic.xls", m_tab}, {});
        QCOMPARE(ResultLinesOf(*m_window), m_previous);
    }
    void cleanup() {
        m_window.reset();
        m_dir.reset();
    }

    void unreadableInputs_data() {
        QTest::addColumn<int>("which");  // 0: Cos.dat, 2: Tab file
        QTest::addColumn<QStringList>("linesAfter");
        QTest::newRow("Cos.dat") << 0 << m_previous;
        QTest::newRow("Tab file") << 2 << QStringList();
    }
    void unreadableInputs() {
        QFETCH(int, which);
        QFETCH(QStringList, linesAfter);
        const QString locked = Write("locked.txt", "0815 2200\r\n");
        ::chmod(QFile::encodeName(locked).constData(), 0200);
        QStringList files = {m_cos, kWorkbooks + "/dir_basic.xls", m_tab};
        files[which] = locked;
        files = files.mid(0, which + 1);
        {
            phonecheck::testsupport::ScopedUnprivilegedUser nobody;
            QVERIFY(nobody.Ok());
            Run(files, "Cannot open file " + locked + ".");
        }
        QCOMPARE(ResultLinesOf(*m_window), linesAfter);
        QCOMPARE(m_window->LE1->text(), QString("2"));
        ExpectUsable();
    }

    void inputVanishesBetweenTheDialogAndTheRead() {
        const QString vanishing = Write("vanishing.dat", "0815 2200\r\n");
        ModalAnswerer answerer;
        answerer.ChooseFile(vanishing, {}, [&] { QFile::remove(vanishing); });
        answerer.PressOk();
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(answerer.Seen().back().text, "Cannot open file " + vanishing + ".");
        QCOMPARE(ResultLinesOf(*m_window), m_previous);
        ExpectUsable();
    }

    void damagedWorkbooks_data() {
        QTest::addColumn<QString>("workbook");
        QTest::addColumn<QString>("description");
        QTest::newRow("encrypted") << kWorkbooks + "/damaged/encrypted_filepass.xls"
                                   << "The workbook is encrypted with a password.";
        // dir_basic.xls cut short at a few places: inside the container's header, its directory, the stream.
        for (const qint64 size : {100, 1000, 4000}) {
            QTest::newRow(qPrintable(QString("cut at %1 bytes").arg(size)))
                << QString("cut:%1").arg(size) << QString();
        }
    }
    void damagedWorkbooks() {
        QFETCH(QString, workbook);
        QFETCH(QString, description);
        if (workbook.startsWith("cut:")) {
            const std::string whole = ReadFileBytes(kWorkbooks + "/dir_basic.xls");
            const std::size_t size = workbook.mid(4).toULongLong();
            QVERIFY(size < whole.size());
            workbook = Write("cut.xls", whole.substr(0, size));
        }
        ModalAnswerer answerer;
        answerer.ChooseFile(m_cos);
        answerer.ChooseFile(workbook);
        answerer.PressOk();
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        const QString text = answerer.Seen().back().text;
        QVERIFY2(text.startsWith("'" + workbook + "' cannot be opened. "), qPrintable(text));
        if (!description.isEmpty()) {
            QCOMPARE(text, "'" + workbook + "' cannot be opened. " + description);
        }
        QCOMPARE(ResultLinesOf(*m_window), m_previous);
        QVERIFY(!m_window->Label1->isVisible());
        ExpectUsable();
    }

    void saveThatFailsHalfWayKeepsTheEarlierFile() {
        const std::string target = m_dir->Write("illegal.txt", "earlier list\r\n");
        for (int i = 0; i < 3000; ++i) {
            m_window->AppendResult("9999");
        }
        // Files may grow to 4 KiB only while the Save runs: the write stops part-way.
        rlimit previous{};
        ::getrlimit(RLIMIT_FSIZE, &previous);
        const auto previousHandler = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, previous.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        ModalAnswerer answerer;
        answerer.ChooseFile(QString::fromStdString(target));
        answerer.PressOk();
        QTest::mouseClick(m_window->Bsave, Qt::LeftButton);
        ::setrlimit(RLIMIT_FSIZE, &previous);
        ::signal(SIGXFSZ, previousHandler);

        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QCOMPARE(answerer.Seen().back().text, QString("Stream write error."));
        QCOMPARE(ReadFileBytes(QString::fromStdString(target)), std::string("earlier list\r\n"));
        QStringList files = QDir(m_dir->path().c_str()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QCOMPARE(files, QStringList({"Cos.dat", "Tab.txt", "illegal.txt"}));
        QCOMPARE(m_window->ResultCount(), 2 + 3000);
        ExpectUsable();
    }

  private:
    QString Write(const char* name, const std::string& bytes) { return m_dir->Write(name, bytes).c_str(); }

    // Answers the dialogs of one Start with files; when message is not empty an error box must show it.
    void Run(const QStringList& files, const QString& message) {
        ModalAnswerer answerer;
        for (const QString& file : files) {
            answerer.ChooseFile(file);
        }
        if (!message.isEmpty()) {
            answerer.PressOk();
        }
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        if (!message.isEmpty()) {
            QCOMPARE(answerer.Seen().back().text, message);
        }
    }

    // A new complete run works and Sort works.
    void ExpectUsable() {
        Run({m_cos, kWorkbooks + "/dir_sheets.xls", m_tab}, {});
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"815", "1234", "42"}));
        QCOMPARE(m_window->LE1->text(), QString("3"));
        QTest::mouseClick(m_window->Bsort, Qt::LeftButton);
        QCOMPARE(ResultLinesOf(*m_window), QStringList({"1234", "42", "815"}));
    }

    const QStringList m_previous = {"815", "42"};
    std::unique_ptr<TempDir> m_dir;
    QString m_cos;
    QString m_tab;
    std::unique_ptr<TForm1> m_window;
};

QTEST_MAIN(WindowFaultsTest)
#include "window_faults_test.moc"
