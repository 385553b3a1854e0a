#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Renders the window's icon from app/resources/phonecheck.svg into app/resources/window-icon/: one file of
# raw pixels per size (16, 32 and 48 pixels square), four bytes a pixel in the order red, green, blue,
# alpha (not premultiplied), rows from the top. The window builds its icon from these bytes without an
# image reader, so that nothing loads the SVG library or scans Qt's image plugins before it is shown.
# Run it again after changing the SVG; window_layout_test compares the 32-pixel file with the SVG.
# Needs the Qt 6 Gui headers and Qt's SVG icon plugin (scripts/install-deps.sh build).
set -euo pipefail
cd "$(dirname "$0")/.."

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/render.cpp" <<'CPP'
#include <QFile>
#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <cstdio>

// render SVG FOLDER SIZE...: FOLDER/phonecheck-SIZE.rgba for each size.
int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    const QIcon icon(QString::fromLocal8Bit(argv[1]));
    for (int k = 3; k < argc; ++k) {
        const int size = QString::fromLocal8Bit(argv[k]).toInt();
        const QImage image = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_RGBA8888);
        if (image.width() != size || image.height() != size) {
            std::fprintf(stderr, "the SVG gave no %dx%d image\n", size, size);
            return 1;
        }
        QFile out(QString::fromLocal8Bit(argv[2]) + QString("/phonecheck-%1.rgba").arg(size));
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(out.fileName()));
            return 1;
        }
        for (int row = 0; row < size; ++row) {
            out.write(reinterpret_cast<const char*>(image.constScanLine(row)), qint64(size) * 4);
        }
    }
    return 0;
}
CPP
# shellcheck disable=SC2046
g++ -std=c++20 -fPIC "$scratch/render.cpp" $(pkg-config --cflags --libs Qt6Gui) -o "$scratch/render"
mkdir -p app/resources/window-icon
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch" "$scratch/render" app/resources/phonecheck.svg \
  app/resources/window-icon 16 32 48
ls -l app/resources/window-icon
