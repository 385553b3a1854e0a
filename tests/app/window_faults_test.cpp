// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The ways files fail on a real machine, met through the window: unreadable and vanishing inputs, inputs
// rewritten while a run goes on, damaged, encrypted and oversized workbooks, a Save that fails half-way, a
// history of checks that cannot be kept.
// After each the user reads the documented message, the result list holds what it should, and the window
// goes on working.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "tests/app/effective_user.h"
#include "tests/app/modal_answerer.h"
#include "tests/app/window_fixture.h"
#include "tests/support/bytes_read.h"
#include "tests/support/temp_dir.h"

using phonecheck::testsupport::ModalAnswerer;
using phonecheck::testsupport::ReadFileBytes;
using phonecheck::testsupport::ResultLinesOf;
using phonecheck::testsupport::SeenDialog;
using phonecheck::testsupport::TempDir;

namespace {

const QString kWorkbooks = PHONECHECK_FIXTURES_DIR "/workbooks";

std::uint32_t LittleEndian(const std::string& bytes, std::size_t at, int size) {
    std::uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i) {
        value = (value << 8) | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    }
    return value;
}

// zip with the size its central directory states for the member name, unpacked, set to size: a zip bomb's
// claim, made without unpacking anything. Nothing when the archive holds no such member.
std::optional<std::string> WithStatedSize(std::string zip, const std::string& name, std::uint32_t size) {
    const std::size_t end = zip.rfind(std::string("PK\x05\x06", 4));
    if (end == std::string::npos) {
        return std::nullopt;
    }
    const std::uint32_t members = LittleEndian(zip, end + 10, 2);
    std::size_t at = LittleEndian(zip, end + 16, 4);
    for (std::uint32_t i = 0; i < members; ++i) {
        const std::size_t nameLength = LittleEndian(zip, at + 28, 2);
        if (zip.compare(at + 46, nameLength, name) == 0) {
            for (int b = 0; b < 4; ++b) {
                zip.at(at + 24 + static_cast<std::size_t>(b)) = static_cast<char>((size >> (8 * b)) & 0xFF);
            }
            return zip;
        }
        at += 46 + nameLength + LittleEndian(zip, at + 30, 2) + LittleEndian(zip, at + 32, 2);
    }
    return std::nullopt;
}

}  // namespace

class WindowFaultsTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { phonecheck::testsupport::StartLikeTheProgram(); }
    void init() {
        phonecheck::testsupport::ForgetRememberedFolders();
        m_dir = std::make_unique<TempDir>();
        ::chmod(m_dir->Path().c_str(), 0755);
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

    // An input changed in place (same file, new length) after its dialog: before its read the run sees the
    // new bytes, after its read the old ones; either way a whole result or the documented failure.
    void inputChangedInPlaceDuringTheRun_data() {
        QTest::addColumn<int>("target");        // 0: Cos.dat, 1: Directory workbook, 2: Tab file
        QTest::addColumn<int>("changedAfter");  // the dialog whose accepting changes it: 1 Directory, 2 Tab
        QTest::addColumn<QString>("change");    // "rewrite" (the target's other content), "halve", "extend"
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("failure");  // the error box's text, {file} the workbook; empty: none
        // Read as they are, the three inputs give 815, 1234 and 42: dir_sheets' first sheet holds none.
        const QStringList old = {"815", "1234", "42"};
        QTest::newRow("Directory rewritten before its read")
            << 1 << 1 << "rewrite" << QStringList{"815", "42"} << QString();
        QTest::newRow("Directory cut to half before its read")
            << 1 << 1 << "halve" << m_previous
            << "'{file}' cannot be opened. The workbook is damaged: its compound-file structure cannot be "
               "read.";
        // Bytes past the end of a compound file's sectors belong to no stream.
        QTest::newRow("Directory extended before its read") << 1 << 1 << "extend" << old << QString();
        QTest::newRow("Directory rewritten after its read") << 1 << 2 << "rewrite" << old << QString();
        QTest::newRow("Directory cut to half after its read") << 1 << 2 << "halve" << old << QString();
        QTest::newRow("Cos.dat rewritten after its read") << 0 << 1 << "rewrite" << old << QString();
        QTest::newRow("Tab file rewritten before its read")
            << 2 << 2 << "rewrite" << QStringList{"1234", "42"} << QString();
    }
    void inputChangedInPlaceDuringTheRun() {
        QFETCH(int, target);
        QFETCH(int, changedAfter);
        QFETCH(QString, change);
        QFETCH(QStringList, lines);
        QFETCH(QString, failure);
        const QStringList files = {Write("run.dat", ReadFileBytes(m_cos)),
                                   Write("run.xls", ReadFileBytes(kWorkbooks + "/dir_sheets.xls")),
                                   Write("run.txt", ReadFileBytes(m_tab))};
        // Other content of another length for each: code 2200 has 42; the workbook is dir_basic as .xlsx
        // (column B holds 1234 and 0123, its format known by its content); code 2200 is marked "07" (not
        // tested under State (MW)) and a second line follows.
        const std::string tabLine = ReadFileBytes(m_tab);
        const std::string rewritten[] = {"0042 2200\r\n", ReadFileBytes(kWorkbooks + "/dir_basic.xlsx"),
                                         "       07" + tabLine.substr(9) + tabLine};
        const std::string path = QFile::encodeName(files[target]).toStdString();
        const std::string before = ReadFileBytes(files[target]);
        const auto changeInPlace = [&] {
            if (change == "rewrite") {
                std::ofstream(path, std::ios::binary | std::ios::trunc) << rewritten[target];
            } else if (change == "halve") {
                QVERIFY(::truncate(path.c_str(), static_cast<off_t>(before.size() / 2)) == 0);
            } else {
                std::ofstream(path, std::ios::binary | std::ios::app) << std::string(3000, '\0');
            }
        };

        ModalAnswerer answerer;
        const int dialogs = failure.isEmpty() ? 3 : 2;
        for (int i = 0; i < dialogs; ++i) {
            answerer.ChooseFile(files[i], {},
                                i == changedAfter ? std::function<void()>(changeInPlace) : nullptr);
        }
        if (!failure.isEmpty()) {
            answerer.PressOk();
        }
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);

        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        QVERIFY(ReadFileBytes(files[target]) != before);  // the change was made
        if (!failure.isEmpty()) {
            QCOMPARE(answerer.Seen().back().text, QString(failure).replace("{file}", files[target]));
        }
        QCOMPARE(ResultLinesOf(*m_window), lines);
        QCOMPARE(m_window->LE1->text(), QString::number(failure.isEmpty() ? lines.size() : 2));
        QVERIFY(!m_window->Label1->isVisible());
        ExpectUsable();
    }

    // Workbooks past the loaders' limits fail with the documented message before anything near their
    // size is read: a file of 1 GiB and one byte (sparse, cheap to make), and an .xlsx of 5 KB whose sheet
    // part claims to unpack to 1 GiB and one byte.
    void workbookPastTheLimits_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("description");
        QTest::newRow("file past 1 GB") << "sparse"
                                        << "The file is larger than 1 GB.";
        QTest::newRow("sheet part unpacking past 1 GiB")
            << "claim"
            << "The workbook is too large to load: the part xl/worksheets/sheet1.xml unpacks to more "
               "than 1024 MiB.";
    }
    void workbookPastTheLimits() {
        QFETCH(QString, kind);
        QFETCH(QString, description);
        constexpr std::uint32_t kPastTheLimit = (std::uint32_t{1} << 30) + 1;
        QString workbook;
        if (kind == "sparse") {
            workbook = Write("huge.xls", ReadFileBytes(kWorkbooks + "/dir_basic.xls"));
            QVERIFY(::truncate(QFile::encodeName(workbook).constData(), kPastTheLimit) == 0);
        } else {
            const std::optional<std::string> bomb = WithStatedSize(
                ReadFileBytes(kWorkbooks + "/dir_basic.xlsx"), "xl/worksheets/sheet1.xml", kPastTheLimit);
            QVERIFY(bomb.has_value());
            workbook = Write("bomb.xlsx", *bomb);
        }
        const std::optional<std::uint64_t> readBefore = phonecheck::testsupport::BytesReadSoFar();
        QVERIFY(readBefore.has_value());

        Run({m_cos, workbook}, "'" + workbook + "' cannot be opened. " + description);
        const std::uint64_t read = *phonecheck::testsupport::BytesReadSoFar() - *readBefore;
        QVERIFY2(read < (std::uint64_t{16} << 20), qPrintable(QString("%1 bytes read").arg(read)));
        QCOMPARE(ResultLinesOf(*m_window), m_previous);
        QCOMPARE(m_window->LE1->text(), QString("2"));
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
        QStringList files = QDir(m_dir->Path().c_str()).entryList(QDir::Files | QDir::Hidden);
        files.sort();
        QCOMPARE(files, QStringList({"Cos.dat", "Tab.txt", "illegal.txt"}));
        QCOMPARE(m_window->ResultCount(), 2 + 3000);
        ExpectUsable();
    }

    // A history of checks that cannot be kept changes nothing of the check: the same list and count, each
    // line its facts alone, and one warning that says why the check was not recorded.
    void historyThatCannotBeKept_data() {
        QTest::addColumn<QString>("how");
        QTest::newRow("a damaged file") << "damaged";
        QTest::newRow("the data folder is a file") << "file";
    }
    void historyThatCannotBeKept() {
        QFETCH(QString, how);
        const QString dataHome = m_dir->PathOf("data").c_str();
        if (how == "file") {
            Write("data", "not a folder");
        } else {
            QVERIFY(QDir().mkpath(dataHome + "/phonecheck"));
            Write("data/phonecheck/history.sqlite3", std::string(4096, 'x'));
        }
        const QByteArray kept = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome));
        ModalAnswerer answerer;
        for (const QString& file : {m_cos, kWorkbooks + "/dir_basic.xls", m_tab}) {
            answerer.ChooseFile(file);
        }
        answerer.PressOk();
        QTest::mouseClick(m_window->BStart, Qt::LeftButton);
        qputenv("XDG_DATA_HOME", kept);
        QVERIFY2(answerer.Problems().isEmpty(), qPrintable(answerer.Problems()));
        const SeenDialog& box = answerer.Seen().back();
        QCOMPARE(box.icon, QMessageBox::Warning);
        QVERIFY2(box.text.contains("the check was not recorded in the history: ") &&
                     box.text.contains(dataHome + "/phonecheck/history.sqlite3"),
                 qPrintable(box.text));
        QCOMPARE(ResultLinesOf(*m_window), m_previous);
        QCOMPARE(m_window->LE1->text(), QString("2"));
        m_window->Memo1->moveCursor(QTextCursor::Start);
        QCOMPARE(m_window->Memo1->accessibleDescription(),
                 QString("815: code 2200, Tab file line 1, field 1, status \"00\""));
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
