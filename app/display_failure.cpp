// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/display_failure.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace phonecheck::app {
namespace {

struct HeldMessage {
    QtMsgType type;
    const char* category;  // Qt's categories are names of static storage
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void HoldOrGiveUp(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages.push_back(HeldMessage{type, context.category, text});
        return;
    }
    // Qt's first reason says what went wrong ("could not connect to display :1", the platform it could
    // not find); its last message only advises reinstalling.
    QString reason = heldMessages.empty() ? QString("no Qt platform plugin could be initialized")
                                          : heldMessages.front().text;
    std::fprintf(stderr, "phonecheck: cannot open the display (%s); set DISPLAY or WAYLAND_DISPLAY\n",
                 reason.simplified().toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(1);
}

}  // namespace

DisplayFailureGuard::DisplayFailureGuard() {
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(HoldOrGiveUp);
}

DisplayFailureGuard::~DisplayFailureGuard() {
    qInstallMessageHandler(previousHandler);
    for (const HeldMessage& message : heldMessages) {
        const QMessageLogContext context(nullptr, 0, nullptr, message.category);
        qt_message_output(message.type, context, message.text);
    }
    heldMessages.clear();
}

}  // namespace phonecheck::app
