#!/usr/bin/env bash
# velk-cli on files and folders that other people made, or that went wrong: exit
# statuses that tell of every failure, output that cannot drive the terminal, and
# writes that replace only what they should.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

work=$(mktemp -d)
trap 'chmod -R u+rwx "$work"; rm -rf "$work"' EXIT
# Runs a command as a user without root's rights over files, when the tests run as root.
as_user() { if [[ $EUID -eq 0 ]]; then setpriv --reuid=nobody --regid=nogroup --clear-groups "$@"; else "$@"; fi; }

# A folder that is missing or cannot be searched is said so, and fails.
for command in list show check books eval; do
  args=()
  [[ $command == eval ]] && args=(1)
  out=$("$cli" $command --folder "$work/nowhere" "${args[@]}" 2>"$work/err")
  expect_status "$command in a missing folder" 1 $?
  expect_line "$command names the missing folder" "$(cat "$work/err")" "The folder $work/nowhere does not exist."
done
mkdir "$work/closed"
chmod 755 "$work"
chmod 644 "$work/closed"
as_user "$cli" list --folder "$work/closed" >/dev/null 2>"$work/err"
expect_status "list in a folder without search permission" 1 $?
expect_line "the folder cannot be read" "$(cat "$work/err")" \
  "The folder $work/closed cannot be read: Permission denied."
chmod 755 "$work/closed"

# A pipe as the master file or as the template is reported and passed over; reading it
# would wait for a writer for ever.
mkdir "$work/pipes"
mkfifo "$work/pipes/Velk.dat"
timeout 20 "$cli" list --folder "$work/pipes" >/dev/null 2>"$work/err"
expect_status "list with a pipe as the master file" 1 $?
expect_line "the pipe is named" "$(cat "$work/err")" \
  "Error reading Velk.dat: cannot read $work/pipes/Velk.dat: it is not a regular file"
cp -r "$fixtures/export-catalogue" "$work/pipe-template"
rm "$work/pipe-template/Template.htm"
mkfifo "$work/pipe-template/Template.htm"
timeout 20 "$cli" export --folder "$work/pipe-template" "$work/pipe-template/rover.vlk" -o "$work/page.htm" \
  2>"$work/err"
expect_status "export with a pipe as the template" 1 $?
expect_line "the template is named" "$(grep -c 'Template.htm: it is not a regular file' "$work/err")" "1"

# Scripts that fail while a design is shown, saved or exported make the status 1.
cp -r "$fixtures/export-catalogue" "$work/broken"
folder=$work/broken
sed -i 's/"Fuel = Fuel + 10 \* Level"/"Fuel = Fuel \/ 0"/' "$folder/Kit.dat"
"$cli" show --folder "$folder" "$folder/rover.vlk" >/dev/null 2>"$work/err"
expect_status "show after a failing statement" 1 $?
expect_line "the failing statement" "$(cat "$work/err")" "Error in statement 'Fuel = Fuel / 0'"
"$cli" save --folder "$folder" "$folder/rover.vlk" -o "$work/saved.vlk" 2>/dev/null
expect_status "save after a failing statement" 1 $?
[[ -s "$work/saved.vlk" ]] && pass || fail "the design is saved all the same"
"$cli" export --folder "$folder" "$folder/rover.vlk" -o "$work/page.htm" 2>/dev/null
expect_status "export after a failing statement" 1 $?

# A text that doubles forty times stops at its length limit, in eval and as a
# modification's effect alike.
doubling="g.s = 'ab'$(printf ';g.s += g.s%.0s' {1..40})"
"$cli" eval --folder "$folder" "$doubling" >/dev/null 2>"$work/err"
expect_status "eval of a text that outgrows its limit" 1 $?
expect_equal "the statements beyond the limit fail" "$(grep -cxF "Error in statement 'g.s += g.s'" "$work/err")" "22"
sed -i "s/\"Cost = Cost + Level\"/\"$doubling\"/" "$folder/Kit.dat"
"$cli" show --folder "$folder" "$folder/rover.vlk" >/dev/null 2>"$work/err"
expect_status "show with that script as an effect" 1 $?
expect_line "its failures are told" "$(sort -u "$work/err")" "Error in statement 'g.s += g.s'"

# "--" ends the options; a wrong number of arguments shows that command's usage line.
out=$("$cli" eval --folder "$folder" -- '-1 + 2' 2>"$work/err")
expect_status "a script after --" 0 $?
expect_equal "it is run" "$out" "1"
"$cli" eval --folder "$folder" 2>"$work/err"
expect_status "eval without a script" 2 $?
expect_line "eval's usage line" "$(cat "$work/err")" \
  "usage: velk-cli eval [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... [--design FILE.vlk] SCRIPT..."
"$cli" save --folder "$folder" "$folder/rover.vlk" 2>"$work/err"
expect_status "save without -o" 2 $?
expect_line "save's usage line" "$(cat "$work/err")" \
  "usage: velk-cli save [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... IN.vlk -o OUT.vlk"

# Control characters of the catalogue never reach the terminal raw; a huge field is cut
# in a message.
mkdir "$work/controls"
{
  printf 'C,1,"Red\033[31m",3,4,2,1,10,20,1,-1,1,"\007","\177",1,"N","",40\r\n'
  printf 'C,1,"Huge",%s,4\r\n' "$(head -c 1000000 /dev/zero | tr '\0' 9)"
} >"$work/controls/Velk.dat"
out=$("$cli" list --folder "$work/controls" 2>"$work/err")
expect_status "list after the overflow" 1 $?
expect_line "escaped control characters" "$out" \
  $'chassis\tVelk\t1\tRed\\x1b[31m\t3\t4\t2\t1\t10\t20\t1\t-1\t1\t\\x07\t\\x7f\t1\tN\t\t40'
[[ $(wc -c <"$work/err") -lt 400 ]] && pass || fail "the message is cut" "$(wc -c <"$work/err") bytes"
expect_line "with the field's length" "$(grep -o '(1000000 characters)' "$work/err")" "(1000000 characters)"
out=$("$cli" show --folder "$work/controls" 2>/dev/null)
expect_line "show escapes them too" "$out" $'Seating\t\\x07\t'

# Writes go through links to the file behind them and never replace what is no file.
mkdir "$work/shared"
printf 'the design before' >"$work/shared/design.vlk"
ln -s "$work/shared/design.vlk" "$work/link.vlk"
"$cli" save --folder "$folder" "$fixtures/export-catalogue/rover.vlk" -o "$work/link.vlk" 2>"$work/err"
expect_status "a save through a link, after the failing statement" 1 $?
[[ -L "$work/link.vlk" ]] && pass || fail "the link stays a link"
expect_equal "the shared design is the one saved" "$(cat "$work/shared/design.vlk")" "$(cat "$work/saved.vlk")"
mkfifo "$work/pipe.vlk"
"$cli" save --folder "$folder" "$fixtures/export-catalogue/rover.vlk" -o "$work/pipe.vlk" 2>"$work/err"
expect_status "a pipe as the target" 1 $?
[[ -p "$work/pipe.vlk" ]] && pass || fail "the pipe stays a pipe"
expect_line "the refusal" "$(cat "$work/err")" \
  "The design was not saved: cannot replace $work/pipe.vlk: it is not a regular file."
# As "-o /dev/stdout" would, through a link of our own: a tool without this care would
# replace the system's link itself.
ln -s /proc/self/fd/1 "$work/stdout"
"$cli" export --folder "$fixtures/export-catalogue" "$fixtures/export-catalogue/rover.vlk" -o "$work/stdout" \
  2>"$work/err" | cat >/dev/null
expect_line "standard output is no file to replace" "$(grep -c 'it is not a regular file' "$work/err")" "1"
[[ -L "$work/stdout" ]] && pass || fail "the link to standard output stays"
long=$work/$(printf 'n%.0s' {1..246}).vlk
"$cli" save --folder "$fixtures/export-catalogue" "$fixtures/export-catalogue/rover.vlk" -o "$long" 2>"$work/err"
expect_status "a target with a 250-character name" 0 $?
expect_equal "saved beside nothing else" "$(ls "$work" | grep -c part)" "0"

# The book manager: a linked master file stays linked; a folder that only allows
# rewriting the master file still records the choice.
cp -r "$fixtures/books-folder" "$work/books"
mv "$work/books/Velk.dat" "$work/shared/Velk.dat"
ln -s "$work/shared/Velk.dat" "$work/books/Velk.dat"
"$cli" books --folder "$work/books" --unuse Core >/dev/null 2>"$work/err"
expect_status "books through a linked master file" 0 $?
[[ -L "$work/books/Velk.dat" ]] && pass || fail "the master file stays a link"
expect_line "the shared master file records the choice" "$(cat "$work/shared/Velk.dat")" $'b,"Core"\r'
rm "$work/books/Velk.dat"
mv "$work/shared/Velk.dat" "$work/books/Velk.dat"
chmod 666 "$work/books/Velk.dat"
chmod 555 "$work/books"
as_user "$cli" books --folder "$work/books" --use Core >/dev/null 2>"$work/err"
expect_status "books in a folder that cannot take a new file" 0 $?
expect_line "the choice is recorded in place" "$(cat "$work/books/Velk.dat")" $'B,"Core"\r'
chmod 755 "$work/books"

# Registering a new book builds the new master file whole: a write that fails, as on
# a full disk, leaves no part of it behind.
cp -r "$fixtures/books-folder" "$work/full"
printf '# %04000d\r\n' 0 >"$work/full/Long.dat"
(trap '' XFSZ; ulimit -f 2; "$cli" books --folder "$work/full" >/dev/null 2>"$work/err")
expect_status "a registration that cannot be written" 1 $?
expect_line "its message" "$(cut -c1-35 "$work/err")" "New book files are not registered: "
expect_equal "no line of it in the master file" "$(grep -c Long "$work/full/Velk.dat")" "0"
expect_equal "which still ends with its last line" "$(tail -c 2 "$work/full/Velk.dat" | od -c)" "$(crlf '' | od -c)"
expect_equal "and no partial file is left" "$(ls "$work/full" | grep -c part)" "0"

finish
