# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The libraries of the Windows build that Debian has no MinGW build of, compiled here from the sources of
# Debian's own packages, which scripts/build-windows.sh unpacks into PHONECHECK_WINDOWS_SOURCES:
#   sqlite3/     SQLite's amalgamation (sqlite3.c, sqlite3.h), made from Debian's sqlite3 source package
#   libdeflate/  Debian's libdeflate source package
#   include/     nlohmann-json's headers (nlohmann-json3-dev; header-only), apart from the host's others
# zlib is MinGW's own (libz-mingw-w64-dev), linked statically. Each defines what the Linux build gets
# from pkg-config or find_package, under the same names.
set(PHONECHECK_WINDOWS_SOURCES "" CACHE PATH "The libraries' sources unpacked by scripts/build-windows.sh")
if(NOT EXISTS "${PHONECHECK_WINDOWS_SOURCES}/sqlite3/sqlite3.c")
  message(FATAL_ERROR "No library sources in '${PHONECHECK_WINDOWS_SOURCES}': build with scripts/build-windows.sh")
endif()
enable_language(C)

add_library(phonecheck_sqlite3 STATIC "${PHONECHECK_WINDOWS_SOURCES}/sqlite3/sqlite3.c")
target_include_directories(phonecheck_sqlite3 SYSTEM PUBLIC "${PHONECHECK_WINDOWS_SOURCES}/sqlite3")
# As Debian builds it where it matters here: threads allowed, no extensions loaded at run time.
target_compile_definitions(phonecheck_sqlite3 PRIVATE SQLITE_THREADSAFE=1 SQLITE_OMIT_LOAD_EXTENSION
                                                      SQLITE_DEFAULT_FOREIGN_KEYS=0)
target_compile_options(phonecheck_sqlite3 PRIVATE -w)
add_library(PkgConfig::SQLITE3 ALIAS phonecheck_sqlite3)

file(GLOB PHONECHECK_LIBDEFLATE_SOURCES "${PHONECHECK_WINDOWS_SOURCES}/libdeflate/lib/*.c"
     "${PHONECHECK_WINDOWS_SOURCES}/libdeflate/lib/x86/*.c")
add_library(phonecheck_libdeflate STATIC ${PHONECHECK_LIBDEFLATE_SOURCES})
target_include_directories(phonecheck_libdeflate SYSTEM PUBLIC "${PHONECHECK_WINDOWS_SOURCES}/libdeflate")
target_compile_options(phonecheck_libdeflate PRIVATE -w -O2)
set(LIBDEFLATE_LIBRARY phonecheck_libdeflate)
set(LIBDEFLATE_INCLUDE_DIR "${PHONECHECK_WINDOWS_SOURCES}/libdeflate")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${PHONECHECK_WINDOWS_SOURCES}/include")

set(ZLIB_USE_STATIC_LIBS ON)
