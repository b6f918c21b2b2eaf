# bash completion of quadratschrift-cli: its options, the names of the
# alphabets after -a and --alphabet=, and files for EINGABE and AUSGABE.
# Installed as /usr/share/bash-completion/completions/quadratschrift-cli.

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

    local Optionen="-a --alphabet -s --schluessel -d --decodieren -t --tafel -u --utf8 -h --help --version
        --suchen --anfang --bereich -j --anzahl --schritte --"
    local Alphabete="standardmatrix standardalphabet erweitert" i
    for ((i = 1; i < ${#Woerter[@]} - 1; i++)); do
        case ${Woerter[i]} in
        --) _quadratschrift_cli_dateien "$Wort"; return ;;
        --suchen) Alphabete="standardalphabet erweitert" ;;  # the standard matrix has no key to search
        esac
    done

    case $Vorher in
    -a | --alphabet)
        mapfile -t COMPREPLY < <(compgen -W "$Alphabete" -- "$Wort")
        return ;;
    # A key, a text, a range, a number: nothing to offer.
    -s | --schluessel | --anfang | --bereich | --anzahl | -j) return ;;
    esac

    case $Wort in
    --alphabet=*)
        # Only the part after "=" is replaced: "=" breaks words for readline.
        Wert=${Wort#*=}
        mapfile -t COMPREPLY < <(compgen -W "$Alphabete" -- "$Wert")
        ;;
    --*=*) ;;
    -*) mapfile -t COMPREPLY < <(compgen -W "$Optionen" -- "$Wort") ;;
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
