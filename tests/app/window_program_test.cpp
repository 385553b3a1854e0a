// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window program started as a process of its own: it takes no options from its command line, so none
// of Qt's options there are obeyed, while Qt's environment variables still are.
#include <sys/resource.h>

#include <QProcess>
#include <QTest>

#include "app/qt_arguments.h"
#include "tests/support/temp_dir.h"

class WindowProgramTest : public QObject {
    Q_OBJECT

  private slots:
    // The environment names a platform that does not exist, the command line one that does. Were the
    // option obeyed, the window would open on the offscreen platform and the program would run on; as it
    // is not, the program ends at once, unable to load the platform its environment names.
    void commandLineOptionsDoNotReachQt() {
        const phonecheck::testsupport::TempDir folder;
        QProcess program;
        program.setProgram(PHONECHECK_WINDOW_PROGRAM);
        program.setArguments({"-reverse", "-platform", "offscreen"});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QT_QPA_PLATFORM", "phonecheck-no-such-platform");
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(QString::fromStdString(folder.Path()));
        // Qt aborts when no platform loads; no core file is wanted.
        program.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
        program.start();
        QVERIFY(program.waitForStarted());

        // Only a guard against a program that runs on: it ends long before.
        const bool ended = program.waitForFinished(120'000);
        if (!ended) {
            program.kill();
            program.waitForFinished();
        }
        QVERIFY2(ended, "the program obeyed -platform offscreen and opened its window");
        QVERIFY(program.exitStatus() == QProcess::CrashExit || program.exitCode() != 0);
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        QVERIFY2(errors.contains("\"phonecheck-no-such-platform\""), qPrintable(errors));
    }

    // --help and --version are answered on standard output without a display; without one, any other
    // start ends with one plain line and exit status 1 instead of Qt's abort and its advice.
    void withoutADisplay_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");  // the start of standard output
        QTest::addColumn<QString>("error");   // standard error ("" for none); Qt's reason may differ
        QTest::newRow("--help") << QStringList{"--help"} << 0 << "Usage: phonecheck [--help] [--version]\n"
                                << "";
        QTest::newRow("--version after another argument")
            << QStringList{"-reverse", "--version"} << 0 << "phonecheck " PHONECHECK_VERSION "\n"
            << "";
        QTest::newRow("no option")
            << QStringList() << 1 << ""
            << "phonecheck: cannot open the display (could not connect to display); set DISPLAY or "
               "WAYLAND_DISPLAY\n";
        QTest::newRow("an argument that is ignored")
            << QStringList{"--bogus"} << 1 << ""
            << "phonecheck: cannot open the display (could not connect to display); set DISPLAY or "
               "WAYLAND_DISPLAY\n";
    }
    void withoutADisplay() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QFETCH(QString, error);
        QProcess program;
        program.setProgram(PHONECHECK_WINDOW_PROGRAM);
        program.setArguments(arguments);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(name);
        }
        program.setProcessEnvironment(environment);
        program.setChildProcessModifier([] {
            const rlimit noCore{0, 0};
            ::setrlimit(RLIMIT_CORE, &noCore);
        });
        program.start();
        QVERIFY(program.waitForFinished(120'000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QString out = QString::fromLocal8Bit(program.readAllStandardOutput());
        QVERIFY2(output.isEmpty() ? out.isEmpty() : out.startsWith(output), qPrintable(out));
        // One line, whatever reason Qt gives in its parentheses.
        const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
        if (error.isEmpty()) {
            QCOMPARE(errors, QString());
        } else {
            QVERIFY2(errors.startsWith(error.section('(', 0, 0) + "(") &&
                         errors.endsWith(")" + error.section(')', -1)) && errors.count('\n') == 1,
                     qPrintable(errors));
        }
    }

    // What QApplication is given: the name the program was started by and nothing else, also when the
    // system started it without any argument.
    void qtIsGivenTheProgramNameAlone_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("name");
        QTest::newRow("options after the name")
            << QStringList{"/usr/bin/phonecheck", "-reverse", "-style", "fusion"} << "/usr/bin/phonecheck";
        QTest::newRow("the name alone") << QStringList{"./phonecheck"} << "./phonecheck";
        QTest::newRow("no arguments at all") << QStringList() << "phonecheck";
    }
    void qtIsGivenTheProgramNameAlone() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, name);
        std::vector<QByteArray> bytes;
        for (const QString& argument : arguments) {
            bytes.push_back(argument.toLocal8Bit());
        }
        std::vector<char*> argv;
        for (QByteArray& argument : bytes) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);

        phonecheck::app::QtArguments qtArguments(static_cast<int>(arguments.size()), argv.data());
        QCOMPARE(qtArguments.Count(), 1);
        QCOMPARE(QString::fromLocal8Bit(qtArguments.Values()[0]), name);
        QCOMPARE(qtArguments.Values()[1], nullptr);
        if (!arguments.isEmpty()) {
            // The program's own name, not a copy: argv lives as long as the program.
            QCOMPARE(qtArguments.Values()[0], argv[0]);
        }
    }
};

QTEST_GUILESS_MAIN(WindowProgramTest)
#include "window_program_test.moc"
