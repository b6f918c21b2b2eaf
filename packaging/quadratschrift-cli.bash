# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion of quadratschrift-cli: its options, the names of the
# alphabets after -a and --alphabet=, and files for EINGABE and AUSGABE.
# Installed as /usr/share/bash-completion/completions/quadratschrift-cli.

# The options are read from the program's own --help, once per shell and
# program, so that the completion offers what this program has: the entries
# ("  -a, --alphabet MODUS", "  --version", "  -j N"; a word in capitals after
# the name is the option's value, DATEI a file's name) and the commands of its
# synopses ("  quadratschrift-cli --suchen").
_quadratschrift_cli_optionen_lesen()
{
    [[ ${_quadratschrift_cli_programm-} == "$1" ]] && return
    _quadratschrift_cli_programm=$1
    _quadratschrift_cli_optionen=("--")
    _quadratschrift_cli_mit_wert=()
    _quadratschrift_cli_mit_datei=()
    local Zeile Namen Wert Name
    while IFS= read -r Zeile; do
        Namen= Wert=
        if [[ $Zeile =~ ^\ \ (-[[:alnum:]],\ )?(--[[:alnum:]][[:alnum:]-]*)(\ [[:upper:]]+)? ]]; then
            Namen="${BASH_REMATCH[1]%, } ${BASH_REMATCH[2]}" Wert=${BASH_REMATCH[3]}
        elif [[ $Zeile =~ ^\ \ (-[[:alnum:]])(\ [[:upper:]]+)?(\ |$) ]]; then
            Namen=${BASH_REMATCH[1]} Wert=${BASH_REMATCH[2]}
        elif [[ $Zeile =~ ^\ \ quadratschrift-cli\ (--[[:alnum:]][[:alnum:]-]*) ]]; then
            Namen=${BASH_REMATCH[1]}
        fi
        for Name in $Namen; do
            [[ " ${_quadratschrift_cli_optionen[*]} " == *" $Name "* ]] || _quadratschrift_cli_optionen+=("$Name")
            [[ -n $Wert ]] && _quadratschrift_cli_mit_wert+=("$Name")
            [[ $Wert == " DATEI" ]] && _quadratschrift_cli_mit_datei+=("$Name")
        done
    done < <("$1" --help 2>/dev/null)
}

# The long option that an abbreviation stands for, as the program takes it:
# the one that begins so (the word itself where none or several do).
_quadratschrift_cli_ausschreiben()
{
    local Name Treffer=
    if [[ $1 == --?* ]]; then
        for Name in "${_quadratschrift_cli_optionen[@]}"; do
            [[ $Name == "$1" ]] && { echo "$1"; return; }
            [[ $Name == "$1"* ]] && Treffer+=" $Name"
        done
    fi
    Treffer=${Treffer# }
    [[ -n $Treffer && $Treffer != *" "* ]] && echo "$Treffer" || echo "$1"
}

_quadratschrift_cli()
{
    # The words as typed up to the cursor, split at blanks only: "=" stays in
    # its word, whatever COMP_WORDBREAKS holds.
    local Zeile=${COMP_LINE:0:COMP_POINT} Wort Vorher= Wert
    local -a Woerter
    read -ra Woerter <<<"$Zeile"
    [[ $Zeile == *[[:blank:]] ]] && Woerter+=("")
    Wort=${Woerter[-1]}
    ((${#Woerter[@]} > 2)) && Vorher=${Woerter[-2]}
    COMPREPLY=()
    _quadratschrift_cli_optionen_lesen "${Woerter[0]/#\~/$HOME}"

    local Alphabete="standardmatrix standardalphabet erweitert" i
    for ((i = 1; i < ${#Woerter[@]} - 1; i++)); do
        case $(_quadratschrift_cli_ausschreiben "${Woerter[i]}") in
        --) _quadratschrift_cli_dateien "$Wort"; return ;;
        --suchen) Alphabete="standardalphabet erweitert" ;;  # the standard matrix has no key to search
        esac
    done

    Vorher=$(_quadratschrift_cli_ausschreiben "$Vorher")
    case $Vorher in
    -a | --alphabet)
        mapfile -t COMPREPLY < <(compgen -W "$Alphabete" -- "$Wort")
        return ;;
    esac
    # A file: its name; a key, a text, a range, a number: nothing to offer.
    for i in "${_quadratschrift_cli_mit_datei[@]}"; do
        [[ $Vorher == "$i" ]] && { _quadratschrift_cli_dateien "$Wort"; return; }
    done
    for i in "${_quadratschrift_cli_mit_wert[@]}"; do
        [[ $Vorher == "$i" ]] && return
    done

    [[ $Wort == --*=* ]] && [[ $(_quadratschrift_cli_ausschreiben "${Wort%%=*}") == --alphabet ]] && Wort=--alphabet=${Wort#*=}
    case $Wort in
    --alphabet=*)
        # Only the part after "=" is replaced: "=" breaks words for readline.
        Wert=${Wort#*=}
        mapfile -t COMPREPLY < <(compgen -W "$Alphabete" -- "$Wert")
        ;;
    --*=*) ;;
    -*) mapfile -t COMPREPLY < <(compgen -W "${_quadratschrift_cli_optionen[*]}" -- "$Wort") ;;
    *) _quadratschrift_cli_dateien "$Wort" ;;
    esac
}

_quadratschrift_cli_dateien()
{
    mapfile -t COMPREPLY < <(compgen -f -- "$1")
    # Quoting and a slash after folders, as for any file name.
    compopt -o filenames 2>/dev/null
    return 0
}

complete -F _quadratschrift_cli quadratschrift-cli
