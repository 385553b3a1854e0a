#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Debian package test (ctest's debian_package): makes the .deb from a built tree with cpack, in a
# scratch folder, and checks what a user installing it gets: every file in its place with standard owner
# and permissions, stripped programs, the control fields and the Depends that dpkg-shlibdeps computed,
# the changelog and the manual pages at the package's version, the README and the examples the manual
# pages point to (the examples giving their check), the bash completion loading, and lintian,
# appstreamcli and desktop-file-validate all content. Exits 77 (skipped) when a tool it needs is missing.
# Usage: check_package.sh BUILD_DIR VERSION
set -euo pipefail

build=$1
version=$2
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

for tool in cpack dpkg-deb dpkg-shlibdeps lintian appstreamcli desktop-file-validate readelf man; do
  if ! command -v "$tool" >/dev/null; then
    echo "SKIPPED: $tool is not installed (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
  cat "$scratch/cpack.log"
  echo "FAIL: cpack could not make the package"
  exit 1
fi
deb=$scratch/phonecheck_${version}_$(dpkg --print-architecture).deb
if [ ! -f "$deb" ]; then
  ls "$scratch"
  echo "FAIL: cpack did not write $(basename "$deb")"
  exit 1
fi

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The file list: each file with its mode and owner; every folder 0755 root/root; nothing else.
declare -A expected=(
  [./usr/bin/phonecheck]=-rwxr-xr-x
  [./usr/bin/phonecheck-cli]=-rwxr-xr-x
  [./usr/share/icons/hicolor/scalable/apps/phonecheck.svg]=-rw-r--r--
  [./usr/share/applications/io.github.phonecheck.phonecheck.desktop]=-rw-r--r--
  [./usr/share/metainfo/io.github.phonecheck.phonecheck.metainfo.xml]=-rw-r--r--
  [./usr/share/man/man1/phonecheck.1.gz]=-rw-r--r--
  [./usr/share/man/man1/phonecheck-cli.1.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/copyright]=-rw-r--r--
  [./usr/share/doc/phonecheck/changelog.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/README.md.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/docs/inputs.md.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/docs/window.md.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/docs/command-line.md.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/docs/warnings.md.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/docs/limits.md.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/docs/package.md.gz]=-rw-r--r--
  [./usr/share/doc/phonecheck/examples/README.md]=-rw-r--r--
  [./usr/share/doc/phonecheck/examples/Cos.dat]=-rw-r--r--
  [./usr/share/doc/phonecheck/examples/Directory.xls]=-rw-r--r--
  [./usr/share/doc/phonecheck/examples/Directory.csv]=-rw-r--r--
  [./usr/share/doc/phonecheck/examples/Tab.txt]=-rw-r--r--
  [./usr/share/doc/phonecheck/examples/make_directory.py]=-rw-r--r--
  [./usr/share/bash-completion/completions/phonecheck-cli]=-rw-r--r--
  [./usr/share/zsh/vendor-completions/_phonecheck-cli]=-rw-r--r--
  [./usr/share/fish/vendor_completions.d/phonecheck-cli.fish]=-rw-r--r--
)
declare -A seen=()
while read -r mode owner _ _ _ path; do
  if [ "${mode:0:1}" = d ]; then
    [ "$mode $owner" = "drwxr-xr-x root/root" ] || fail "folder $path is $mode $owner"
    case $path in ./usr/*) ;; *) fail "folder $path is outside /usr" ;; esac
  elif [ -n "${expected[$path]:-}" ]; then
    seen[$path]=1
    [ "$mode $owner" = "${expected[$path]} root/root" ] ||
      fail "$path is $mode $owner, not ${expected[$path]} root/root"
  else
    fail "unexpected file in the package: $path"
  fi
done < <(dpkg-deb -c "$deb")
for path in "${!expected[@]}"; do
  [ -n "${seen[$path]:-}" ] || fail "missing from the package: $path"
done

# The control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = phonecheck ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Architecture)" = "$(dpkg --print-architecture)" ] || fail "Architecture is '$(field Architecture)'"
depends=$(field Depends)
for library in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6svg6; do
  grep -Eq "(^|, )$library( |,|$)" <<<"$depends" || fail "Depends does not name $library: $depends"
done
dpkg-deb -I "$deb" md5sums >/dev/null 2>&1 || fail "the package has no md5sums"

# The installed tree: stripped programs, the changelog and the manual pages at this version.
tree=$scratch/tree
dpkg-deb -x "$deb" "$tree"
for program in phonecheck phonecheck-cli; do
  if readelf -S "$tree/usr/bin/$program" | grep -Eq '\.(symtab|debug_info)'; then
    fail "$program is not stripped"
  fi
done
top=$(zcat "$tree/usr/share/doc/phonecheck/changelog.gz" | head -n 1)
[[ $top == "phonecheck ($version) "* ]] || fail "the changelog's latest entry is not $version: $top"
for page in phonecheck phonecheck-cli; do
  source=$tree/usr/share/man/man1/$page.1.gz
  zcat "$source" | grep -q "^\.TH .*\"phonecheck $version\"" || fail "$page(1) does not give version $version"
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$source" 2>&1 >/dev/null) || fail "man cannot show $page(1)"
  [ -z "$warnings" ] || fail "$page(1) has troff warnings: $warnings"
done

# The documents the manual pages send the reader to are there, and the installed examples give the
# check their README promises.
for page in phonecheck phonecheck-cli; do
  zcat "$tree/usr/share/man/man1/$page.1.gz" | grep -q '/usr/share/doc/phonecheck/README.md.gz' ||
    fail "$page(1) does not point to the installed README"
done
cmp -s <(zcat "$tree/usr/share/doc/phonecheck/README.md.gz") "$source_dir/README.md" ||
  fail "the installed README is not the project's"
# The reference the README links to lies beside it, as docs/, each page the project's.
for page in inputs window command-line warnings limits package; do
  grep -q "(docs/$page.md" "$source_dir/README.md" || fail "the README does not link to docs/$page.md"
  cmp -s <(zcat "$tree/usr/share/doc/phonecheck/docs/$page.md.gz") "$source_dir/docs/$page.md" ||
    fail "the installed docs/$page.md.gz is not the project's"
done
for page in phonecheck phonecheck-cli; do
  zcat "$tree/usr/share/man/man1/$page.1.gz" | grep -q '/usr/share/doc/phonecheck/docs/' ||
    fail "$page(1) does not point to the installed reference"
done
examples=$tree/usr/share/doc/phonecheck/examples
listed=$(XDG_DATA_HOME=$scratch/data "$tree/usr/bin/phonecheck-cli" --cos "$examples/Cos.dat" \
  --directory "$examples/Directory.xls" --tab "$examples/Tab.txt" --source t5401 2>/dev/null | tr '\n' ' ')
[ "$listed" = "1024 2103 3302 4411 6602 " ] || fail "the installed examples give '$listed'"

# The bash completion, loaded by bash-completion from its name, completes phonecheck-cli.
completion=$tree/usr/share/bash-completion/completions/phonecheck-cli
bound=$(bash -c 'source "$1" && complete -p phonecheck-cli' _ "$completion" 2>&1) ||
  fail "the bash completion does not load: $bound"
[[ $bound == *" phonecheck-cli" ]] || fail "the bash completion is not bound to phonecheck-cli: $bound"

# The validators.
if ! lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$scratch/lintian.log" 2>&1; then
  cat "$scratch/lintian.log"
  fail "lintian reports errors or warnings"
fi
if ! appstreamcli validate --no-net --pedantic \
  "$tree/usr/share/metainfo/io.github.phonecheck.phonecheck.metainfo.xml"; then
  fail "appstreamcli rejects the metainfo file"
fi
if ! desktop-file-validate "$tree/usr/share/applications/io.github.phonecheck.phonecheck.desktop"; then
  fail "desktop-file-validate rejects the desktop entry"
fi
# Launchers tie the window to its entry by WM_CLASS, which Qt names after the program the entry starts
# ("phonecheck", "phonecheck" as xprop shows it).
desktop="$tree/usr/share/applications/io.github.phonecheck.phonecheck.desktop"
exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
wm_class=$(sed -n 's/^StartupWMClass=//p' "$desktop")
if [ -z "$wm_class" ] || [ "$wm_class" != "$(basename "$exec_name")" ]; then
  fail "the desktop entry's StartupWMClass '$wm_class' is not the window's class '$(basename "$exec_name")'"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "$(basename "$deb"): contents, control fields and validators all pass"
