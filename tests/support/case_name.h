// SPDX-FileCopyrightText: 2026 The phonecheck developers
// SPDX-License-Identifier: GPL-3.0-or-later
//
// Names parameterised test cases after the `name` member of their parameter, so a failure reads as
// "Breaks/SplitTextLinesTest.GivesTheLines/LfCrEndsALineThenAnEmptyOne".
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace phonecheck::testsupport {

struct CaseName {
    template <class Param>
    std::string operator()(const ::testing::TestParamInfo<Param>& caseInfo) const {
        return caseInfo.param.name;
    }
};

}  // namespace phonecheck::testsupport
