# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Completion of phonecheck-cli's command line for bash, installed as
# /usr/share/bash-completion/completions/phonecheck-cli (bash-completion loads it the first time the
# command is completed). Completes the long options, the values of --source and --format, the names of
# the exchanges file's exchanges after --exchange, and file names after --cos, --directory, --tab, --since
# (and last), --output and --history-file, whether the value follows as the next word or after "=" in the
# same one. Needs nothing of bash-completion's own helpers.

# The exchanges of the exchanges file ($XDG_CONFIG_HOME/phonecheck/exchanges.conf), one a line: what
# stands between the brackets of each section line, without the spaces around it.
_phonecheck_cli_exchanges() {
    local config=${XDG_CONFIG_HOME:-}
    [[ $config == /* ]] || config=$HOME/.config
    sed -n 's/^[[:space:]]*\[[[:space:]]*\([^]]*[^][:space:]]\)[[:space:]]*\].*/\1/p' \
        "$config/phonecheck/exchanges.conf" 2>/dev/null
}

_phonecheck_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=""
    if ((COMP_CWORD > 0)); then
        prev=${COMP_WORDS[COMP_CWORD - 1]}
    fi
    # "--format=cs": with "=" in COMP_WORDBREAKS (bash's default) bash gives the words "--format", "="
    # and "cs", or "--format" and "=" when nothing is typed after the "=" yet. Without it the word is
    # "--format=cs" whole, and each candidate must be given back with its "--format=" in front.
    local prefix=""
    if [[ $cur == = ]] && ((COMP_CWORD > 0)); then
        cur=""
    elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
        prev=${COMP_WORDS[COMP_CWORD - 2]}
    elif [[ $cur == --*=* ]]; then
        prefix=${cur%%=*}=
        prev=${cur%%=*}
        cur=${cur#*=}
    fi

    COMPREPLY=()
    case $prev in
        --since)
            # last (the exchange's last recorded check), or the earlier report's file.
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -W "last" -- "$cur"; compgen -f -- "$cur")
            ;;
        --cos | --directory | --tab | --output | --history-file)
            # Any name: the Directory workbook is recognised by its content, and the Cos.dat and Tab
            # files and the earlier report have no fixed extension.
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            ;;
        --source)
            mapfile -t COMPREPLY < <(compgen -W "state t5401" -- "$cur")
            ;;
        --exchange)
            # A name may hold spaces: each is given back whole, and quoted as a file name would be.
            compopt -o filenames 2>/dev/null
            local name
            while IFS= read -r name; do
                [[ $name == "$cur"* ]] && COMPREPLY+=("$name")
            done < <(_phonecheck_cli_exchanges)
            ;;
        --format)
            mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$cur")
            ;;
        *)
            # phonecheck-cli takes no word but its options.
            prefix=""
            mapfile -t COMPREPLY < <(compgen -W "--cos --directory --tab --exchange --all --source --format --since
                --output --history-file --no-history --history --sort --strict --stale --help --version" -- "$cur")
            ;;
    esac
    if [[ -n $prefix ]]; then
        COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    fi
    return 0
}

complete -F _phonecheck_cli phonecheck-cli
