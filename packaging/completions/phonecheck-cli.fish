# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Completion of phonecheck-cli's command line for fish, installed as
# /usr/share/fish/vendor_completions.d/phonecheck-cli.fish. Completes the long options, the values of
# --source and --format, and file names after --cos, --directory, --tab, --since and --output; fish
# itself handles a value after "=".

# phonecheck-cli takes no word but its options: no file names elsewhere.
complete -c phonecheck-cli -f
complete -c phonecheck-cli -l cos -r -F -d 'The Cos.dat file (code -> telephone number)'
complete -c phonecheck-cli -l directory -r -F -d 'The Directory workbook (.xls, .xlsx, .ods, .csv)'
complete -c phonecheck-cli -l tab -r -F -d 'The Tab file (status dump)'
complete -c phonecheck-cli -l source -x -a 'state\t"State (MW), the default" t5401\tT5401' \
    -d 'How status fields are judged'
complete -c phonecheck-cli -l format -x -a 'text\t"The numbers, the default" csv\t"A CSV report" json\t"A JSON report"' \
    -d 'What is written'
complete -c phonecheck-cli -l since -r -F -d 'Compare with the JSON report of an earlier run'
complete -c phonecheck-cli -l output -r -F -d 'Write the list to a file instead of standard output'
complete -c phonecheck-cli -l sort -d 'List in text order'
complete -c phonecheck-cli -l strict -d 'Fail on a warning'
complete -c phonecheck-cli -l stale -d 'List the directory numbers that no code of the Cos.dat file gives'
complete -c phonecheck-cli -s h -l help -d 'Show the help text'
complete -c phonecheck-cli -l version -d 'Show the version'
