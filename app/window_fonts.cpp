// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/window_fonts.h"

#include <QFontDatabase>
#include <QStringList>

namespace phonecheck::app {
namespace {

// Where Debian's fonts-wine installs its bitmap stand-in; fontconfig does not index that folder.
constexpr const char* kBitmapSansFile = "/usr/share/wine/fonts/ms_sans_serif.ttf";

QString& BitmapSansFamily() {
    static QString family;
    return family;
}

// Families in order of preference: the loaded bitmap face (regular text only: it has no bold), then
// scalable faces of similar width.
QFont FontFrom(const QStringList& families, int pixelSize, bool bold) {
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QStringList RegularFamilies() {
    QStringList families;
    if (!BitmapSansFamily().isEmpty()) {
        families << BitmapSansFamily();
    }
    families << "Liberation Sans"
             << "Arial"
             << "DejaVu Sans";
    return families;
}

}  // namespace

void LoadWindowFonts() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    const int id = QFontDatabase::addApplicationFont(kBitmapSansFile);
    if (id >= 0) {
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            BitmapSansFamily() = families.constFirst();
        }
    }
}

QFont WindowFont() {
    return FontFrom(RegularFamilies(), 11, false);
}

QFont MemoFont() {
    return FontFrom(RegularFamilies(), 13, false);
}

QFont NoticeFont() {
    return FontFrom({"Liberation Sans", "Arial", "DejaVu Sans"}, 13, true);
}

}  // namespace phonecheck::app
