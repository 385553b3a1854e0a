# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# What makes phonecheck a Debian program: the files `cmake --install` puts beside the two programs, the
# icon and the desktop entry (AppStream metadata, manual pages, phonecheck-cli's shell completions, the
# copyright file and the changelog, all kept in packaging/; the README with the user's pages of docs/, and
# the example inputs), and the .deb that `cpack -G DEB` makes of them in the build folder
# (phonecheck_VERSION_ARCH.deb, installed under /usr). Included from the top CMakeLists.txt after the
# programs' own install() lines.

set(PHONECHECK_APP_ID io.github.phonecheck.phonecheck)
set(PHONECHECK_MAINTAINER "phonecheck maintainers <maintainers@users.noreply.c-seed-5ee05978.example>")

# The manual pages carry the version; they, the changelog and the README are installed gzipped, without a name or
# time stamp in the gzip header so that two builds give the same bytes.
find_program(PHONECHECK_GZIP gzip REQUIRED)
set(_packaging_dir ${CMAKE_CURRENT_BINARY_DIR}/packaging)
set(_packaging_gz)
foreach(page phonecheck.1 phonecheck-cli.1)
  configure_file(packaging/${page}.in ${_packaging_dir}/${page} @ONLY)
endforeach()
configure_file(packaging/changelog ${_packaging_dir}/changelog COPYONLY)
configure_file(README.md ${_packaging_dir}/README.md COPYONLY)
# The user's reference that the README links to, in a folder of the same name beside it.
set(_packaging_user_docs inputs window command-line warnings limits package)
set(_packaging_user_docs_gz)
foreach(page ${_packaging_user_docs})
  configure_file(docs/${page}.md ${_packaging_dir}/docs/${page}.md COPYONLY)
  list(APPEND _packaging_user_docs_gz ${_packaging_dir}/docs/${page}.md.gz)
endforeach()
list(TRANSFORM _packaging_user_docs PREPEND docs/ OUTPUT_VARIABLE _packaging_user_doc_names)
list(TRANSFORM _packaging_user_doc_names APPEND .md)
foreach(doc phonecheck.1 phonecheck-cli.1 changelog README.md ${_packaging_user_doc_names})
  add_custom_command(
    OUTPUT ${_packaging_dir}/${doc}.gz
    COMMAND ${PHONECHECK_GZIP} -9 -n -f -k ${_packaging_dir}/${doc}
    DEPENDS ${_packaging_dir}/${doc}
    VERBATIM)
  list(APPEND _packaging_gz ${_packaging_dir}/${doc}.gz)
endforeach()
add_custom_target(phonecheck_packaging_docs ALL DEPENDS ${_packaging_gz})

install(FILES packaging/${PHONECHECK_APP_ID}.metainfo.xml DESTINATION share/metainfo)
install(FILES ${_packaging_dir}/phonecheck.1.gz ${_packaging_dir}/phonecheck-cli.1.gz
        DESTINATION share/man/man1)
install(FILES packaging/copyright ${_packaging_dir}/changelog.gz ${_packaging_dir}/README.md.gz
        DESTINATION share/doc/phonecheck)
install(FILES ${_packaging_user_docs_gz} DESTINATION share/doc/phonecheck/docs)
# The example inputs stay as they are, so that a check can be tried on them where they lie.
install(FILES examples/README.md examples/Cos.dat examples/Directory.xls examples/Directory.csv examples/Tab.txt
              examples/make_directory.py
        DESTINATION share/doc/phonecheck/examples)
# phonecheck-cli's completions, each where its shell looks for them by the command's name.
install(FILES packaging/completions/phonecheck-cli.bash DESTINATION share/bash-completion/completions
        RENAME phonecheck-cli)
install(FILES packaging/completions/_phonecheck-cli DESTINATION share/zsh/vendor-completions)
install(FILES packaging/completions/phonecheck-cli.fish DESTINATION share/fish/vendor_completions.d)

# Both programs bind every symbol at start, so their relocations can be made read-only whole (lintian's
# hardening-no-bindnow). phonecheck-cli resolves about 130 symbols more at start for it, well inside the
# noise of a start (hyperfine over `phonecheck-cli --help`; LD_DEBUG=statistics gives the count). The
# sanitizers' runtimes are left as they are.
if(NOT PHONECHECK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_link_options(phonecheck PRIVATE -Wl,-z,now)
  target_link_options(phonecheck-cli PRIVATE -Wl,-z,now)
endif()

# The Debian package. Depends is what dpkg-shlibdeps finds the programs linked against, plus the Qt
# plugin package that draws the window's SVG icon (a plugin is loaded at run time, so no link shows it).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME phonecheck)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The phonecheck developers")
set(CPACK_PACKAGE_CONTACT "${PHONECHECK_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# lintian (tests/package/check_package.sh) finds no error or warning. Two of its informational tags are
# left: binary-has-unneeded-section (cpack strips with a plain `strip`, which keeps the compilers' short
# .comment notes) and hardening-no-fortify-functions (the core is built without _FORTIFY_SOURCE, whose
# checked copies would change every reader's measured speed; bench/README.md).
# Directories 0755 whatever the umask of the one who builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "find telephone numbers in use but missing from the directory")
# The extended description under the summary line.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "phonecheck finds illegal phones: telephone numbers that are in use on a
telephone exchange but missing from the telephone directory. It reads the
exchange's Cos.dat file and Tab file (a status dump) and the directory's
workbook (binary .xls, .xlsx, .ods or delimited text), and lists every
illegal number and their count.
.
The package holds the window program, phonecheck, and its command-line twin,
phonecheck-cli, for scripts and nightly jobs.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${PHONECHECK_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/phonecheck/phonecheck)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6svg6")
# The window's own face (fonts-wine) and its stand-in (fonts-liberation2); without either Qt picks a font.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-wine, fonts-liberation2")
include(CPack)
