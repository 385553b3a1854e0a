# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Fails when a source file of the core (common/, readers/, run/, report/, exchanges/, history/, remember/,
# platform/) includes a Qt header.
file(GLOB_RECURSE core_files
  ${SOURCE_DIR}/common/*.h ${SOURCE_DIR}/common/*.cpp
  ${SOURCE_DIR}/readers/*.h ${SOURCE_DIR}/readers/*.cpp
  ${SOURCE_DIR}/run/*.h ${SOURCE_DIR}/run/*.cpp
  ${SOURCE_DIR}/report/*.h ${SOURCE_DIR}/report/*.cpp
  ${SOURCE_DIR}/exchanges/*.h ${SOURCE_DIR}/exchanges/*.cpp
  ${SOURCE_DIR}/history/*.h ${SOURCE_DIR}/history/*.cpp
  ${SOURCE_DIR}/remember/*.h ${SOURCE_DIR}/remember/*.cpp
  ${SOURCE_DIR}/platform/*.h ${SOURCE_DIR}/platform/*.cpp)
if(NOT core_files)
  message(FATAL_ERROR "no core sources found under ${SOURCE_DIR}")
endif()
set(offenders "")
foreach(f IN LISTS core_files)
  file(STRINGS ${f} hits REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"](Q[A-Za-z]+|Qt[A-Za-z]*/)")
  if(hits)
    list(APPEND offenders "${f}: ${hits}")
  endif()
endforeach()
if(offenders)
  string(REPLACE ";" "\n" offenders "${offenders}")
  message(FATAL_ERROR "the core includes Qt:\n${offenders}")
endif()
