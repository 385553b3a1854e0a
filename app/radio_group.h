// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A framed group of radio buttons with a caption, one item selected at a time, the items in one column
// spread evenly over the frame's inner height. ItemIndex is the selected item's position from 0.
#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QButtonGroup;
class QRadioButton;

namespace phonecheck::app {

class RadioGroup : public QGroupBox {
  public:
    RadioGroup(QWidget* parent, const QString& caption, const QStringList& items);

    // The selected item, or -1 when none is.
    int ItemIndex() const;
    void SetItemIndex(int index);
    QRadioButton* Item(int index) const { return m_items.at(static_cast<std::size_t>(index)); }
    int ItemCount() const { return static_cast<int>(m_items.size()); }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlaceItems();
    void UpdateTabStops();

    QButtonGroup* m_group;
    std::vector<QRadioButton*> m_items;
};

}  // namespace phonecheck::app
