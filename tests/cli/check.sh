#!/usr/bin/env bash
# velk-cli check finds the faults planted in a catalogue and none in the shipped one.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

out=$(cd "$fixtures" && "$cli" check --folder check-faults 2>&1)
expect_status "problems give exit status 1" 1 $?
expect_line "a chassis dropped for its name, with both places" "$out" \
  "check-faults/Velk.dat:7: note: chassis 'BUGGY' is dropped: it is already defined at Velk.dat:3"
expect_line "a modification dropped across books" "$out" \
  "check-faults/Velk.dat:9: note: modification 'Good' is dropped: it is already defined at Parts.dat:1"
expect_line "an engine whose chassis is unknown, at the chassis name" "$out" \
  "check-faults/Parts.dat:2:4: error: the engine 'Wing' names the chassis 'Glider', which is not defined before it"
expect_line "a script that fails everywhere, once with every chassis, at its operator" "$out" \
  "check-faults/Velk.dat:10:53: error: modification 'Joiner' on chassis 'Buggy' and 'Cart': Error in statement 'Cost = Cost + 'x'': the text 'x' stands where a number is needed"
expect_line "a script that fails on one chassis only" "$out" \
  "check-faults/Velk.dat:11:59: error: modification 'Divider' on chassis 'Cart': Error in statement 'Cost = Cost + 10 / c.CF': division by zero"
expect_line "a chassis without engines" "$out" "check-faults/Velk.dat:8: warning: chassis 'Kite' has no engine"
# Each modification is tried alone: one that zeroes a record field is undone before the next.
expect_line "a division by a field that is zero on one chassis" "$out" \
  "check-faults/Velk.dat:13:60: error: modification 'Splitter' on chassis 'Cart': Error in statement 'Cost = Cost + 20 / c.CF': division by zero"
expect_equal "nothing else" "$(grep -cE ': (error|warning|note): ' <<<"$out")" 7

# One fault of each kind, each once at its line, sorted by file and line, named from the
# folder as it was given, with the line and a caret under the column.
out=$(cd "$fixtures" && "$cli" check --folder check-kinds 2>&1)
expect_status "errors give exit status 1" 1 $?
expect_equal "exactly the planted findings" "$out" \
'check-kinds/Frames.dat:2:31: warning: AccelMax, engine field 6, holds '"'1O'"', which is not a number; it reads as 1
E,"Runner","Petrol",100,120,8,1O,50,100,2,8.5,10,40,10
                              ^
check-kinds/Frames.dat:5:50: warning: '"'Armor'"' is no field of the window: assigning it does nothing; did you mean '"'Armour'"'?
M,4,"Armour Plating",3,1,1,"Plates","Level < 5","Armor = Armor + Level;Cost = Cost + 4 * Level"
                                                 ^
check-kinds/Frames.dat:6:54: error: an operator needs a value after it
M,1,"Rounder",1,1,1,"Level","Level < 3","Cost = Cost +"
                                                     ^
check-kinds/Frames.dat:7:59: error: modification '"'Divider'"' on chassis '"'Tank'"': Error in statement '"'Cost = Cost + 10 / c.CF'"': division by zero
M,1,"Divider",1,1,1,"Level","Level < 3","Cost = Cost + 10 / c.CF"
                                                          ^
check-kinds/Frames.dat:8:4: error: the engine '"'Fan'"' names the chassis '"'Hover'"', which is not defined before it
E,"Hover","Fan",90,120,6,9,200,600,2,12,16,80,30
   ^
check-kinds/Velk.dat:5: note: modification '"'Rounder'"' is dropped: it is already defined at Frames.dat:6
2 books, 10 records: 3 errors, 2 warnings'
out=$("$cli" check --folder "$fixtures/check-kinds" 2>&1)
expect_line "a folder given whole names the files whole" "$out" \
  "$fixtures/check-kinds/Frames.dat:6:54: error: an operator needs a value after it"

# The excerpt as the terminal shows it: a Windows-1252 letter in UTF-8, a tab and a
# control character escaped, the CR of the line end left out; the caret under the column.
excerpt=$(mktemp -d)
{
  crlf 'C,1,"Runner",3,4,2,1,10,20,1,-1,1,"driver","door",1,"N","",40' \
    'E,"Runner","Petrol",100,120,8,10,50,100,2,8.5,10,40,10'
  printf 'M,1,"R\xe5\td\x1br",1,1,1,"Level","Level < 3","Cost = Cost +"\r\n'
} >"$excerpt/Velk.dat"
out=$(cd "$excerpt" && "$cli" check --folder . 2>&1)
expect_equal "the line and its caret" "$out" \
'./Velk.dat:3:53: error: an operator needs a value after it
M,1,"Rå\td\x1br",1,1,1,"Level","Level < 3","Cost = Cost +"
                                                        ^
1 book, 3 records: 1 error, 0 warnings'
rm -r "$excerpt"

out=$("$cli" check --folder "$fixtures/check-kinds" --format json 2>&1)
expect_status "the same status in JSON" 1 $?
expect_equal "the same findings as a JSON array" "$(grep -c '"severity"' <<<"$out")" 6
expect_line "a finding with its place" "$out" \
  '  {"file": "'"$fixtures"'/check-kinds/Frames.dat", "line": 6, "column": 54, "severity": "error", "reason": "an operator needs a value after it"},'
expect_line "a place without its column" "$out" \
  '  {"file": "'"$fixtures"'/check-kinds/Velk.dat", "line": 5, "column": null, "severity": "note", "reason": "modification '"'Rounder'"' is dropped: it is already defined at Frames.dat:6"}'

warnings=$(mktemp -d)
cp "$fixtures/check-kinds/Velk.dat" "$warnings/"
head -5 "$fixtures/check-kinds/Frames.dat" >"$warnings/Frames.dat"
out=$("$cli" check --folder "$warnings" 2>&1)
expect_status "warnings alone give exit status 0" 0 $?
expect_equal "and are printed" "$(grep -c ': warning: ' <<<"$out")" 2
"$cli" check --folder "$warnings" --werror >/dev/null 2>&1
expect_status "with --werror warnings fail the check" 1 $?
"$cli" check --werror >/dev/null 2>&1
expect_status "the shipped catalogue passes with --werror" 0 $?
rm -r "$warnings"

# Books given by their files are checked whether in use or not, and only their findings
# are told; --all reads every book of the folder. The last line counts what was read.
books=$(mktemp -d)
crlf 'B,"Core"' 'b,"Spare"' >"$books/Velk.dat"
crlf 'C,1,"X",1,1,1,1,10,20,1,-1,1,"","",0,"","",1' 'E,"X","Turbo",1,1,1,1,1,1,1,1,1,1,1' \
  'M,1,"Wing",1,1,0,"","Cost > 0","Cost = Cost + 1"' >"$books/Core.dat"
crlf 'M,1,"Fin",1,1,0,"","c.Body > 5","Cost = Cost + 1"' 'M,1,"Wing",1,1,0,"","","Cost = Cost + 2"' >"$books/Spare.dat"
crlf 'M,1,"Keel",1,1,0,"","Cost > 0","Cost = Cost + Levl"' >"$books/Loose.dat"
out=$("$cli" check --folder "$books" 2>&1)
expect_status "the books in use are sound" 0 $?
expect_equal "and only they are read" "$out" "2 books, 3 records: 0 errors, 0 warnings"
out=$(cd "$books" && "$cli" check Spare.dat 2>&1)
expect_status "a book not in use, given by its file" 0 $?
expect_equal "is checked with the books in use, its findings alone" "$out" \
'Spare.dat:1:21: warning: modification '"'Fin'"' meets its limit on no chassis at its starting level 0
M,1,"Fin",1,1,0,"","c.Body > 5","Cost = Cost + 1"
                    ^
Spare.dat:2: note: modification '"'Wing'"' is dropped: it is already defined at Core.dat:3
1 book, 2 records: 0 errors, 1 warning'
out=$("$cli" check "$books/Core.dat" "$books/Loose.dat" 2>&1)
expect_line "books given by a path are named by it" "$out" \
  "$books/Loose.dat:1:47: warning: 'Levl' is no field of the window and reads as nothing; did you mean 'Level'?"
expect_line "and counted" "$out" "2 books, 4 records: 0 errors, 1 warning"
out=$("$cli" check --all --folder "$books" 2>&1)
expect_line "--all reads the books in no book line too" "$out" \
  "$books/Loose.dat:1:47: warning: 'Levl' is no field of the window and reads as nothing; did you mean 'Level'?"
expect_line "and counts every book" "$out" "4 books, 6 records: 0 errors, 2 warnings"
"$cli" check --folder "$fixtures/check-kinds" "$books/Spare.dat" >/dev/null 2>&1
expect_status "a book of another folder" 2 $?
"$cli" check "$books/Velk.dat.bak" >/dev/null 2>&1
expect_status "a file that is no book" 2 $?
rm -r "$books"

"$cli" check --folder "$fixtures/check-kinds" --format xml >/dev/null 2>&1
expect_status "an unknown format" 2 $?

# Golden designs: opened with nobody to answer, saved again in memory, and compared.
out=$("$cli" check --folder "$fixtures/design-catalogue" --designs "$fixtures/golden-pass" 2>&1)
expect_status "designs that come back the same and show what is expected" 0 $?
expect_equal "give no finding" "$out" "3 books, 14 records, 1 design: 0 errors, 0 warnings"

out=$(cd "$fixtures" && "$cli" check --folder design-catalogue --designs golden-faults 2>&1)
expect_status "designs with faults" 1 $?
expect_equal "give each fault once, by design and line" "$out" \
"golden-faults/asks.vlk:8:1: error: opening it asks: If you'd like me to load the Spare book, click Yes If you'd rather I stuck in a dummy entry, click No Click Cancel to skip this item.
\"Spare\",1,\"Snorkel\"
^
golden-faults/asks.vlk:8:1: error: the design was read only in part (the modification 'Snorkel' was skipped)
\"Spare\",1,\"Snorkel\"
^
golden-faults/asks.vlk: warning: opening it says: The 'Spare' book that defines the 'Snorkel' modification  isn't  loaded! 
golden-faults/drifted.vlk:1: error: saved again, the design differs: '\"Velk v1.26\"' became '\"Velk v1.40\"'
golden-faults/wrong.expect:2: error: Cost shows '80', expected '99'
3 books, 14 records, 3 designs: 4 errors, 1 warning"

out=$("$cli" check 2>&1)
expect_status "the shipped catalogue has no problem" 0 $?
expect_equal "and prints none, only what it read" "$(grep -cvE '^[0-9]+ books, [0-9]+ records: 0 errors, 0 warnings$' <<<"$out")" 0
expect_equal "in one line" "$(wc -l <<<"$out" | tr -d ' ')" 1
finish
