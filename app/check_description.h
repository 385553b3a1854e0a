// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// What the count box says of the list it counts, as its tooltip and its accessible description: when the
// check was made, from which files and under which source, so that a list on screen is never taken for
// another exchange's or an older one.
#pragma once

#include <QDateTime>
#include <QString>

#include "run/check_inputs.h"
#include "run/tab_scan.h"

namespace phonecheck::app {

// "Checked 18 Dec 2026 at 05:52", then a line for each file the check read ("Cos.dat file: /x/Cos.dat")
// and the source's caption ("Source: State (MW)"); checkedAt in local time.
QString CheckDescription(const CheckInputs& inputs, Source source, const QDateTime& checkedAt);

}  // namespace phonecheck::app
