// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// The command line the window program hands to Qt: the program's name alone. Qt acts on options in the
// command line it is given (-reverse mirrors the window, -style, -platform, -stylesheet, ...); the window
// program takes no options, so none of its arguments reach Qt. Qt's environment variables
// (QT_QPA_PLATFORM, QT_SCALE_FACTOR, ...) still apply.
#pragma once

#include <array>

namespace phonecheck::app {

class QtArguments {
  public:
    // Keeps argv[0], the name the program was started by, when there is one, else names the program
    // "phonecheck"; every later argument is left out. argv must outlive this object.
    QtArguments(int argc, char** argv) {
        m_values[0] = argc > 0 && argv[0] != nullptr ? argv[0] : m_defaultName.data();
    }
    QtArguments(const QtArguments&) = delete;
    QtArguments& operator=(const QtArguments&) = delete;

    // The argument count and list for QApplication: one name, then a null pointer. QApplication keeps
    // both for its lifetime, so this object must outlive it.
    int& Count() { return m_count; }
    char** Values() { return m_values.data(); }

  private:
    int m_count = 1;
    std::array<char, 11> m_defaultName = {'p', 'h', 'o', 'n', 'e', 'c', 'h', 'e', 'c', 'k', '\0'};
    std::array<char*, 2> m_values = {nullptr, nullptr};
};

}  // namespace phonecheck::app
