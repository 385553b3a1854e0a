// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The window as the user first sees it: caption, frame, place and size of every control, fonts, initial
// state, tab order and focus. Sizes are at 96 dpi (the offscreen platform's density).
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <cstdlib>

#include "app/application_title.h"
#include "app/file_dialog.h"
#include "tests/app/window_fixture.h"

using phonecheck::testsupport::ShowNewWindow;

// Each check reads a property from a live window and compares it with a literal value, while two
// data-driven tests call ApplicationTitle and QtNameFilters directly and do not look at the
// window. Qt Test calls initTestCase once, then init and cleanup around every test and every data
// row, so a test may move a box, add a line or select another item without touching the next one.
// The tests share only the window pointer. A failed QCOMPARE or QVERIFY returns from its test at
// once, which is why checks for null or for size come before the code that relies on them.
class WindowLayoutTest : public QObject {
    Q_OBJECT

  private slots:
    // The set-up loads the fonts, so it has to come before the first window whose text widths are
    // measured.
    void initTestCase() { phonecheck::testsupport::StartLikeTheProgram(); }
    // ShowNewWindow waits for the window to become active, which the focus test depends on; if
    // that wait fails it only warns, and the focus checks then report the failure.
    void init() { m_window = ShowNewWindow(); }
    // Without this reset the old window would live on while init builds the next one, because the
    // assignment there frees it only after ShowNewWindow has returned.
    void cleanup() { m_window.reset(); }

    void windowHasItsCaptionSizeAndPlace() {
        QCOMPARE(m_window->windowTitle(), QString("Check for illegal phones"));
        QCOMPARE(m_window->size(), QSize(212, 460));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        QCOMPARE(m_window->minimumSize(), QSize(212, 460));
        QCOMPARE(m_window->maximumSize(), QSize(212, 460));
        // For a top-level window pos() is the corner of the frame, not of the area inside it.
        QCOMPARE(m_window->pos(), QPoint(1, 1));
        const Qt::WindowFlags flags = m_window->windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // An icon without any picture gives a null pixmap, so this proves that one was set.
        QVERIFY(!m_window->windowIcon().pixmap(32, 32).isNull());
    }

    // The icon's pixels (app/resources/window-icon/) are the SVG's, rendered again here: a changed SVG
    // whose pixels were not rendered again, or pixels read in another byte order, fail.
    void windowIconIsTheSvgRendered() {
        const QIcon svg(PHONECHECK_WINDOW_ICON_SVG);
        for (const int size : {16, 32, 48}) {
            // RGBA8888 has the same byte order in memory on every machine, so equal offsets in the
            // two images mean the same pixel and channel.
            const QImage shown =
                m_window->windowIcon().pixmap(size, size).toImage().convertToFormat(QImage::Format_RGBA8888);
            const QImage drawn = svg.pixmap(size, size).toImage().convertToFormat(QImage::Format_RGBA8888);
            // Both sizes must be confirmed first: the loops below index rows and bytes by size and
            // would read past a smaller image.
            QCOMPARE(shown.size(), QSize(size, size));
            QCOMPARE(drawn.size(), QSize(size, size));
            int largestDifference = 0;
            for (int y = 0; y < size; ++y) {
                const uchar* a = shown.constScanLine(y);
                const uchar* b = drawn.constScanLine(y);
                // A row holds four bytes per pixel, alpha included: 64 bytes at size 16.
                for (int x = 0; x < size * 4; ++x) {
                    largestDifference = std::max(largestDifference, std::abs(int(a[x]) - int(b[x])));
                }
            }
            // Small rounding differences between renderings pass: 250 against 252 is accepted, 250
            // against 253 fails.
            QVERIFY2(
                largestDifference <= 2,
                qPrintable(QString("size %1: a channel differs by %2").arg(size).arg(largestDifference)));
        }
    }

    void controlsStandWhereDeclared_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::newRow("Memo1") << "Memo1" << QRect(9, 8, 105, 441);
        QTest::newRow("BStart") << "BStart" << QRect(128, 8, 75, 25);
        QTest::newRow("Bsort") << "Bsort" << QRect(128, 48, 75, 25);
        QTest::newRow("Bsave") << "Bsave" << QRect(128, 88, 75, 25);
        QTest::newRow("LE1") << "LE1" << QRect(124, 427, 77, 21);
        QTest::newRow("RG1") << "RG1" << QRect(120, 184, 89, 81);
    }
    // Controls are looked up by object name, so renaming one in the window fails its row at the
    // null check, before the pointer is used.
    void controlsStandWhereDeclared() {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        auto* control = m_window->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), geometry);
        QVERIFY(control->isVisible());
    }

    void buttonsHaveTheirCaptionsAndNoDefault() {
        const std::vector<std::pair<QPushButton*, QString>> buttons = {
            {m_window->BStart, "Start"}, {m_window->Bsort, "Sort"}, {m_window->Bsave, "Save"}};
        for (const auto& [button, caption] : buttons) {
            QCOMPARE(button->text(), caption);
            QVERIFY(!button->isDefault());
            QVERIFY(!button->autoDefault());
            // An ampersand in a caption would give the button a shortcut, and this would catch it.
            QVERIFY(button->shortcut().isEmpty());
            // At the declared width of 75 a caption must measure less than 67 pixels, which leaves
            // room for the button's edges.
            QVERIFY2(button->fontMetrics().horizontalAdvance(caption) < button->width() - 8,
                     qPrintable(caption));
        }
    }

    void startsEmptyWithStateMwSelectedAndNoNotice() {
        QVERIFY(m_window->Memo1->toPlainText().isEmpty());
        QCOMPARE(m_window->ResultCount(), 0);
        QVERIFY(m_window->Memo1->isReadOnly());
        QCOMPARE(m_window->Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
        QCOMPARE(m_window->Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
        // The policy keeps the bar in view even though the empty list has nothing to scroll.
        QVERIFY(m_window->Memo1->verticalScrollBar()->isVisible());
        QVERIFY(m_window->Memo1->textInteractionFlags().testFlag(Qt::TextSelectableByMouse));
        QVERIFY(m_window->LE1->text().isEmpty());
        QVERIFY(m_window->LE1->isReadOnly());
        QCOMPARE(m_window->RG1->title(), QString("Source"));
        QCOMPARE(m_window->RG1->ItemCount(), 2);
        QCOMPARE(m_window->RG1->Item(0)->text(), QString("State (MW)"));
        QCOMPARE(m_window->RG1->Item(1)->text(), QString("T5401"));
        QCOMPARE(m_window->RG1->ItemIndex(), 0);
        // Ties the first radio item to the value the program reads: index 0 must yield StateMW.
        QCOMPARE(m_window->SelectedSource(), phonecheck::Source::StateMW);
        QCOMPARE(m_window->Label1->text(), QString("Please Wait"));
        QVERIFY(!m_window->Label1->isVisible());
        QVERIFY(m_window->SD1.FileName.isEmpty());
        QCOMPARE(m_window->SD1.DefaultExt, QString("txt"));
    }

    void radioItemsFitInTheGroupUncut() {
        for (int i = 0; i < m_window->RG1->ItemCount(); ++i) {
            QRadioButton* item = m_window->RG1->Item(i);
            QVERIFY2(item->sizeHint().width() <= item->width(), qPrintable(item->text()));
            // An item's geometry is relative to its parent, so it is held against rect(), which
            // starts at 0,0, and not against the group's own geometry().
            QVERIFY(m_window->RG1->rect().contains(item->geometry()));
        }
        // QRect::bottom() is the last row inside the rectangle, so items that touch without
        // sharing a row still pass.
        QVERIFY(m_window->RG1->Item(0)->geometry().bottom() < m_window->RG1->Item(1)->geometry().top());
    }

    void countCaptionStandsAboveTheBoxOnTwoLines() {
        QLabel* label = m_window->LE1->EditLabel();
        QCOMPARE(m_window->LE1->LabelCaption(), QString("Number of\rillegal Phones"));
        // Nine characters, one carriage return and fourteen characters make 24; a line break
        // stored as two characters would give 25.
        QCOMPARE(m_window->LE1->LabelCaption().size(), 24);
        QCOMPARE(label->text(), QString("Number of\nillegal Phones"));
        QCOMPARE(label->x(), 124);
        // The caption ends 6 pixels above the box, at y 421, whatever its height.
        QCOMPARE(label->y() + label->height(), 427 - 6);
        QVERIFY(label->height() >= 2 * label->fontMetrics().height());
        QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance("illegal Phones"));
        QVERIFY(label->isVisible());

        // The label follows the box.
        m_window->LE1->move(130, 400);
        // No event loop runs after the move, so the label must follow within move() itself. A
        // label 26 pixels high would land at y 368.
        QCOMPARE(label->pos(), QPoint(130, 400 - 6 - label->height()));
    }

    void busyNoticeIsBoldAndOverlapsNothing() {
        QLabel* notice = m_window->Label1;
        QCOMPARE(notice->pos(), QPoint(123, 144));
        QVERIFY(notice->font().bold());
        QCOMPARE(notice->font().pixelSize(), 13);
        QVERIFY(notice->width() >= notice->fontMetrics().horizontalAdvance("Please Wait"));
        const std::vector<QWidget*> others = {m_window->Memo1, m_window->BStart, m_window->Bsort,
                                              m_window->Bsave, m_window->LE1,    m_window->RG1};
        // The notice is still hidden here, but its geometry is already set. Comparing rectangles
        // this way holds only while the controls share one parent.
        for (QWidget* other : others) {
            QVERIFY2(!notice->geometry().intersects(other->geometry()), qPrintable(other->objectName()));
        }
    }

    void fontsAreTheWindowsSizes() {
        // pixelSize() is -1 for a font set in points, so this also requires the size to be given
        // in pixels.
        QCOMPARE(m_window->Memo1->font().pixelSize(), 13);
        QVERIFY(!m_window->Memo1->font().bold());
        for (QWidget* control : std::vector<QWidget*>{m_window->BStart, m_window->LE1, m_window->RG1,
                                                      m_window->LE1->EditLabel()}) {
            QCOMPARE(control->font().pixelSize(), 11);
        }
    }

    void focusStartsInTheListAndTabFollowsTheDeclaredOrder() {
        QCOMPARE(QApplication::focusWidget(), m_window->Memo1);
        // Only the selected radio item is a Tab stop, so Item(1) is absent; the last step wraps
        // round to the list.
        const std::vector<QWidget*> order = {m_window->BStart, m_window->Bsort,        m_window->Bsave,
                                             m_window->LE1,    m_window->RG1->Item(0), m_window->Memo1};
        for (QWidget* next : order) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // The radio group is entered at its selected item.
        m_window->RG1->SetItemIndex(1);
        // Focus is put back on the box just before the group, so that a single Tab enters it.
        m_window->LE1->setFocus();
        QTest::keyClick(m_window->LE1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), m_window->RG1->Item(1));
    }

    void listCannotBeEditedByTheUser() {
        m_window->AppendResult("815");
        m_window->Memo1->setFocus();
        // Two characters and one Backspace cannot cancel out: a list that accepted all three keys
        // would still differ from 815.
        QTest::keyClicks(m_window->Memo1, "42");
        QTest::keyClick(m_window->Memo1, Qt::Key_Backspace);
        QCOMPARE(m_window->Memo1->toPlainText(), QString("815"));
    }

    // The rows fix the order of the steps: "/opt/PhoneCheck.bin" loses its folder, is cut at the
    // first dot to "PhoneCheck", keeps its first letter and has the rest lowered, giving
    // "Phonecheck".
    void applicationTitleComesFromTheExecutableName_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("title");
        QTest::newRow("plain") << "/usr/bin/phonecheck"
                               << "phonecheck";
        QTest::newRow("extension cut") << "/opt/PhoneCheck.bin"
                                       << "Phonecheck";
        QTest::newRow("first dot cuts") << "PHONE.CHECK.EXE"
                                        << "Phone";
        QTest::newRow("only first letter kept") << "/x/ABC"
                                                << "Abc";
        QTest::newRow("small first letter kept") << "/x/pHONE"
                                                 << "phone";
        QTest::newRow("leading dot") << "/x/.hidden"
                                     << "";
        QTest::newRow("no folder") << "tool"
                                   << "tool";
        QTest::newRow("non-ASCII after the first") << "/x/PHÖNE"
                                                   << "Phöne";
        QTest::newRow("non-ASCII first kept") << "/x/ÄRGER.bin"
                                              << "Ärger";
        QTest::newRow("Cyrillic") << "/x/ТЕЛЕФОН"
                                  << "Телефон";
        // Deseret capitals (U+10400, U+10401) lie outside the BMP and lower to U+10428, U+10429.
        QTest::newRow("first outside the BMP kept") << "/x/\U00010400\U00010401B"
                                                    << "\U00010400\U00010429b";
    }
    // The path is passed as UTF-8, where "Ä" takes two bytes, so keeping the first letter must
    // mean a whole character and not one byte.
    void applicationTitleComesFromTheExecutableName() {
        QFETCH(QString, path);
        QFETCH(QString, title);
        QCOMPARE(phonecheck::app::ApplicationTitle(path.toStdString()), title);
    }

    // A filter alternates descriptions and patterns between bars. Patterns already closing the
    // description are not added twice, only rewritten with spaces between them.
    void filtersBecomeQtNameFilters_data() {
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("nameFilters");
        QTest::newRow("pattern in description")
            << "DAT files (*.dat)|*.dat" << QStringList{"DAT files (*.dat)"};
        QTest::newRow("pattern added") << "Text|*.txt" << QStringList{"Text (*.txt)"};
        QTest::newRow("several patterns")
            << "Workbooks|*.xlsx;*.ods" << QStringList{"Workbooks (*.xlsx *.ods)"};
        QTest::newRow("several patterns in description, with commas")
            << "Other workbooks (*.xlsx, *.ods, *.csv)|*.xlsx;*.ods;*.csv"
            << QStringList{"Other workbooks (*.xlsx *.ods *.csv)"};
        QTest::newRow("several patterns in description, with semicolons")
            << "Workbooks (*.xlsx;*.ods)|*.xlsx;*.ods" << QStringList{"Workbooks (*.xlsx *.ods)"};
        // The patterns in brackets differ from the real ones, so they stay as plain description
        // and the real ones are appended.
        QTest::newRow("description ends with other patterns")
            << "Old (*.xls)|*.xlsx" << QStringList{"Old (*.xls) (*.xlsx)"};
        QTest::newRow("every entry, in order")
            << "Excel files (*.xls)|*.xls|Other workbooks (*.xlsx, *.ods, *.csv)|*.xlsx;*.ods;*.csv|All "
               "files "
               "(*)|*"
            << QStringList{"Excel files (*.xls)", "Other workbooks (*.xlsx *.ods *.csv)", "All files (*)"};
        // An odd number of parts leaves the last description without a pattern, and it is kept as
        // it stands.
        QTest::newRow("description without pattern last")
            << "Text|*.txt|Anything" << QStringList{"Text (*.txt)", "Anything"};
        QTest::newRow("empty pattern") << "Text|" << QStringList{"Text"};
        QTest::newRow("no bar") << "*.csv" << QStringList{"*.csv"};
        // An empty filter yields no entries at all, not a list with one empty string.
        QTest::newRow("empty") << "" << QStringList();
    }
    void filtersBecomeQtNameFilters() {
        QFETCH(QString, filter);
        QFETCH(QStringList, nameFilters);
        QCOMPARE(phonecheck::app::QtNameFilters(filter), nameFilters);
    }

  private:
    // Sole owner of the window; Form1 points to the same object without owning it.
    std::unique_ptr<TForm1> m_window;
};

// QTEST_MAIN supplies the main function and the application object that widgets need. The moc
// include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
