// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/labeled_edit.h"

#include <QLabel>

namespace phonecheck::app {

// Builds the box and its caption label as siblings and keeps the label above the box. Caption
// changes, moves and resizes all end in PlaceLabel, which works from the current geometry of both.
LabeledEdit::LabeledEdit(QWidget* parent, const QString& labelCaption)
    : QLineEdit(parent), m_label(new QLabel(parent)) {
    setReadOnly(true);
    m_label->setBuddy(this);
    m_label->setTextFormat(Qt::PlainText);
    SetLabelCaption(labelCaption);
}

void LabeledEdit::SetLabelCaption(const QString& caption) {
    m_caption = caption;
    QString shown = caption;
    // CR LF goes first; otherwise its CR would become a second line break.
    shown.replace("\r\n", "\n");
    shown.replace('\r', '\n');
    m_label->setText(shown);
    // A screen reader reads the caption as one phrase, not as two lines.
    const QString spoken = shown.simplified();
    setAccessibleName(spoken);
    m_label->setAccessibleName(spoken);
    // Must precede PlaceLabel, which uses the label's height: a box at y 50 with a label 16 high
    // puts the label at 28.
    m_label->adjustSize();
    PlaceLabel();
}

void LabeledEdit::moveEvent(QMoveEvent* event) {
    QLineEdit::moveEvent(event);
    PlaceLabel();
}

void LabeledEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    PlaceLabel();
}

void LabeledEdit::PlaceLabel() {
    m_label->move(x(), y() - kLabelSpacing - m_label->height());
}

}  // namespace phonecheck::app
