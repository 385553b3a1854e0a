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
