# bash completion for zintaro-convert. The program itself answers from its
# catalogue: options, measure names, the units of the measure already typed,
# each quoted so that it comes back as one word.
_zintaro_convert()
{
    # The command as typed ($1): the same program the line will run.
    local program=${1:-zintaro-convert}
    [[ $program == "~/"* ]] && program=$HOME/${program#"~/"}
    COMPREPLY=()
    mapfile -t COMPREPLY < <(command -- "$program" --complete "$COMP_CWORD" "${COMP_WORDS[@]}" 2>/dev/null)
}
complete -F _zintaro_convert zintaro-convert
