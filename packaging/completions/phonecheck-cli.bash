# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Completion of phonecheck-cli's command line for bash, installed as
# /usr/share/bash-completion/completions/phonecheck-cli (bash-completion loads it the first time the
# command is completed). Completes the long options, the values of --source and --format, and file
# names after --cos, --directory, --tab, --since and --output, whether the value follows as the next
# word or after "=" in the same one. Needs nothing of bash-completion's own helpers.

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
        --cos | --directory | --tab | --since | --output)
            # Any name: the Directory workbook is recognised by its content, and the Cos.dat and Tab
            # files and the earlier report have no fixed extension.
            compopt -o filenames 2>/dev/null
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
            ;;
        --source)
            mapfile -t COMPREPLY < <(compgen -W "state t5401" -- "$cur")
            ;;
        --format)
            mapfile -t COMPREPLY < <(compgen -W "text csv json" -- "$cur")
            ;;
        *)
            # phonecheck-cli takes no word but its options.
            prefix=""
            mapfile -t COMPREPLY < <(compgen -W "--cos --directory --tab --source --format --since --output
                --sort --strict --stale --help --version" -- "$cur")
            ;;
    esac
    if [[ -n $prefix ]]; then
        COMPREPLY=("${COMPREPLY[@]/#/$prefix}")
    fi
    return 0
}

complete -F _phonecheck_cli phonecheck-cli
