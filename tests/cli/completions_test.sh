#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The phonecheck developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The shell completions of phonecheck-cli (ctest's shell_completions), in packaging/completions/. The
# bash function is driven as bash drives it (COMP_WORDS, COMP_CWORD) and fish answers `complete -C`: both
# must offer exactly the long options of the option table getopt_long parses (cli/cli_options.cpp), the
# values of --source and --format after those options, and file names after the path options, the value
# as the next word or after "=". zsh cannot complete without a terminal, so its file is checked by
# `zsh -n` and for naming every option. Exits 77 (skipped) when fish or zsh is missing and all else passed.
# Usage: completions_test.sh SOURCE_DIR
set -euo pipefail
export LC_ALL=C # candidates are compared in byte order

source_dir=$1
completions=$source_dir/packaging/completions

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# The options as getopt_long knows them: "--name" for every entry of the table, those taking a value
# (all but Takes::Flag) apart.
options=()
value_options=()
while read -r name takes; do
  options+=("--$name")
  if [ "$takes" != Flag ]; then
    value_options+=("--$name")
  fi
done < <(sed -nE 's/^ *\{"([a-z-]+)", Takes::([A-Za-z]+),.*/\1 \2/p' "$source_dir/cli/cli_options.cpp")
if [ ${#options[@]} -lt 5 ]; then
  echo "FAIL: no option table found in cli/cli_options.cpp"
  exit 1
fi
all_options=$(printf '%s\n' "${options[@]}" | sort | tr '\n' ' ')
all_options=${all_options% }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# The files a path option may be completed to, a name with a space among them.
mkdir "$scratch/files" "$scratch/home"
cd "$scratch/files"
mkdir folder
touch Cos.dat Directory.xls Tab.txt "Tab copy.txt"
# The exchanges file --exchange completes from; fish and zsh keep their settings there too.
export HOME=$scratch/home XDG_CONFIG_HOME=$scratch/home/.config XDG_DATA_HOME=$scratch/home/.local/share
mkdir -p "$XDG_CONFIG_HOME/phonecheck"
printf '%s\n' '; [Not] an exchange' '[North]' 'cos = [x].dat' '  [ South Hill ]  ; the hill' '[Ost]' \
  >"$XDG_CONFIG_HOME/phonecheck/exchanges.conf"

# ---- bash
# shellcheck source=/dev/null
source "$completions/phonecheck-cli.bash"
[[ $(complete -p phonecheck-cli) == *"-F _phonecheck_cli phonecheck-cli" ]] ||
  fail "bash: the completion is not bound to phonecheck-cli: $(complete -p phonecheck-cli 2>&1)"

# Completes the command line given as words, the last one being completed; prints the candidates sorted,
# one a line.
bash_complete() {
  COMP_WORDS=(phonecheck-cli "$@")
  COMP_CWORD=$#
  COMPREPLY=()
  _phonecheck_cli
  if [ ${#COMPREPLY[@]} -gt 0 ]; then
    printf '%s\n' "${COMPREPLY[@]}" | sort
  fi
}

# Splits TEXT at each "|" into the array parts, empty fields kept ("a|" gives "a" and "").
split_bars() {
  local rest=$1
  parts=()
  while [[ $rest == *"|"* ]]; do
    parts+=("${rest%%|*}")
    rest=${rest#*|}
  done
  parts+=("$rest")
}

# Each case: the words after phonecheck-cli, the last one being completed, then " => " and what is
# offered ("OPTIONS": every option of the table); "|" between words and between candidates. bash splits
# "--format=j" at "=" itself, into "--format" "=" "j"; the whole word is what it gives when "=" is not in
# COMP_WORDBREAKS.
bash_cases=(
  " => OPTIONS"
  "-- => OPTIONS"
  "--s => --since|--sort|--source|--stale|--strict"
  "--sort| => OPTIONS"
  "--source|state| => OPTIONS"
  "--source| => state|t5401"
  "--source|t => t5401"
  "--source|x => "
  "--format| => csv|json|text"
  "--format|j => json"
  "--format|= => csv|json|text"
  "--format|=|c => csv"
  "--format=j => --format=json"
  "--cos| => Cos.dat|Directory.xls|Tab copy.txt|Tab.txt|folder"
  "--tab|T => Tab copy.txt|Tab.txt"
  "--tab|Tab  => Tab copy.txt"
  "--directory|=|D => Directory.xls"
  "--output=f => --output=folder"
  "--since|T => Tab copy.txt|Tab.txt"
  "--since|l => last"
  "--history-file|D => Directory.xls"
  "--since=D => --since=Directory.xls"
  "--output|nothing => "
  "--exchange| => North|Ost|South Hill"
  "--exchange|S => South Hill"
  "--exchange=N => --exchange=North"
)
for c in "${bash_cases[@]}"; do
  split_bars "${c%% => *}"
  words=("${parts[@]}")
  split_bars "${c#* => }"
  want=$(printf '%s\n' "${parts[@]}" | sed '/^$/d' | tr '\n' ' ')
  want=${want% }
  [ "$want" = OPTIONS ] && want=$all_options
  got=$(bash_complete "${words[@]}" | tr '\n' ' ')
  got=${got% }
  [ "$got" = "$want" ] || fail "bash: phonecheck-cli ${words[*]}: offers '$got', not '$want'"
done

# After each option that takes a value no option is offered (the value comes next), after each flag
# every option is.
for option in "${options[@]}"; do
  got=$(bash_complete "$option" "" | tr '\n' ' ')
  got=${got% }
  if [[ " ${value_options[*]} " == *" $option "* ]]; then
    [[ $got != *--* ]] || fail "bash: phonecheck-cli $option offers options for its value: $got"
  else
    [ "$got" = "$all_options" ] || fail "bash: phonecheck-cli $option offers '$got' after it"
  fi
done

skipped=()
# ---- fish
if command -v fish >/dev/null; then
  fish_complete() {
    fish --no-config -c "source '$completions/phonecheck-cli.fish'; complete -C'phonecheck-cli $1'" |
      cut -f1 | sort | tr '\n' ' ' | sed 's/ $//'
  }
  fish_cases=(
    "--|$all_options"
    "--source |state t5401"
    "--format |csv json text"
    "--format=j|--format=json"
    "--tab T|Tab copy.txt Tab.txt"
    "--directory=D|--directory=Directory.xls"
    "--output f|folder/"
    "--since T|Tab copy.txt Tab.txt"
    "T|"
    "--sort T|"
    "--exchange |North Ost South Hill"
    "--exchange=O|--exchange=Ost"
  )
  for c in "${fish_cases[@]}"; do
    line=${c%%|*}
    want=${c#*|}
    got=$(fish_complete "$line")
    [ "$got" = "$want" ] || fail "fish: phonecheck-cli $line: offers '$got', not '$want'"
  done
else
  skipped+=(fish)
fi

# ---- zsh
if command -v zsh >/dev/null; then
  zsh -n "$completions/_phonecheck-cli" || fail "zsh -n rejects _phonecheck-cli"
  [ "$(head -n 1 "$completions/_phonecheck-cli")" = "#compdef phonecheck-cli" ] ||
    fail "zsh: _phonecheck-cli does not start with '#compdef phonecheck-cli'"
  for option in "${options[@]}"; do
    grep -Eq -- "[',)]$option(=?\[|\})" "$completions/_phonecheck-cli" ||
      fail "zsh: _phonecheck-cli does not complete $option"
  done
else
  skipped+=(zsh)
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
if [ ${#skipped[@]} -ne 0 ]; then
  echo "SKIPPED: ${skipped[*]} not installed (scripts/install-deps.sh installs them); bash passed"
  exit 77
fi
echo "the bash, fish and zsh completions of phonecheck-cli all pass"
