#!/usr/bin/env bash
# velk-cli show FILE.vlk and velk-cli save: design files opened as the Open command
# opens them, and old ones brought to the newest layout.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

catalogue="$fixtures/design-catalogue"
designs="$fixtures/designs"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

out=$("$cli" show --folder "$catalogue" "$designs/v1-40.vlk" 2>"$work/err")
expect_status "show FILE exits 0" 0 $?
expect_line "the design's name" "$out" $'VName\tTown Sedan\t'
expect_line "its chassis" "$out" $'ChassisList\tSedan\t'
expect_line "a multiplier" "$out" $'M_Special\t3.5\t'
expect_line "a chosen modification and its level" "$out" $'mod\tRoof Rack\t2'
expect_line "the values recalculated" "$out" $'Accel\t9\t'
expect_line "the book filters refilled" "$out" $'ChassisBookFilter\tAll\t'
expect_equal "the resolution's message, escaped, on standard error" "$(cat "$work/err")" \
  "The saved file expects the 'Roll Cage' modification to be \\rdefined by 'Velk', but the one that's"\
" loaded is defined by \\rthe 'Velk' \\rbook\\r"

printf '%s\r\n' '"Velk v1.40"' '"Diver"' '"Core","Sedan"' '"Core","Gasoline"' '"s"' '"e"' '0,0,0,0,0' \
  '"Spare",1,"Snorkel"' >"$work/snorkel.vlk"
out=$("$cli" show --folder "$catalogue" --answer yes "$work/snorkel.vlk" 2>"$work/err")
expect_status "a question answered yes" 0 $?
expect_line "the book loaded on demand gives the modification" "$out" $'mod\tSnorkel\t1'
expect_line "the question on standard error" "$(cat "$work/err")" \
  "If you'd like me to load the Spare book, click Yes\\rIf you'd rather I stuck in a dummy entry, click No"\
"\\rClick Cancel to skip this item."
out=$("$cli" show --folder "$catalogue" "$work/snorkel.vlk" 2>/dev/null)
expect_status "without answers the question is cancelled" 0 $?
expect_no_line "the modification passed over" "$out" $'mod\tSnorkel\t1'
# A design read in part is written only when the user decided about what it left out.
printf 'kept\r\n' >"$work/snorkel-kept.vlk"
"$cli" save --folder "$catalogue" "$work/snorkel.vlk" -o "$work/snorkel-kept.vlk" >/dev/null 2>"$work/err"
expect_status "save: a question cancelled by default writes nothing" 1 $?
expect_line "the message names what was skipped" "$(tail -1 "$work/err")" \
  "The design was not saved: the design was read only in part (the modification 'Snorkel' was skipped);"\
" --answer decides about its entries."
expect_equal "the earlier file stays" "$(cat "$work/snorkel-kept.vlk")" $'kept\r'
"$cli" export --folder "$catalogue" "$work/snorkel.vlk" -o "$work/snorkel.htm" >/dev/null 2>"$work/err"
expect_status "export: a question cancelled by default writes nothing" 1 $?
expect_line "export names what was skipped" "$(tail -1 "$work/err")" \
  "The page was not written: the design was read only in part (the modification 'Snorkel' was skipped);"\
" --answer decides about its entries."
[[ -e "$work/snorkel.htm" ]] && fail "no page is written" || pass
"$cli" save --folder "$catalogue" --answer cancel "$work/snorkel.vlk" -o "$work/snorkel-kept.vlk" 2>/dev/null
expect_status "save: the user's own cancel writes the rest" 0 $?
"$cli" save --folder "$catalogue" --answer no "$work/snorkel.vlk" -o "$work/snorkel-dummy.vlk" 2>/dev/null
expect_status "save: the user's own no writes the dummy" 0 $?

"$cli" show --folder "$catalogue" --answer maybe "$work/snorkel.vlk" >/dev/null 2>&1
expect_status "an answer that is not yes, no or cancel" 2 $?
"$cli" show --folder "$catalogue" "$work/snorkel.vlk" "$designs/v1-40.vlk" >/dev/null 2>&1
expect_status "two design files" 2 $?

printf '"velk v1.40"\r\n"Lower case"\r\n' >"$work/lower.vlk"
out=$("$cli" show --folder "$catalogue" "$work/lower.vlk" 2>"$work/err")
expect_status "a file that is not a design file" 1 $?
expect_equal "the refusal on standard error, once" "$(cat "$work/err")" "$work/lower.vlk is not a valid Velk file."
expect_line "the window as start-up left it" "$out" $'VName\tVehicle Name\t'

printf '"Velk v1.40"\r\n"Half"\r\n"Core","Sedan"\r\n' >"$work/half.vlk"
out=$("$cli" show --folder "$catalogue" "$work/half.vlk" 2>"$work/err")
expect_status "a file that ends early" 1 $?
expect_line "what was restored is shown" "$out" $'VName\tHalf\t'
expect_equal "where it stopped, once" "$(cat "$work/err")" \
  "Loading $work/half.vlk stopped at line 4: the file ends before the engine's book."

"$cli" save --folder "$catalogue" "$designs/v1-1.vlk" -o "$work/v1-1-now.vlk" 2>/dev/null
expect_status "save exits 0" 0 $?
expect_equal "an old design in the newest layout" "$(od -c "$work/v1-1-now.vlk")" "$(printf '%s\r\n' \
  '"Velk v1.40"' '"Old Hauler"' '"Extra","Hauler"' '"Extra","Diesel"' '"driver + 2"' '"cab doors"' \
  '0,0,0,0,0' '"Extra",2,"Roof Rack"' '"Core",1,"Winch"' | od -c)"
expect_equal "the saved design shows as the old one" \
  "$("$cli" show --folder "$catalogue" "$work/v1-1-now.vlk" 2>/dev/null)" \
  "$("$cli" show --folder "$catalogue" "$designs/v1-1.vlk" 2>/dev/null)"
"$cli" save --folder "$catalogue" "$designs/v1-40.vlk" -o "$work/v1-40-again.vlk" 2>/dev/null
expect_status "saving a newest design" 0 $?
cmp -s "$designs/v1-40.vlk" "$work/v1-40-again.vlk" && pass ||
  fail "a newest design is written back byte for byte"

printf 'kept\r\n' >"$work/kept.vlk"
for broken in lower half; do
  "$cli" save --folder "$catalogue" "$work/$broken.vlk" -o "$work/kept.vlk" >/dev/null 2>"$work/err"
  expect_status "$broken: a design read only in part is not saved" 1 $?
  expect_equal "$broken: the earlier file stays" "$(cat "$work/kept.vlk")" $'kept\r'
done
"$cli" save --folder "$catalogue" "$designs/v1-1.vlk" -o "$work/no such folder/x.vlk" >/dev/null 2>"$work/err"
expect_status "a file that cannot be written" 1 $?
expect_line "the reason on standard error" "$(cat "$work/err")" \
  "The design was not saved: cannot create a file beside $work/no such folder/x.vlk:"\
" No such file or directory."

# Under a decimal comma the window's numbers are written with it, and the file keeps its point.
out=$("$cli" show --folder "$catalogue" --decimal , "$designs/v1-40.vlk" 2>/dev/null)
expect_line "a multiplier with the comma" "$out" $'M_Special\t3,5\t'
expect_line "the markup it gives" "$out" $'Markup\t3,5\t'
expect_line "a starting factor with the comma" "$out" $'M_Luxury\t1,5\tdisabled'
"$cli" save --folder "$catalogue" --decimal , "$designs/v1-40.vlk" -o "$work/v1-40-comma.vlk" 2>/dev/null
expect_status "saving under a comma" 0 $?
cmp -s "$designs/v1-40.vlk" "$work/v1-40-comma.vlk" && pass || fail "the file under a comma is the same bytes"
for separator in ';' ',,' ''; do
  "$cli" save --folder "$catalogue" --decimal "$separator" "$designs/v1-40.vlk" -o "$work/x.vlk" \
    >/dev/null 2>"$work/err"
  expect_status "the separator '$separator' is refused" 2 $?
  expect_equal "and told" "$(head -n 1 "$work/err")" "--decimal takes . or , as the decimal separator, not $separator"
  expect_equal "with the usage line of save" "$(sed -n 2p "$work/err")" \
    "usage: velk-cli save [--folder DIR] [--decimal SEP] [--answer yes|no|cancel]... IN.vlk -o OUT.vlk"
done

"$cli" save --folder "$catalogue" "$designs/v1-1.vlk" >/dev/null 2>&1
expect_status "save without -o" 2 $?
"$cli" save --folder "$catalogue" -o "$work/x.vlk" >/dev/null 2>&1
expect_status "save without a design file" 2 $?

# The book's name in another letter case than its file: Yes finds the file all the same.
printf '%s\r\n' '"Velk v1.40"' '"Diver"' '"Core","Sedan"' '"Core","Gasoline"' '"s"' '"e"' '0,0,0,0,0' \
  '"SPARE",1,"Snorkel"' >"$work/snorkel-case.vlk"
out=$("$cli" show --folder "$catalogue" --answer yes "$work/snorkel-case.vlk" 2>/dev/null)
expect_status "a book named in another case, answered yes" 0 $?
expect_line "is loaded from its file" "$out" $'mod\tSnorkel\t1'

# An empty number field reads as 0, as in the catalogue's files.
printf '%s\r\n' '"Velk v1.40"' '"Empty"' '"Core","Sedan"' '"Core","Gasoline"' '"s"' '"e"' '1,0,0,0,' \
  '"Core",,"Turbo"' '"Core",2,"Winch"' >"$work/empty-numbers.vlk"
out=$("$cli" show --folder "$catalogue" "$work/empty-numbers.vlk" 2>"$work/err")
expect_status "a design with empty number fields loads" 0 $?
expect_line "the ambulance checked" "$out" $'M_AmbulanceC\t1\t'
expect_line "the modification at level 0" "$out" $'mod\tTurbo\t0'
expect_line "and the one after it" "$out" $'mod\tWinch\t2'
expect_empty "without a message" "$(cat "$work/err")"

finish
