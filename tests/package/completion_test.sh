#!/bin/bash
# Tab completion of flgtool, as bash-completion runs it: verbs, options, the choices of an
# option, and file names by what each argument takes (.flg for a database, activity files
# for import, the verb's kind of output after -o).
#
#   tests/package/completion_test.sh FLGTOOL COMPLETION_FILE
set -u
flgtool=$(realpath "$1")
completion=$2
source /usr/share/bash-completion/bash_completion || exit 1
source "$completion" || exit 1
PATH=$(dirname "$flgtool"):$PATH

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder" || exit 1
mkdir runs
touch a.flg notes.txt graph.png page.pdf walk.gpx ride.fit.gz export.csv takeout.zip

failures=0
# expect "LINE TYPED" "WORDS OFFERED" (in any order; "" for none)
expect() {
    local line=$1 wanted=$2
    COMP_LINE=$line
    COMP_POINT=${#line}
    read -r -a COMP_WORDS <<<"$line"
    [[ $line == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _flgtool flgtool "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sed '/^$/d' | sort | tr '\n' ' ')
    wanted=$(printf '%s\n' $wanted | sed '/^$/d' | sort | tr '\n' ' ')
    if [ "$got" != "$wanted" ]; then
        echo "[$line] offers '$got', not '$wanted'" >&2
        failures=$((failures + 1))
    fi
}

expect "flgtool pr" "print"
expect "flgtool --v" "--version"
expect "flgtool render " "a.flg runs"
expect "flgtool render a.flg --gr" "--graph"
expect "flgtool render a.flg --graph " "pace lapse distance years"
expect "flgtool render a.flg --graph pace -o " "graph.png page.pdf runs"
expect "flgtool render --size 800x600 a.flg --pr" "--printer"
expect "flgtool print a.flg --paper " "letter a4"
expect "flgtool print a.flg --what graph -o " "page.pdf runs"
expect "flgtool print a.flg --dpi " ""
expect "flgtool stats a.flg --" "--all --help"
expect "flgtool month a.flg " ""
expect "flgtool month a.flg 05/1994 --u" "--units"
expect "flgtool runs a.flg --units " "mi km"
expect "flgtool render a.flg --units km --graph " "pace lapse distance years"
expect "flgtool years a.flg " "a.flg runs"
expect "flgtool years a.flg --units " "mi km"
expect "flgtool print a.flg --units " "mi km"
expect "flgtool add a.flg --u" ""
expect "flgtool bogus " ""
# Every verb flgtool knows, and no more.
verbs=$("$flgtool" --help | sed -n '/^Verbs:$/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p' | tr '\n' ' ')
expect "flgtool " "$verbs -h --help --version"
# Import takes a database, then activity files, archives and folders (with --per-year no
# database); export writes CSV.
if [[ " $verbs" == *" import "* ]]; then
    expect "flgtool import " "a.flg runs"
    expect "flgtool import a.flg " "walk.gpx ride.fit.gz export.csv takeout.zip runs"
    expect "flgtool import a.flg walk.gpx --dry-run " "walk.gpx ride.fit.gz export.csv takeout.zip runs"
    expect "flgtool import --per-year runs-%Y.flg " "walk.gpx ride.fit.gz export.csv takeout.zip runs"
    expect "flgtool import --p" "--per-year"
fi
if [[ " $verbs" == *" export "* ]]; then
    expect "flgtool export a.flg -o " "export.csv runs"
fi
# Add's one flag, which takes no value.
if [[ " $verbs" == *" add "* ]]; then
    expect "flgtool add a.flg --k" "--kind --keep-slow --keep-fast --keep-future"
    expect "flgtool add a.flg --kind " "practice competition"
fi
[ "$failures" -eq 0 ] || exit 1
echo "flgtool_completion: every case offered what it should"
