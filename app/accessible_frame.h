// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// A top-level window as screen readers see it through Qt's accessibility bridge (AT-SPI on Linux). Qt
// reports a plain QWidget window as a filler (a "client" area) and lists every child widget, hidden ones
// included; a window exposed here is reported as a frame named by its title, and lists only the children
// that are not hidden, so that a notice kept hidden until it is due is not read out of place. When a child
// is shown or hidden, the bridge is told that the window's children changed.
#pragma once

class QWidget;

namespace phonecheck::app {

// Exposes window (a top-level widget, which must outlive nothing it is given to) as a frame named by its
// window title whose accessible children are its child widgets that are not hidden (QWidget::isHidden),
// in Qt's order. Showing or hiding a child later is announced as that child being added to or removed
// from the window. Takes effect also when Qt made the window's accessible object earlier; calling it again
// for the same window changes nothing. Throws nothing.
void ExposeAsFrame(QWidget* window);

}  // namespace phonecheck::app
