// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/radio_group.h"

#include <QButtonGroup>
#include <QFontMetrics>
#include <QRadioButton>

namespace phonecheck::app {

RadioGroup::RadioGroup(QWidget* parent, const QString& caption, const QStringList& items)
    : QGroupBox(caption, parent), m_group(new QButtonGroup(this)) {
    for (const QString& text : items) {
        auto* item = new QRadioButton(text, this);
        m_group->addButton(item, static_cast<int>(m_items.size()));
        m_items.push_back(item);
    }
    // Tab enters the group at its selected item only; the arrow keys move between the items.
    connect(m_group, &QButtonGroup::idToggled, this, [this](int, bool) { UpdateTabStops(); });
    UpdateTabStops();
    PlaceItems();
}

int RadioGroup::ItemIndex() const {
    return m_group->checkedId();
}

void RadioGroup::SetItemIndex(int index) {
    if (index >= 0 && index < ItemCount()) {
        Item(index)->setChecked(true);
    }
}

void RadioGroup::UpdateTabStops() {
    const int selected = ItemIndex();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const bool stop = selected < 0 ? i == 0 : static_cast<int>(i) == selected;
        m_items[i]->setFocusPolicy(stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void RadioGroup::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    PlaceItems();
}

void RadioGroup::PlaceItems() {
    if (m_items.empty()) {
        return;
    }
    // The items share the height below the caption line equally, each centred in its share.
    const int top = QFontMetrics(font()).height();
    const int left = 6;
    const int share = (height() - top - 4) / ItemCount();
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        QRadioButton* item = m_items[i];
        const int itemHeight = item->sizeHint().height();
        const int itemTop = top + static_cast<int>(i) * share + (share - itemHeight) / 2;
        item->setGeometry(left, itemTop, width() - left - 2, itemHeight);
    }
}

}  // namespace phonecheck::app
