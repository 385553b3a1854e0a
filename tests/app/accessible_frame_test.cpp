// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A window exposed as a frame (app/accessible_frame.h) as Qt's accessibility layer hands it to the
// platform's bridge, on the offscreen platform: its role and name, the children it lists while one is
// hidden and shown again, and a window whose accessible object Qt had made before it was exposed. What a
// screen reader reads of the real window, events included, is tested through AT-SPI by
// tests/app/accessibility_test.py.
#include "app/accessible_frame.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// The names of the frame's children in order, separated by ", "; a child whose index or parent does not
// agree with the list is named "child N disagrees".
QString ListedNames(QAccessibleInterface* frame) {
    QStringList names;
    for (int i = 0; i < frame->childCount(); ++i) {
        QAccessibleInterface* child = frame->child(i);
        if (child == nullptr || frame->indexOfChild(child) != i || child->parent() != frame) {
            names << "child " + QString::number(i) + " disagrees";
        } else {
            names << child->text(QAccessible::Name);
        }
    }
    return names.join(", ");
}

}  // namespace

class AccessibleFrameTest : public QObject {
    Q_OBJECT

  private slots:
    void listsTheChildrenNotHiddenUnderItsTitle_data() {
        QTest::addColumn<bool>("qtMadeOneFirst");
        QTest::newRow("exposed before any query") << false;
        QTest::newRow("Qt's accessible object made first") << true;
    }
    void listsTheChildrenNotHiddenUnderItsTitle() {
        QFETCH(bool, qtMadeOneFirst);
        QWidget window;
        window.setWindowTitle("Frame");
        auto* first = new QPushButton("First", &window);
        auto* notice = new QLabel("Notice", &window);
        notice->hide();
        new QPushButton("Last", &window);
        if (qtMadeOneFirst) {
            QCOMPARE(QAccessible::queryAccessibleInterface(&window)->role(), QAccessible::Client);
        }
        phonecheck::app::ExposeAsFrame(&window);
        phonecheck::app::ExposeAsFrame(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QAccessibleInterface* frame = QAccessible::queryAccessibleInterface(&window);
        QCOMPARE(frame->role(), QAccessible::Window);
        QCOMPARE(frame->text(QAccessible::Name), QString("Frame"));
        QCOMPARE(ListedNames(frame), QString("First, Last"));
        QCOMPARE(frame->indexOfChild(QAccessible::queryAccessibleInterface(notice)), -1);
        QCOMPARE(frame->child(2), nullptr);

        notice->show();
        QCOMPARE(ListedNames(frame), QString("First, Notice, Last"));
        first->hide();
        QCOMPARE(ListedNames(frame), QString("Notice, Last"));
        QCOMPARE(frame->child(-1), nullptr);
    }

    void leavesOtherWindowsToQt() {
        QWidget exposed;
        QWidget other;
        phonecheck::app::ExposeAsFrame(&exposed);
        QCOMPARE(QAccessible::queryAccessibleInterface(&exposed)->role(), QAccessible::Window);
        QCOMPARE(QAccessible::queryAccessibleInterface(&other)->role(), QAccessible::Client);
    }
};

QTEST_MAIN(AccessibleFrameTest)
#include "accessible_frame_test.moc"
