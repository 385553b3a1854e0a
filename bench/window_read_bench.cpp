// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The Directory read as the window's user waits for it: from the moment the Directory dialog is accepted
// to the moment the Tab file dialog shows, on the real window (Qt's offscreen platform), the dialogs
// answered as the window tests answer them. Runs the Start click RUNS times (default 15) on the
// 65,536-row workbook given (default bench/data/bench_directory.xlsx) and prints each wait and their
// median.
//   QT_QPA_PLATFORM=offscreen build-bench/bench/window_read_bench [WORKBOOK] [RUNS]
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/bench_inputs.h"
#include "tests/app/modal_answerer.h"
#include "tests/app/window_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

// Notes the time the first file dialog shows after it is armed.
class DialogShowClock : public QObject {
  public:
    void Arm(const QElapsedTimer* since) {
        m_since = since;
        m_shownAfterNs = -1;
    }
    qint64 ShownAfterNs() const { return m_shownAfterNs; }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::Show && m_since != nullptr && m_shownAfterNs < 0 &&
            qobject_cast<QFileDialog*>(object) != nullptr) {
            m_shownAfterNs = m_since->nsecsElapsed();
        }
        return false;
    }

  private:
    const QElapsedTimer* m_since = nullptr;
    qint64 m_shownAfterNs = -1;
};

}  // namespace

int main(int argc, char** argv) {
    using namespace phonecheck;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    const std::string workbook =
        QFileInfo(QString::fromLocal8Bit(argc > 1 ? argv[1] : bench::BenchXlsxWorkbookPath().c_str()))
            .absoluteFilePath()
            .toStdString();
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;

    const testsupport::TempDir folder;
    bench::WriteInputFiles(folder.Path());
    testsupport::StartLikeTheProgram();
    auto window = testsupport::ShowNewWindow();

    DialogShowClock clock;
    application.installEventFilter(&clock);
    std::vector<double> waitsMs;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer sinceAccept;
        testsupport::ModalAnswerer answerer;
        answerer.ChooseFile(QString::fromStdString(folder.PathOf("Cos.dat")));
        answerer.ChooseFile(QString::fromStdString(workbook), {}, [&] {
            clock.Arm(&sinceAccept);
            sinceAccept.start();
        });
        answerer.ChooseFile(QString::fromStdString(folder.PathOf("Tab.txt")));
        QTest::mouseClick(window->BStart, Qt::LeftButton);
        if (!answerer.Problems().isEmpty() || clock.ShownAfterNs() < 0) {
            std::fprintf(stderr, "the run went otherwise: %s\n", qPrintable(answerer.Problems()));
            for (const testsupport::SeenDialog& seen : answerer.Seen()) {
                std::fprintf(stderr, "  %s \"%s\": %s %s\n", qPrintable(seen.kind), qPrintable(seen.title),
                             qPrintable(seen.text), qPrintable(seen.detail));
            }
            return 1;
        }
        waitsMs.push_back(static_cast<double>(clock.ShownAfterNs()) / 1e6);
        std::printf("run %2d: %.1f ms from the Directory dialog's OK to the Tab file dialog\n", run + 1,
                    waitsMs.back());
    }
    std::sort(waitsMs.begin(), waitsMs.end());
    std::printf("median of %d: %.1f ms (%s)\n", runs, waitsMs[waitsMs.size() / 2], workbook.c_str());
    return 0;
}
