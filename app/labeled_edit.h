// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A read-only single-line box with a caption label that stands above it (the count box of the window).
// The label is a sibling of the box; it sizes itself to its caption, whose carriage returns start new
// lines, and keeps its bottom edge a fixed spacing above the box and its left edge at the box's left edge,
// also when the box moves or the label's text changes. The label is the box's buddy, so that screen readers
// find the box labelled by it, and both are named by the caption read as one line.
#pragma once

#include <QLineEdit>

class QLabel;

namespace phonecheck::app {

class LabeledEdit : public QLineEdit {
  public:
    // Creates the box and its label (caption labelCaption) as children of parent.
    LabeledEdit(QWidget* parent, const QString& labelCaption);

    QLabel* EditLabel() const { return m_label; }
    // The label's caption as set, carriage returns included.
    QString LabelCaption() const { return m_caption; }
    // Shows caption in the label, a new line at each carriage return (or CR LF, or LF), and makes the
    // caption with its line breaks read as spaces the accessible name of the box and of the label.
    void SetLabelCaption(const QString& caption);

    // Pixels between the label's bottom edge and the box's top edge.
    static constexpr int kLabelSpacing = 6;

  protected:
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceLabel();

    QLabel* m_label;
    QString m_caption;
};

}  // namespace phonecheck::app
