// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/accessible_frame.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QWidget>

namespace phonecheck::app {

namespace {

// The dynamic property that marks a window exposed as a frame.
constexpr const char* kFrameProperty = "phonecheck_accessibleFrame";

bool IsListed(const QAccessibleInterface* child) {
    const auto* widget = qobject_cast<const QWidget*>(child->object());
    return widget == nullptr || !widget->isHidden();
}

// The window's accessible object: a frame whose children are Qt's children of a widget less the hidden
// ones.
class AccessibleFrame : public QAccessibleWidget {
  public:
    explicit AccessibleFrame(QWidget* window) : QAccessibleWidget(window, QAccessible::Window) {}

    int childCount() const override { return static_cast<int>(ListedChildren().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QAccessibleInterface*> listed = ListedChildren();
        return index >= 0 && index < listed.size() ? listed.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        return static_cast<int>(ListedChildren().indexOf(child));
    }

  private:
    QList<QAccessibleInterface*> ListedChildren() const {
        QList<QAccessibleInterface*> listed;
        const int all = QAccessibleWidget::childCount();
        for (int i = 0; i < all; ++i) {
            QAccessibleInterface* candidate = QAccessibleWidget::child(i);
            if (candidate != nullptr && IsListed(candidate)) {
                listed.append(candidate);
            }
        }
        return listed;
    }
};

QAccessibleInterface* FrameFactory(const QString& /*className*/, QObject* object) {
    if (object == nullptr || !object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow() || !widget->property(kFrameProperty).toBool()) {
        return nullptr;
    }
    return new AccessibleFrame(widget);
}

// Watches the window's children: a child shown or hidden by itself (not with the window) joins or leaves
// the frame's children. Qt's AT-SPI bridge turns ObjectCreated and ObjectDestroyed into the
// children-changed add and remove signals of the child's parent, which is what showing or hiding the child
// does to the frame's list. Children added later are watched too.
class ChildVisibilityWatcher : public QObject {
  public:
    explicit ChildVisibilityWatcher(QWidget* window) : QObject(window), m_window(window) {
        window->installEventFilter(this);
        for (QObject* child : window->children()) {
            Watch(child);
        }
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_window) {
            if (event->type() == QEvent::ChildAdded) {
                Watch(static_cast<QChildEvent*>(event)->child());
            }
        } else if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent) {
            QAccessibleEvent changed(watched, event->type() == QEvent::ShowToParent
                                                  ? QAccessible::ObjectCreated
                                                  : QAccessible::ObjectDestroyed);
            QAccessible::updateAccessibility(&changed);
        }
        return QObject::eventFilter(watched, event);
    }

  private:
    void Watch(QObject* child) {
        if (child != this && child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow()) {
            child->installEventFilter(this);
        }
    }

    QWidget* m_window;
};

}  // namespace

void ExposeAsFrame(QWidget* window) {
    if (window->property(kFrameProperty).toBool()) {
        return;
    }
    window->setProperty(kFrameProperty, true);
    QAccessible::installFactory(FrameFactory);
    // Qt makes accessible objects as it builds widgets, so the window may have one of Qt's already: it is
    // dropped, and the next query makes the frame.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(window);
    if (made != nullptr && made->role() != QAccessible::Window) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    new ChildVisibilityWatcher(window);
}

}  // namespace phonecheck::app
