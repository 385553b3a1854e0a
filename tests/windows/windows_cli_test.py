#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""phonecheck-cli.exe under Wine: what only Windows does, and the same results as the Linux build.

  windows_cli_test.py --part windows|agreement|package --wine WINE --exe phonecheck-cli.exe --examples DIR
                      --fixtures DIR [--linux-cli PATH] [--package ZIP]

Three parts, each a table of cases:
- Windows' own: paths with backslashes and drive letters, names in Cyrillic and with 'å', writing over
  an existing output file, an input refused as the output under another spelling of its name (".\\",
  another letter case), the saved list's CR LF bytes, an .xls read from a pipe, a folder given as a file,
  and the history of checks.
- Agreement: the Linux build and the Windows build, given the examples and every fixture workbook, write
  the same bytes on standard output and standard error and end with the same status. Skipped (status 77)
  when no Linux build is named.
- The package: the zip scripts/build-windows.sh makes holds the program, its texts and the examples, and
  the program runs from it alone.
Every case runs in a folder of its own, and Wine in a prefix of its own under that folder's parent.
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile

SKIPPED = 77


class Runner:
    def __init__(self, wine, exe, scratch):
        self.wine = wine
        self.exe = exe
        self.env = dict(os.environ, WINEPREFIX=os.path.join(scratch, "wineprefix"), WINEDEBUG="-all",
                        WINEDLLOVERRIDES="mscoree,mshtml=")
        # The user's own folders are not the test's: the history and the exchanges file go to the scratch.
        self.env.pop("XDG_DATA_HOME", None)
        self.env.pop("XDG_CONFIG_HOME", None)

    def start(self):
        """Makes the prefix, once, before any case: its first start takes seconds and says so."""
        subprocess.run([self.wine, "wineboot", "-i"], env=self.env, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=300)

    def windows(self, args, cwd, stdin=None, env=None):
        # A Wine server that ends just as a program connects to it (it lingers a moment after the last one)
        # fails that program before it starts: Wine's hiccup, not the program's, so the program runs again.
        for _ in range(3):
            result = self.windows_once(args, cwd, stdin, env)
            if not result.stderr.startswith(b"wine client error"):
                break
        return result

    def windows_once(self, args, cwd, stdin, env):
        # Standard output and error go to files, not pipes: the Wine server, started by the first program,
        # would hold a pipe open for seconds after every program ends.
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
            result = subprocess.run([self.wine, self.exe, *args], cwd=cwd, input=stdin, stdout=out, stderr=err,
                                    env=dict(self.env, **(env or {})), timeout=120)
            out.seek(0)
            err.seek(0)
            return subprocess.CompletedProcess(result.args, result.returncode, out.read(), err.read())


def windows_path(path):
    """The Windows name of a host path under Wine's drive Z:."""
    return "Z:" + path.replace("/", "\\")


failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append(f"{name}: {detail}")
        print(f"FAIL {name}: {detail}")
    else:
        print(f"ok   {name}")


def expected_list(examples):
    """The examples' illegal phones under State (MW), as examples/README.md lists them."""
    return [1024, 2111, 3302, 4403, 5501]


def windows_cases(run, examples, scratch):
    def folder(name):
        path = os.path.join(scratch, name)
        os.makedirs(path)
        for input_name in ("Cos.dat", "Directory.xls", "Tab.txt"):
            shutil.copy(os.path.join(examples, input_name), path)
        return path

    listed = "".join(f"{n}\n" for n in expected_list(examples)).encode()

    # Backslashes, a drive letter and a relative folder all name the inputs and the output.
    here = folder("paths")
    os.makedirs(os.path.join(here, "lists"))
    result = run.windows(["--cos", windows_path(os.path.join(here, "Cos.dat")), "--directory", ".\\Directory.xls",
                          "--tab", "..\\paths\\Tab.txt", "--no-history", "--output", "lists\\new.txt"], here)
    saved = os.path.join(here, "lists", "new.txt")
    check("backslash and drive paths", result.returncode == 0 and os.path.exists(saved),
          result.stderr.decode(errors="replace"))
    # The saved list ends every line with CR LF, as the window's Save does.
    if os.path.exists(saved):
        with open(saved, "rb") as f:
            check("saved list in CR LF", f.read() == listed.replace(b"\n", b"\r\n"))
    # Standard output ends its lines with LF alone, as on Linux.
    result = run.windows(["--cos", "Cos.dat", "--directory", "Directory.xls", "--tab", "Tab.txt", "--no-history"],
                         here)
    check("standard output in LF", result.stdout == listed, repr(result.stdout[:60]))

    # Names beyond ASCII: read, written, and given back in the JSON report as UTF-8.
    here = folder("names")
    shutil.copy(os.path.join(here, "Tab.txt"), os.path.join(here, "Таб.txt"))
    shutil.copy(os.path.join(here, "Tab.txt"), os.path.join(here, "Tåb.txt"))
    for name in ("Таб.txt", "Tåb.txt"):
        result = run.windows(["--cos", "Cos.dat", "--directory", "Directory.xls", "--tab", name, "--no-history",
                              "--format", "json", "--output", "Список " + name], here)
        written = os.path.join(here, "Список " + name)
        ok = result.returncode == 0 and os.path.exists(written)
        if ok:
            with open(written, "rb") as f:
                report = json.loads(f.read().decode("utf-8"))
            ok = report["inputs"]["tab"] == name and [p["number"] for p in report["illegal_phones"]] == \
                expected_list(examples)
        check(f"name {name}", ok, result.stderr.decode(errors="replace"))

    # An existing output file is replaced, whole.
    here = folder("over")
    with open(os.path.join(here, "out.txt"), "wb") as f:
        f.write(b"an older list, longer than the new one\r\n" * 10)
    result = run.windows(["--cos", "Cos.dat", "--directory", "Directory.xls", "--tab", "Tab.txt", "--no-history",
                          "--output", "out.txt"], here)
    with open(os.path.join(here, "out.txt"), "rb") as f:
        check("writing over an existing file", result.returncode == 0 and f.read() == listed.replace(b"\n", b"\r\n"),
              result.stderr.decode(errors="replace"))

    # An input is never overwritten, whatever the spelling of its name.
    for spelling in (".\\Tab.txt", "TAB.TXT", "./tab.txt", windows_path(os.path.join(here, "Tab.txt"))):
        result = run.windows(["--cos", "Cos.dat", "--directory", "Directory.xls", "--tab", "Tab.txt", "--no-history",
                              "--output", spelling], here)
        with open(os.path.join(here, "Tab.txt"), "rb") as f, open(os.path.join(examples, "Tab.txt"), "rb") as g:
            unchanged = f.read() == g.read()
        check(f"input refused as output: {spelling}",
              result.returncode != 0 and unchanged and b"Not saved" in result.stderr,
              result.stderr.decode(errors="replace"))

    # A binary workbook read from a pipe arrives whole.
    with open(os.path.join(here, "Directory.xls"), "rb") as f:
        workbook = f.read()
    result = run.windows(["--cos", "Cos.dat", "--directory", "-", "--tab", "Tab.txt", "--no-history"], here,
                         stdin=workbook)
    check(".xls from a pipe", result.returncode == 0 and result.stdout == listed,
          result.stderr.decode(errors="replace"))

    # A folder given as a file is named a folder.
    os.makedirs(os.path.join(here, "lists"))
    result = run.windows(["--cos", "Cos.dat", "--directory", "lists", "--tab", "Tab.txt", "--no-history"], here)
    check("a folder given as a file", result.returncode == 1 and b"folder" in result.stderr,
          result.stderr.decode(errors="replace"))

    # The history of checks: recorded, compared with the last check, listed.
    here = folder("history")
    base = ["--cos", "Cos.dat", "--directory", "Directory.xls", "--tab", "Tab.txt", "--history-file",
            "checks\\history.sqlite3"]
    first = run.windows(base, here)
    second = run.windows(base + ["--since", "last", "--format", "csv"], here)
    listing = run.windows(["--history", "--history-file", "checks\\history.sqlite3"], here)
    check("history of checks", first.returncode == 0 and second.returncode == 0 and b"listed" in second.stdout and
          listing.returncode == 0 and listing.stdout.count(b"\n") >= 3,
          (first.stderr + second.stderr + listing.stderr).decode(errors="replace"))

    # The exchanges file, found under XDG_CONFIG_HOME given as a Windows path.
    here = folder("exchanges")
    os.makedirs(os.path.join(here, "config", "phonecheck"))
    with open(os.path.join(here, "config", "phonecheck", "exchanges.conf"), "w", encoding="utf-8") as f:
        f.write("[North]\r\ncos = ..\\..\\Cos.dat\r\ndirectory = ..\\..\\Directory.xls\r\ntab = ..\\..\\Tab.txt\r\n")
    result = run.windows(["--exchange", "North", "--no-history"], here,
                         env={"XDG_CONFIG_HOME": windows_path(os.path.join(here, "config"))})
    check("exchanges file", result.returncode == 0 and result.stdout == listed, result.stderr.decode(errors="replace"))


def agreement_cases(run, linux_cli, examples, fixtures, scratch):
    here = os.path.join(scratch, "agreement")
    os.makedirs(here)
    for input_name in ("Cos.dat", "Tab.txt"):
        shutil.copy(os.path.join(examples, input_name), here)
    workbooks = [os.path.join(examples, "Directory.xls"), os.path.join(examples, "Directory.csv")]
    for root, _, names in os.walk(fixtures):
        workbooks += [os.path.join(root, n) for n in sorted(names) if n.endswith((".xls", ".xlsx", ".ods", ".csv"))]
    for workbook in workbooks:
        # The same name on both systems: a copy in the folder of the check.
        name = os.path.basename(workbook)
        shutil.copy(workbook, os.path.join(here, name))
        for extra in ([], ["--format", "json", "--strict"]):
            args = ["--cos", "Cos.dat", "--directory", name, "--tab", "Tab.txt", "--no-history", *extra]
            linux = subprocess.run([linux_cli, *args], cwd=here, capture_output=True, timeout=120)
            windows = run.windows(args, here)
            same = (linux.returncode, linux.stdout, linux.stderr) == (windows.returncode, windows.stdout,
                                                                       windows.stderr)
            check(f"agreement {os.path.relpath(workbook)} {' '.join(extra)}".strip(), same,
                  f"Linux {linux.returncode} {linux.stderr[-200:]!r}, Windows {windows.returncode} "
                  f"{windows.stderr[-200:]!r}")


def package_cases(run, package, objdump, scratch):
    """The zip a Windows user unzips: the program runs from it on its own examples, alone."""
    import zipfile
    with zipfile.ZipFile(package) as archive:
        archive.extractall(scratch)
        top = os.path.join(scratch, os.path.splitext(os.path.basename(package))[0])
    names = sorted(os.path.relpath(os.path.join(root, n), top) for root, _, files in os.walk(top) for n in files)
    check("package contents", names == sorted(["LICENSE.txt", "README.txt", "phonecheck-cli.exe",
                                               "examples/Cos.dat", "examples/Directory.csv", "examples/Directory.xls",
                                               "examples/README.txt", "examples/Tab.txt"]), names)
    with open(os.path.join(top, "README.txt"), "rb") as f:
        readme = f.read()
    check("README.txt in CR LF", b"\r\n" in readme and b"\n" not in readme.replace(b"\r\n", b""))
    # No DLL beside it: the program asks only for the system's own.
    imports = subprocess.run([objdump, "-p", os.path.join(top, "phonecheck-cli.exe")], capture_output=True,
                             text=True).stdout
    dlls = sorted(line.split(":", 1)[1].strip().lower() for line in imports.splitlines() if "DLL Name:" in line)
    check("only the system's DLLs", dlls and set(dlls) <= {"kernel32.dll", "msvcrt.dll", "bcrypt.dll",
                                                            "advapi32.dll", "user32.dll"}, dlls)
    packaged = Runner(run.wine, os.path.join(top, "phonecheck-cli.exe"), scratch)
    result = packaged.windows(["--cos", "examples\\Cos.dat", "--directory", "examples\\Directory.xls", "--tab",
                               "examples\\Tab.txt", "--no-history"], top)
    listed = "".join(f"{n}\n" for n in expected_list(top)).encode()
    check("the packaged program on its examples", result.returncode == 0 and result.stdout == listed,
          result.stderr.decode(errors="replace"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--wine", required=True)
    parser.add_argument("--exe", required=True)
    parser.add_argument("--examples", required=True)
    parser.add_argument("--fixtures", required=True)
    parser.add_argument("--linux-cli", default="")
    parser.add_argument("--package", default="")
    parser.add_argument("--objdump", default="x86_64-w64-mingw32-objdump")
    parser.add_argument("--part", choices=("windows", "agreement", "package"), required=True)
    options = parser.parse_args()
    if options.part == "agreement" and not (options.linux_cli and os.access(options.linux_cli, os.X_OK)):
        print("skipped: no Linux build of phonecheck-cli to compare with (PHONECHECK_LINUX_CLI)")
        return SKIPPED
    with tempfile.TemporaryDirectory(prefix="phonecheck-windows-") as scratch:
        run = Runner(options.wine, os.path.abspath(options.exe), scratch)
        run.start()
        if options.part == "windows":
            windows_cases(run, os.path.abspath(options.examples), scratch)
        elif options.part == "package":
            package_cases(run, os.path.abspath(options.package), options.objdump, scratch)
        else:
            agreement_cases(run, os.path.abspath(options.linux_cli), os.path.abspath(options.examples),
                            os.path.abspath(options.fixtures), scratch)
    print(f"{len(failures)} failed" if failures else "all passed")
    return 1 if failures else 0


sys.exit(main())
