# fish completion for zintaro-convert. The program itself answers from its
# catalogue, as for bash and zsh. fish hands over the words before the cursor
# unquoted: they go to the program with a backslash before each character a
# POSIX shell would read specially, the word under the cursor as typed. The
# answers come back quoted for a POSIX shell; fish quotes them its own way.
function __zintaro_convert_complete
    set -l before (commandline -opc)
    set -l typed (commandline -ct)
    set -l program $before[1]
    if string match -q -- '~/*' $program
        set program $HOME/(string sub -s 3 -- $program)
    end
    set -l words (string replace -ra -- '([^A-Za-z0-9_./,+%@-])' '\\\\$1' $before) $typed
    command $program --complete (count $before) $words 2>/dev/null \
        | string replace -ra -- '\\\\(.)' '$1'
end
complete -c zintaro-convert -f -k -a '(__zintaro_convert_complete)'
