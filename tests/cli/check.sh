#!/usr/bin/env bash
# velk-cli check finds the faults planted in a catalogue and none in the shipped one.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

out=$("$cli" check --folder "$fixtures/check-faults" 2>&1)
expect_status "problems give exit status 1" 1 $?
expect_line "a chassis dropped for its name, with both places" "$out" \
  "Velk.dat:7: note: chassis 'BUGGY' is dropped: it is already defined at Velk.dat:3"
expect_line "a modification dropped across books" "$out" \
  "Velk.dat:9: note: modification 'Good' is dropped: it is already defined at Parts.dat:1"
expect_line "an engine whose chassis is unknown, at the chassis name" "$out" \
  "Parts.dat:2:4: error: the engine 'Wing' names the chassis 'Glider', which is not defined before it"
expect_line "a script that fails everywhere, once with every chassis, at its operator" "$out" \
  "Velk.dat:10:53: error: modification 'Joiner' on chassis 'Buggy' and 'Cart': Error in statement 'Cost = Cost + 'x'': the text 'x' stands where a number is needed"
expect_line "a script that fails on one chassis only" "$out" \
  "Velk.dat:11:59: error: modification 'Divider' on chassis 'Cart': Error in statement 'Cost = Cost + 10 / c.CF': division by zero"
expect_line "a chassis without engines" "$out" "Velk.dat:8: warning: chassis 'Kite' has no engine"
# Each modification is tried alone: one that zeroes a record field is undone before the next.
expect_line "a division by a field that is zero on one chassis" "$out" \
  "Velk.dat:13:60: error: modification 'Splitter' on chassis 'Cart': Error in statement 'Cost = Cost + 20 / c.CF': division by zero"
expect_equal "nothing else" "$(wc -l <<<"$out" | tr -d ' ')" 7

# One fault of each kind, each once at its line, sorted by file and line.
out=$("$cli" check --folder "$fixtures/check-kinds" 2>&1)
expect_status "errors give exit status 1" 1 $?
expect_equal "exactly the planted findings" "$out" \
"Frames.dat:2:31: warning: the field AccelMax holds '1O', which is not a number; it reads as 1
Frames.dat:5:50: warning: 'Armor' is no field of the window: assigning it does nothing; did you mean 'Armour'?
Frames.dat:6:54: error: an operator needs a value after it
Frames.dat:7:59: error: modification 'Divider' on chassis 'Tank': Error in statement 'Cost = Cost + 10 / c.CF': division by zero
Frames.dat:8:4: error: the engine 'Fan' names the chassis 'Hover', which is not defined before it
Velk.dat:5: note: modification 'Rounder' is dropped: it is already defined at Frames.dat:6"

out=$("$cli" check --folder "$fixtures/check-kinds" --format json 2>&1)
expect_status "the same status in JSON" 1 $?
expect_equal "the same findings as a JSON array" "$(grep -c '"severity"' <<<"$out")" 6
expect_line "a finding with its place" "$out" \
  '  {"file": "Frames.dat", "line": 6, "column": 54, "severity": "error", "reason": "an operator needs a value after it"},'
expect_line "a place without its column" "$out" \
  '  {"file": "Velk.dat", "line": 5, "column": null, "severity": "note", "reason": "modification '"'Rounder'"' is dropped: it is already defined at Frames.dat:6"}'

warnings=$(mktemp -d)
cp "$fixtures/check-kinds/Velk.dat" "$warnings/"
head -5 "$fixtures/check-kinds/Frames.dat" >"$warnings/Frames.dat"
out=$("$cli" check --folder "$warnings" 2>&1)
expect_status "warnings alone give exit status 0" 0 $?
expect_equal "and are printed" "$(wc -l <<<"$out" | tr -d ' ')" 2
"$cli" check --folder "$warnings" --werror >/dev/null 2>&1
expect_status "with --werror warnings fail the check" 1 $?
"$cli" check --werror >/dev/null 2>&1
expect_status "the shipped catalogue passes with --werror" 0 $?
rm -r "$warnings"

"$cli" check --folder "$fixtures/check-kinds" --format xml >/dev/null 2>&1
expect_status "an unknown format" 2 $?

# Golden designs: opened with nobody to answer, saved again in memory, and compared.
out=$("$cli" check --folder "$fixtures/design-catalogue" --designs "$fixtures/golden-pass" 2>&1)
expect_status "designs that come back the same and show what is expected" 0 $?
expect_empty "give no finding" "$out"

out=$("$cli" check --folder "$fixtures/design-catalogue" --designs "$fixtures/golden-faults" 2>&1)
expect_status "designs with faults" 1 $?
expect_equal "give each fault once, by file and line" "$out" \
"asks.vlk: error: opening it asks: If you'd like me to load the Spare book, click Yes If you'd rather I stuck in a dummy entry, click No Click Cancel to skip this item.
asks.vlk: error: the design was read only in part (the modification 'Snorkel' was skipped)
asks.vlk: warning: opening it says: The 'Spare' book that defines the 'Snorkel' modification  isn't  loaded! 
drifted.vlk:1: error: saved again, the design differs: '\"Velk v1.26\"' became '\"Velk v1.40\"'
wrong.expect:2: error: Cost shows '80', expected '99'"

out=$("$cli" check 2>&1)
expect_status "the shipped catalogue has no problem" 0 $?
expect_empty "and prints none" "$out"
finish
