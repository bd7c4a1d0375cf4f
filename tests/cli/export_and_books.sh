#!/usr/bin/env bash
# velk-cli export and books, each on a copy of its fixture folder.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The export: the design opened as the Open command opens it, then the template filled in.
cp -r "$fixtures/export-catalogue" "$work/export"
folder=$work/export
"$cli" export --folder "$folder" "$folder/rover.vlk" -o "$folder/rover.htm" 2>"$work/err"
expect_status "export exits 0" 0 $?
expect_equal "the page, one line per modification in the block, CR LF line ends" \
  "$(od -c "$folder/rover.htm")" \
  "$(crlf '<h1>Scout</h1>' '<p>Rover with Diesel, 54 DP</p>' '<ul>' '<li>Tank at level 2</li>' \
    '<li>Winch at level 4</li>' '</ul>' | od -c)"
expect_empty "the export says nothing" "$(cat "$work/err")"

# A page named over the design itself, or over a link to it, would replace the design.
cp "$folder/rover.vlk" "$work/design.vlk"
ln -s design.vlk "$work/link.vlk"
design=$(od -c "$work/design.vlk")
for page in "$work/design.vlk" "$work/link.vlk" "$work/../$(basename "$work")/design.vlk"; do
  "$cli" export --folder "$folder" "$work/design.vlk" -o "$page" 2>"$work/err"
  expect_status "a page over the design is refused: $page" 1 $?
  expect_line "with a message: $page" "$(cat "$work/err")" \
    "Error during export: $page is the design file $work/design.vlk itself; nothing was written."
done
expect_equal "the design stays as it was" "$(od -c "$work/design.vlk")" "$design"
[[ -L "$work/link.vlk" ]] && pass || fail "the link stays a link"

# The page's numbers in the separator chosen, the same numbers under both.
cp "$folder/Template.htm" "$work/Template.htm"
printf '#M_NCV#|#Markup#|#CostY#\r\n' >"$folder/Template.htm"
sed 's/^0,0,0,0,0/0,0.75,0,1.5,0/' "$folder/rover.vlk" >"$folder/dear.vlk"
"$cli" export --folder "$folder" --decimal . "$folder/dear.vlk" -o "$folder/point.htm" 2>/dev/null
expect_status "export under a point" 0 $?
"$cli" export --folder "$folder" --decimal , "$folder/dear.vlk" -o "$folder/comma.htm" 2>/dev/null
expect_status "export under a comma" 0 $?
expect_equal "the page under a comma" "$(cat "$folder/comma.htm")" "$(tr . , <"$folder/point.htm")"
expect_line "its numbers" "$(cat "$folder/comma.htm")" $'0,75|2,625|14175\r'
"$cli" export --folder "$folder" --decimal x "$folder/dear.vlk" -o "$folder/x.htm" >/dev/null 2>&1
expect_status "a separator other than . or ," 2 $?
cp "$work/Template.htm" "$folder/Template.htm"

crlf 'the earlier page' >"$folder/kept.htm"
printf '#%40000s#\r\n' '' | tr ' ' x >"$folder/Template.htm"
"$cli" export --folder "$folder" "$folder/rover.vlk" -o "$folder/kept.htm" 2>"$work/err"
expect_status "a template field the script runner refuses fails the export" 1 $?
expect_line "its message" "$(cut -c1-21 "$work/err")" "Error during export: "
expect_equal "the earlier page stays" "$(od -c "$folder/kept.htm")" "$(crlf 'the earlier page' | od -c)"
expect_equal "no unfinished page is left" "$(ls "$folder" | grep -c part)" "0"

rm "$folder/Template.htm"
"$cli" export --folder "$folder" "$folder/rover.vlk" -o "$folder/new.htm" 2>"$work/err"
expect_status "a missing template fails the export" 1 $?
expect_line "the missing template is named" "$(grep -c 'Error during export: .*Template.htm' "$work/err")" "1"
[[ -e "$folder/new.htm" ]] && fail "no page without a template" || pass

crlf 'not a design' >"$folder/notes.vlk"
"$cli" export --folder "$folder" "$folder/notes.vlk" -o "$folder/notes.htm" 2>/dev/null
expect_status "a file that is no design is not exported" 1 $?
[[ -e "$folder/notes.htm" ]] && fail "no page for a file that is no design" || pass
"$cli" export --folder "$folder" "$folder/rover.vlk" >/dev/null 2>&1
expect_status "export without -o" 2 $?

# The books: new book files registered, the named books moved, the choice recorded.
cp -r "$fixtures/books-folder" "$work/books"
folder=$work/books
out=$("$cli" books --folder "$folder" 2>"$work/err")
expect_status "books exits 0" 0 $?
expect_equal "the book lines after OK: missing books are unused, Extra is registered" "$out" \
  $'book-in-use\tCore\nbook-in-use\tOld\nbook-unused\tMissing\nbook-unused\tSpare\nbook-unused\tExtra'
expect_empty "books says nothing" "$(cat "$work/err")"
registered=$(crlf "# The master file of the book manager's command-line test." 'B,"Core"' 'B,"Old"' \
  'b,"Missing"' 'b,"Spare"' '' '## Extra: boats and more' 'b,"Extra"' | od -c)
expect_equal "the master file, only kind characters changed" "$(od -c "$folder/Velk.dat")" "$registered"

out=$("$cli" books --folder "$folder" --use Extra --unuse Core --unuse Old --use Spare 2>"$work/err")
expect_status "moving books exits 0" 0 $?
expect_equal "the moved books" "$out" \
  $'book-in-use\tSpare\nbook-in-use\tExtra\nbook-unused\tCore\nbook-unused\tOld\nbook-unused\tMissing'
expect_equal "a second run registers nothing again" "$(grep -c Extra "$folder/Velk.dat")" "2"

before=$(od -c "$folder/Velk.dat")
"$cli" books --folder "$folder" --use Nowhere >/dev/null 2>"$work/err"
expect_status "a book that is not in the list" 1 $?
expect_line "its message" "$(cat "$work/err")" "The book Nowhere is not among the unused books"
"$cli" books --folder "$folder" --unuse extra >/dev/null 2>"$work/err"
expect_status "list rows are chosen by their exact name" 1 $?
expect_equal "nothing is recorded after a wrong name" "$(od -c "$folder/Velk.dat")" "$before"
"$cli" books --folder "$folder" stray >/dev/null 2>&1
expect_status "a stray argument" 2 $?

finish
