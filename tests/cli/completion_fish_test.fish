# The fish completion of zintaro-convert, loaded into a non-interactive fish
# as fish loads it from its completion path: each case asks fish itself for
# the completions of the line typed so far (complete -C), so that fish's own
# matching of the answers is tried too, and compares them word for word with
# the program's answers as fish shows them, unquoted.
#
#   fish tests/cli/completion_fish_test.fish path/to/zintaro-convert path/to/zintaro-convert.fish CASES
# CASES: completion_cases.txt, which the bash and zsh tests read too.
set -l program $argv[1]
set -l script $argv[2]
set -l cases $argv[3]
source $script; or begin
    echo "cannot load $script" >&2
    exit 1
end
complete -c zintaro-convert | string match -q '*__zintaro_convert_complete*'; or begin
    echo "$script registers no completion for zintaro-convert" >&2
    exit 1
end
# The completion runs the command of the line: the program, by that name.
set -l bin (mktemp -d)
ln -s (realpath -- $program) $bin/zintaro-convert
set -x PATH $bin $PATH

set -l failures 0
for line in (cat -- $cases)
    string match -q -- '#*' $line; and continue
    test -n "$line"; or continue
    set -l fields (string split -- '|' $line)
    test "$fields[1]" = '*'; or string match -q -- '*,fish,*' ",$fields[1],"; or continue
    set -l name $fields[2]
    set -l split (contains -i -- '::' $fields)
    set -l words $fields[3..(math $split - 1)]
    set -l replies
    if test $split -lt (count $fields)
        set replies (string replace -ra -- '\\\\(.)' '$1' $fields[(math $split + 1)..-1])
    end
    set -l got (complete -C "zintaro-convert "(string join ' ' -- $words))
    set -l want (string join ' ' -- (string escape -- $replies))
    set -l have (string join ' ' -- (string escape -- $got))
    if test "$have" != "$want"
        echo "FAIL $name: expected $want" >&2
        echo "             got $have" >&2
        set failures (math $failures + 1)
    end
end
rm -r -- $bin

if test $failures -gt 0
    echo "$failures completion case(s) failed" >&2
    exit 1
end
echo "every completion case passed"
