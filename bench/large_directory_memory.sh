#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Peak memory and time of phonecheck-cli reading large Directory files, two builds side by side (an
# earlier one and the current one): a file of 1,000 MB of NUL bytes named .csv, a .csv whose
# column B holds one field of 999 MiB, an ordinary .csv of 1 GiB (short lines, past the line limit), an
# ordinary .csv that loads (1,048,576 lines of eight short fields: the cell limit) and the fullest one
# # that loads (the cell limit, fields of 31 bytes but the four digits of column B: 221 MiB of text); and an
# .xlsx of 1 GiB: a small workbook with a stored picture of 1,023 MiB beside it. Peak RSS is the median of three runs of /usr/bin/time -v; time the median of hyperfine's runs (both commands in
# one hyperfine run, with the ratio). The inputs (about 3.3 GB, the NUL file sparse) are made once in
# the work folder and kept for the next run.
#
# Usage: bench/large_directory_memory.sh BEFORE_CLI AFTER_CLI [WORK_DIR]
#   e.g. bench/large_directory_memory.sh /tmp/phonecheck-cli-before build-wb/phonecheck-cli
set -euo pipefail
cd "$(dirname "$0")/.."

if [ $# -lt 2 ]; then
  echo "usage: bench/large_directory_memory.sh BEFORE_CLI AFTER_CLI [WORK_DIR]" >&2
  exit 2
fi
before=$(realpath "$1")
after=$(realpath "$2")
work=${3:-/tmp/phonecheck-bench-text}
# Each check is recorded as users run it, into a history in the work folder, never the user's.
export XDG_DATA_HOME=$work/data
runs=${RUNS:-3}
mkdir -p "$work"

mib=$((1024 * 1024))
if [ ! -f "$work/nul.csv" ]; then
  truncate -s $((1000 * mib)) "$work/nul.csv"
fi
if [ ! -f "$work/field.csv" ]; then
  { printf 'Anna,'; head -c $((999 * mib)) /dev/zero | tr '\0' '7'; printf '\r\n'; } >"$work/field.csv"
fi
if [ ! -f "$work/ordinary.csv" ]; then
  python3 - "$work/ordinary.csv" $((1024 * mib)) <<'EOF'
import sys
path, size = sys.argv[1], int(sys.argv[2])
lines = "".join("Name %07d,0%d 555%04d,Hauptstrasse %d,12345 Musterstadt\r\n" % (i, 800 + i % 200, i % 10000, i % 300)
                for i in range(100000)).encode()
with open(path, "wb") as out:
    written = 0
    while written < size:
        block = lines[: size - written]
        out.write(block)
        written += len(block)
EOF
fi
if [ ! -f "$work/largest.csv" ]; then
  python3 - "$work/largest.csv" <<'EOF'
import sys
with open(sys.argv[1], "w", newline="") as out:
    for i in range(1048576):
        out.write("Name %07d,%04d,Street %07d,Town %07d,A%07d,B%07d,C%07d,D%07d\r\n"
                  % (i, 1000 + i % 9000, i, i, i, i, i, i))
EOF
fi

if [ ! -f "$work/fullest.csv" ]; then
  python3 - "$work/fullest.csv" <<'EOF'
import sys
with open(sys.argv[1], "w", newline="") as out:
    for i in range(1048576):
        fields = ["%-31s" % ("Name %07d" % i), "%04d" % (1000 + i % 9000)]
        fields += ["%-31s" % ("Field %d of line %07d" % (f, i)) for f in range(3, 9)]
        out.write(",".join(fields) + "\r\n")
EOF
fi

if [ ! -f "$work/picture.xlsx" ]; then
  python3 - "$work/picture.xlsx" tests/fixtures/workbooks/dir_basic.xlsx $((1023 * mib)) <<'EOF'
import sys, zipfile
path, workbook, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
with zipfile.ZipFile(workbook) as source, zipfile.ZipFile(path, "w") as out:
    for item in source.infolist():
        out.writestr(item, source.read(item.filename))
    with out.open(zipfile.ZipInfo("xl/media/image1.bin"), "w") as picture:
        block = bytes(range(256)) * 4096
        for _ in range(size // len(block)):
            picture.write(block)
EOF
fi

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# The median peak RSS (MiB) of runs of a command, and the last line it printed on standard error.
peak() {
  local cli=$1 input=$2 i
  for i in $(seq "$runs"); do
    /usr/bin/time -v "$cli" --cos examples/Cos.dat --directory "$input" --tab examples/Tab.txt \
      --output "$work/out.txt" 2>"$work/time.log" >/dev/null || true
    sed -n 's/^\tMaximum resident set size (kbytes): //p' "$work/time.log"
  done | median | awk '{ printf "%.0f", $1 / 1024 }'
}
said() {
  "$1" --cos examples/Cos.dat --directory "$2" --tab examples/Tab.txt --output "$work/out.txt" 2>&1 \
    >/dev/null | grep -v '^\s*$' | tail -n 1 | sed "s|$work/||" || true
}

printf '| input | before: peak RSS, time | after: peak RSS, time | RSS ratio | time ratio | after says |\n'
printf '|---|---|---|---|---|---|\n'
for input in "$work"/{nul,field,ordinary,largest,fullest}.csv "$work/picture.xlsx"; do
  name=$(basename "$input")
  rssBefore=$(peak "$before" "$input")
  rssAfter=$(peak "$after" "$input")
  hyperfine --runs "$runs" -i -N --export-json "$work/$name.json" \
    "$before --cos examples/Cos.dat --directory $input --tab examples/Tab.txt --output $work/out.txt" \
    "$after --cos examples/Cos.dat --directory $input --tab examples/Tab.txt --output $work/out.txt" \
    >"$work/$name.hyperfine.log" 2>&1
  read -r timeBefore timeAfter < <(python3 -c '
import json, sys
results = json.load(open(sys.argv[1]))["results"]
print(" ".join("%.3f" % r["median"] for r in results))' "$work/$name.json")
  printf '| %s (%s MiB) | %s MiB, %s s | %s MiB, %s s | %s | %s | %s |\n' "$name" \
    $(($(stat -c %s "$input") / mib)) "$rssBefore" "$timeBefore" "$rssAfter" "$timeAfter" \
    "$(awk -v a="$rssAfter" -v b="$rssBefore" 'BEGIN { printf "%.2f", a / b }')" \
    "$(awk -v a="$timeAfter" -v b="$timeBefore" 'BEGIN { printf "%.2f", a / b }')" "$(said "$after" "$input")"
done
