# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Completion of phonecheck-cli's command line for fish, installed as
# /usr/share/fish/vendor_completions.d/phonecheck-cli.fish. Completes the long options, the values of
# --source and --format, the exchanges file's exchanges after --exchange, and file names after --cos,
# --directory, --tab, --since (and last), --output and --history-file; fish itself handles a value after "=".

# The exchanges of the exchanges file ($XDG_CONFIG_HOME/phonecheck/exchanges.conf), one a line: what
# stands between the brackets of each section line.
function __phonecheck_cli_exchanges
    set -l config "$XDG_CONFIG_HOME"
    string match -q -- '/*' "$config"; or set config "$HOME/.config"
    set -l file "$config/phonecheck/exchanges.conf"
    test -r "$file"; or return 0
    string replace -rf -- '^\s*\[\s*([^]]*[^]\s])\s*\].*$' '$1' <"$file"
end

# phonecheck-cli takes no word but its options: no file names elsewhere.
complete -c phonecheck-cli -f
complete -c phonecheck-cli -l cos -r -F -d 'The Cos.dat file (code -> telephone number)'
complete -c phonecheck-cli -l directory -r -F -d 'The Directory workbook (.xls, .xlsx, .ods, .csv)'
complete -c phonecheck-cli -l tab -r -F -d 'The Tab file (status dump)'
complete -c phonecheck-cli -l exchange -x -a '(__phonecheck_cli_exchanges)' \
    -d 'Check an exchange of the exchanges file'
complete -c phonecheck-cli -l source -x -a 'state\t"State (MW), the default" t5401\tT5401' \
    -d 'How status fields are judged'
complete -c phonecheck-cli -l format -x -a 'text\t"The numbers, the default" csv\t"A CSV report" json\t"A JSON report"' \
    -d 'What is written'
complete -c phonecheck-cli -l since -r -F -a 'last\t"The last recorded check"' \
    -d 'Compare with an earlier report, or the last recorded check'
complete -c phonecheck-cli -l history-file -r -F -d 'Keep the history of checks in a file of its own'
complete -c phonecheck-cli -l no-history -d 'Keep no history of checks'
complete -c phonecheck-cli -l history -d 'List the recorded checks'
complete -c phonecheck-cli -l all -d 'Check every exchange of the exchanges file'
complete -c phonecheck-cli -l output -r -F -d 'Write the list to a file instead of standard output'
complete -c phonecheck-cli -l sort -d 'List in text order'
complete -c phonecheck-cli -l strict -d 'Fail on a warning'
complete -c phonecheck-cli -l stale -d 'List the directory numbers that no code of the Cos.dat file gives'
complete -c phonecheck-cli -s h -l help -d 'Show the help text'
complete -c phonecheck-cli -l version -d 'Show the version'
