#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""doc_paths_test: every path the documents name exists in the source tree.

Run as `doc_paths_test.py SOURCE_DIR` (ctest passes the project's source folder). It reads the README,
CONTRIBUTING.md, the pages of docs/ and the READMEs of bench/, fuzz/ and examples/, and checks:

- every relative Markdown link: its file or folder exists, and a #anchor names a heading of the target
  Markdown file (GitHub's rule: lower case, punctuation dropped, blanks to hyphens, -1, -2 for repeats);
- every word of an inline code span that is a repository path: one that starts with a top-level folder
  (`common/...`, `tests/...`) or is one of the root files (`test.sh`, `./run.sh`). A path may hold a
  glob (`*`), `{a,b}`, `<name>` or `…`; it must then match at least one file. Paths inside a build
  folder (`build/`, `build-*/`) and absolute or home paths are outputs or the system's, and not checked.

Fenced code blocks are commands and program output, not checked. Before the source tree, the checker runs
on a small tree of its own with known faults, so that a checker that finds nothing cannot pass.
Each problem is printed as FILE:LINE: what is missing; the exit status is 1 when there is any.
"""

import glob
import os
import re
import sys
import tempfile

DOCUMENTS = ["README.md", "CONTRIBUTING.md", "docs/*.md", "bench/README.md", "fuzz/README.md",
             "examples/README.md"]
TOP_FOLDERS = {"common", "readers", "run", "platform", "app", "report", "cli", "fuzz", "bench", "tests",
               "examples", "scripts", "packaging", "docs", "cmake", ".ci", ".reuse", "LICENSES"}
ROOT_FILES = {"test.sh", "run.sh", "CMakeLists.txt", "LICENSE", "README.md", "CONTRIBUTING.md",
              ".clang-format", ".gitignore"}

FENCE = re.compile(r"^\s*(```|~~~)")
LINK = re.compile(r"!?\[(?:[^\[\]]|\[[^\]]*\])*\]\(\s*<?([^()\s>]+)>?(?:\s+\"[^\"]*\")?\s*\)")
REFERENCE = re.compile(r"^\s*\[[^\]]+\]:\s*<?(\S+?)>?(?:\s|$)")
CODE_SPAN = re.compile(r"(`+)(.+?)(?<!`)\1(?!`)")
HEADING = re.compile(r"^\s{0,3}(#{1,6})\s+(.*?)\s*#*\s*$")


def lines_outside_fences(text):
    """(line number, line) of every line that is not inside a fenced code block."""
    inside = False
    for number, line in enumerate(text.splitlines(), start=1):
        if FENCE.match(line):
            inside = not inside
            continue
        if not inside:
            yield number, line


def heading_slug(heading):
    """The anchor GitHub gives a heading: markup dropped, lower case, punctuation but - and _ dropped."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)  # a link's text
    text = text.replace("`", "").replace("*", "")
    text = re.sub(r"<[^>]+>", "", text)
    text = re.sub(r"[^\w\- ]", "", text.lower())
    return text.replace(" ", "-")


def anchors_of(path, cache={}):
    if path not in cache:
        with open(path, encoding="utf-8") as f:
            text = f.read()
        anchors, seen = set(), {}
        for _, line in lines_outside_fences(text):
            match = HEADING.match(line)
            if match:
                slug = heading_slug(match.group(2))
                count = seen.get(slug, 0)
                seen[slug] = count + 1
                anchors.add(slug if count == 0 else f"{slug}-{count}")
        cache[path] = anchors
    return cache[path]


def expand_braces(pattern):
    match = re.search(r"\{([^{}]*)\}", pattern)
    if not match:
        return [pattern]
    head, tail = pattern[:match.start()], pattern[match.end():]
    return [p for choice in match.group(1).split(",") for p in expand_braces(head + choice + tail)]


def repo_path_exists(root, path):
    """Whether path (relative to root, perhaps with a glob, braces, <name> or …) names something."""
    for pattern in expand_braces(path):
        pattern = re.sub(r"<[^<>/]*>", "*", pattern).replace("…", "*").replace("...", "*")
        full = os.path.join(root, pattern)
        if any(ch in pattern for ch in "*?["):
            if glob.glob(full):
                return True
        elif os.path.exists(full) and (not pattern.endswith("/") or os.path.isdir(full)):
            return True
    return False


def repo_paths_in_span(span):
    """The words of a code span that name a repository path, as paths relative to the root."""
    for word in span.split():
        word = word.strip("\"'()[],;:.").split("=", 1)[-1]
        if word.startswith("./"):
            word = word[2:]
        if not word or word.startswith(("/", "~", "$", "-")):
            continue
        first = word.split("/", 1)[0]
        if first == "build" or first.startswith("build-"):
            continue
        if ("/" in word and first in TOP_FOLDERS) or word in ROOT_FILES:
            yield word


def check_document(root, document):
    problems = []
    path = os.path.join(root, document)
    folder = os.path.dirname(path)
    with open(path, encoding="utf-8") as f:
        text = f.read()
    for number, line in lines_outside_fences(text):
        where = f"{document}:{number}"
        targets = [m.group(1) for m in LINK.finditer(line)]
        reference = REFERENCE.match(line)
        if reference:
            targets.append(reference.group(1))
        for target in targets:
            if re.match(r"^[a-z][a-z0-9+.-]*:", target):  # https:, mailto:
                continue
            file_part, _, anchor = target.partition("#")
            target_path = os.path.normpath(os.path.join(folder, file_part)) if file_part else path
            if not os.path.exists(target_path):
                problems.append(f"{where}: the link target {file_part} does not exist")
            elif anchor and target_path.endswith(".md") and anchor not in anchors_of(target_path):
                problems.append(f"{where}: the link target {target} names no heading of "
                                f"{os.path.relpath(target_path, root)}")
        for span in CODE_SPAN.finditer(line):
            for repo_path in repo_paths_in_span(span.group(2)):
                if not repo_path_exists(root, repo_path):
                    problems.append(f"{where}: the path {repo_path} does not exist")
    return problems


def check_tree(root, documents):
    problems = []
    for pattern in documents:
        matches = sorted(glob.glob(os.path.join(root, pattern)))
        if not matches:
            problems.append(f"{pattern}: no such document")
        for path in matches:
            problems += check_document(root, os.path.relpath(path, root))
    return problems


def self_check():
    """The checker on a small tree with one fault of each kind: each must be found, and nothing else."""
    files = {
        "README.md": "# Title\n\n## The command line (`--since`)\n\nSee [a](docs/a.md#the-page), "
                     "[b](docs/b.md), [c](docs/a.md#nowhere), [d](#the-command-line---since), "
                     "[e](#gone) and [web](https://example.org/x).\n"
                     "Files: `common/x.h`, `common/y.h`, `./test.sh`, `run.sh`, `build/phonecheck`, "
                     "`~/.config/z`, `common/{x,w}.h`, `common/*.cpp`, `tests/<name>_test.cpp`.\n"
                     "```sh\ncommon/not_checked.h [f](nowhere.md)\n```\n",
        "docs/a.md": "# The page\n",
        "common/x.h": "",
        "test.sh": "",
    }
    expected = [
        "README.md:5: the link target docs/b.md does not exist",
        "README.md:5: the link target docs/a.md#nowhere names no heading of docs/a.md",
        "README.md:5: the link target #gone names no heading of README.md",
        "README.md:6: the path common/y.h does not exist",
        "README.md:6: the path run.sh does not exist",
        "README.md:6: the path common/*.cpp does not exist",
        "README.md:6: the path tests/<name>_test.cpp does not exist",
    ]
    with tempfile.TemporaryDirectory() as root:
        for name, content in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(root, name), "w", encoding="utf-8") as f:
                f.write(content)
        found = check_tree(root, ["README.md"])
    if found != expected:
        print("FAIL: the checker itself is wrong on its own example tree")
        print("  expected:\n    " + "\n    ".join(expected))
        print("  found:\n    " + "\n    ".join(found))
        return False
    return True


def main():
    if len(sys.argv) != 2:
        print("usage: doc_paths_test.py SOURCE_DIR", file=sys.stderr)
        return 2
    if not self_check():
        return 1
    problems = check_tree(sys.argv[1], DOCUMENTS)
    for problem in problems:
        print(f"FAIL: {problem}")
    if not problems:
        print("every path and link the documents name exists")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
