// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/error_box.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "app/application_title.h"
#include "common/error_box_text.h"
#include "common/errors.h"

namespace phonecheck::app {

namespace {

QString WindowTitle() {
    return ApplicationTitle(QFile::encodeName(QCoreApplication::applicationFilePath()).toStdString());
}

// Makes box modal to the whole application and its texts plain: a file name that looks like markup is
// shown as it is written.
void Prepare(QMessageBox& box, const char* objectName) {
    box.setObjectName(objectName);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
}

// The part of the screen that box may take: that of the window it opens over.
QRect AvailableScreenOf(const QWidget& box) {
    const QWidget* over = box.parentWidget() ? box.parentWidget()->window() : &box;
    const QScreen* screen = over->screen() ? over->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 640, 480);
}

// Keeps box within the screen when paragraphs are too long to show whole: box's own text then says how
// many warnings there are, and paragraphs go into a read-only text area of a fixed size below it, which
// scrolls. A box shows a text of any length in one label as tall as the text, past the screen's edge.
void ScrollWhenTooTall(QMessageBox& box, const QString& paragraphs, std::size_t count) {
    const QRect screen = AvailableScreenOf(box);
    const QFontMetrics metrics(box.font());
    // The widest the box makes its text, and the height it may take; the rest of the box (the title bar,
    // the margins, the button) fits in the third of the screen left over.
    const int width = std::min(screen.width() / 2, metrics.averageCharWidth() * 80);
    const int height = screen.height() * 2 / 3;
    // Measured narrower than the box will show it, so that a text that passes fits with room to spare.
    const int measured = metrics
                             .boundingRect(QRect(0, 0, width * 2 / 3, 1 << 24),
                                           Qt::TextWordWrap | Qt::TextExpandTabs, paragraphs)
                             .height();
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    auto* label = box.findChild<QLabel*>("qt_msgbox_label");
    const int index = grid && label ? grid->indexOf(label) : -1;
    if (measured <= height || index < 0) {
        return;
    }
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    box.setText(count == 1
                    ? QString("This check gave 1 warning; read it in the text below.")
                    : QString("This check gave %1 warnings; read them all in the text below.").arg(count));
    auto* text = new QPlainTextEdit(&box);
    text->setObjectName(kWarningTextName);
    text->setAccessibleName("Warnings");
    text->setPlainText(paragraphs);
    text->setReadOnly(true);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    text->setFixedSize(width, height);
    if (!grid->itemAtPosition(row + rowSpan, column)) {
        // Below the box's text, where an informative text would stand; the box has none.
        grid->addWidget(text, row + rowSpan, column, 1, columnSpan);
    } else {
        // A box laid out otherwise: the text area takes the place of the box's text.
        label->hide();
        grid->addWidget(text, row, column, rowSpan, columnSpan);
    }
}

}  // namespace

void ShowErrorBox(QWidget* parent, const std::string& message, const std::string& detail) {
    QMessageBox box(QMessageBox::Critical, WindowTitle(), QString::fromLocal8Bit(ErrorBoxText(message)),
                    QMessageBox::Ok, parent);
    Prepare(box, "ErrorBox");
    if (!detail.empty()) {
        box.setDetailedText(QString::fromLocal8Bit(detail));
    }
    box.exec();
}

void ShowWarningBox(QWidget* parent, const std::vector<std::string>& warnings) {
    QStringList paragraphs;
    for (const std::string& warning : warnings) {
        paragraphs.append(QString::fromLocal8Bit(warning));
    }
    const QString text = paragraphs.join("\n\n");
    QMessageBox box(QMessageBox::Warning, WindowTitle(), text, QMessageBox::Ok, parent);
    Prepare(box, "WarningBox");
    ScrollWhenTooTall(box, text, warnings.size());
    box.exec();
}

bool AskQuestionBox(QWidget* parent, const std::string& question) {
    QMessageBox box(QMessageBox::Question, WindowTitle(), QString::fromLocal8Bit(question),
                    QMessageBox::Yes | QMessageBox::No, parent);
    Prepare(box, "QuestionBox");
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CallHandler(QWidget* parent, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Error& failure) {
        ShowErrorBox(parent, failure.what(), failure.Detail());
    } catch (const std::exception& failure) {
        ShowErrorBox(parent, failure.what());
    }
}

}  // namespace phonecheck::app
