#!/usr/bin/env bash
# Golden designs as the only gate: a design that cannot be read whole fails, whatever
# stopped or left out part of it; every design below the folder is checked, every .expect
# has its design, and --update rewrites the expected values from what the window shows.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

catalogue="$fixtures/design-catalogue"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
head=('"Velk v1.40"' '"Diver"' '"Core","Sedan"' '"Core","Gasoline"' '"s"' '"e"' '0,0,0,0,0')

# Each design alone in its folder: its lines, then the finding that must fail the check.
check_alone() {
  local name=$1 expected=$2
  local out
  out=$("$cli" check --folder "$catalogue" --designs "$work/$name" 2>&1)
  expect_status "$name fails the check" 1 $?
  expect_line "$name says why" "$out" "$expected"
}
design() {
  local name=$1
  shift
  mkdir -p "$work/$name"
  if [[ $# -gt 0 ]]; then crlf "$@" >"$work/$name/$name.vlk"; else : >"$work/$name/$name.vlk"; fi
}

# The design's own errors stand where the entry that failed stands: its column when the
# reading knows it, else its line's start.
design foreign '"Hello"'
check_alone foreign "$work/foreign/foreign.vlk:1:1: error: opening it stops: $work/foreign/foreign.vlk is not a valid Velk file."
design empty
check_alone empty "$work/empty/empty.vlk: error: opening it stops: $work/empty/empty.vlk is empty."
design truncated "${head[@]:0:3}"
check_alone truncated "$work/truncated/truncated.vlk:4:1: error: opening it stops: Loading $work/truncated/truncated.vlk stopped at line 4: the file ends before the engine's book."
design level "${head[@]}" '"Core",x,"Turbo"'
check_alone level "$work/level/level.vlk:8:8: error: opening it stops: Loading $work/level/level.vlk stopped at line 8: a modification's level holds 'x', which is not a number."
design twice "${head[@]}" '"Core",1,"Turbo"' '"Core",2,"Turbo"'
check_alone twice "$work/twice/twice.vlk:9:1: error: opening it stops: Loading $work/twice/twice.vlk stopped at line 9: the modification 'Turbo' is named twice."
design unbooked '"Velk v1.26"' '"Diver"' '"Sedan"' '"Gasoline"' '"s"' '"e"' '0,0,0,0,0' '2,"Nitro"'
check_alone unbooked "$work/unbooked/unbooked.vlk:8:1: error: opening it stops: Loading $work/unbooked/unbooked.vlk stopped at line 8: the catalogue has no modification 'Nitro'."
design chassis "${head[@]:0:2}" '"Spare","Hovercraft"' "${head[@]:3}"
check_alone chassis "$work/chassis/chassis.vlk:3:1: error: the design was read only in part (the chassis 'Hovercraft' was skipped)"
design engine "${head[@]:0:3}" '"Core","Jet"' "${head[@]:4}"
check_alone engine "$work/engine/engine.vlk:4:1: error: the design was read only in part (the engine 'Jet' was skipped)"
design two "${head[@]}" '"Spare",1,"Snorkel"' '"Core",1,"Turbo"' '"Spare",1,"Fin"'
check_alone two "$work/two/two.vlk:10:1: error: the design was read only in part (the modification 'Fin' was skipped)"
check_alone two "$work/two/two.vlk:10:1: error: opening it asks: If you'd like me to load the Spare book, click Yes If you'd rather I stuck in a dummy entry, click No Click Cancel to skip this item."
design skipped "${head[@]}" '"Spare",1,"Snorkel"'
printf 'VName\tWrong\n' >"$work/skipped/skipped.expect"
check_alone skipped "$work/skipped/skipped.vlk:8:1: error: the design was read only in part (the modification 'Snorkel' was skipped)"
out=$("$cli" check --folder "$catalogue" --designs "$work/skipped" 2>&1)
expect_equal "the design's own errors come first, and its .expect is still compared" "$out" \
"$work/skipped/skipped.vlk:8:1: error: opening it asks: If you'd like me to load the Spare book, click Yes If you'd rather I stuck in a dummy entry, click No Click Cancel to skip this item.
\"Spare\",1,\"Snorkel\"
^
$work/skipped/skipped.vlk:8:1: error: the design was read only in part (the modification 'Snorkel' was skipped)
\"Spare\",1,\"Snorkel\"
^
$work/skipped/skipped.vlk: warning: opening it says: The 'Spare' book that defines the 'Snorkel' modification  isn't  loaded! 
$work/skipped/skipped.expect:1: error: VName shows 'Diver', expected 'Wrong'
3 books, 14 records, 1 design: 3 errors, 1 warning"
out=$("$cli" check --folder "$catalogue" --designs "$work/level" --format json 2>&1)
expect_line "the JSON form gives the line and the column" "$out" \
  "  {\"file\": \"$work/level/level.vlk\", \"line\": 8, \"column\": 8, \"severity\": \"error\", \"reason\": \"opening it stops: Loading $work/level/level.vlk stopped at line 8: a modification's level holds 'x', which is not a number.\"}"
mkdir -p "$work/link"
ln -s nowhere "$work/link/link.vlk"
out=$("$cli" check --folder "$catalogue" --designs "$work/link" 2>&1)
expect_status "a design that cannot be read fails the check" 1 $?
expect_equal "and is told" "$(grep -cF "$work/link/link.vlk: error: " <<<"$out")" 1

mkdir -p "$work/none"
out=$("$cli" check --folder "$catalogue" --designs "$work/none" 2>&1)
expect_status "a folder without designs fails the check" 1 $?
expect_equal "and says so" "$out" "error: the folder '$work/none' holds no design (*.vlk)
3 books, 14 records, 0 designs: 1 error, 0 warnings"

# Designs in subfolders are checked, named from the folder as it was given.
mkdir -p "$work/tree/town" "$work/tree/sea"
cp "$fixtures/golden-pass/sedan.vlk" "$fixtures/golden-pass/sedan.expect" "$work/tree/town/"
cp "$fixtures/golden-faults/wrong.vlk" "$fixtures/golden-faults/wrong.expect" "$work/tree/sea/"
printf 'Cost\t1\n' >"$work/tree/orphan.expect"
out=$("$cli" check --folder "$catalogue" --designs "$work/tree" 2>&1)
expect_status "a tree of designs with faults" 1 $?
expect_equal "gives every fault below the folder" "$out" \
"$work/tree/orphan.expect: error: no design 'orphan.vlk' stands beside it
$work/tree/sea/wrong.expect:2: error: Cost shows '80', expected '99'
3 books, 14 records, 2 designs: 2 errors, 0 warnings"

# --update takes the values from the window and keeps the file's other bytes.
rm "$work/tree/orphan.expect"
out=$("$cli" check --folder "$catalogue" --designs "$work/tree" --update 2>&1)
expect_status "an update passes" 0 $?
expect_equal "and tells each value it rewrote" "$out" "$work/tree/sea/wrong.expect:2: note: Cost now expects '80', was '99'
3 books, 14 records, 2 designs: 0 errors, 0 warnings"
expect_equal "the .expect holds the new value" "$(cat "$work/tree/sea/wrong.expect")" $'VName\tTown Sedan\nCost\t80'
expect_equal "with its own line ends" "$(wc -c <"$work/tree/sea/wrong.expect" | tr -d ' ')" 25
expect_equal "the golden one is left as it was" "$(cat "$work/tree/town/sedan.expect")" \
  "$(cat "$fixtures/golden-pass/sedan.expect")"
out=$("$cli" check --folder "$catalogue" --designs "$work/tree" 2>&1)
expect_status "after the update the check passes" 0 $?
expect_equal "without a finding" "$out" "3 books, 14 records, 2 designs: 0 errors, 0 warnings"
"$cli" check --folder "$catalogue" --update >/dev/null 2>&1
expect_status "--update without --designs" 2 $?

# A field that the window lacks, with the one that was likely meant.
mkdir -p "$work/typo"
cp "$fixtures/golden-pass/sedan.vlk" "$work/typo/"
printf 'Cosst\t80\nZebra\t1\n' >"$work/typo/sedan.expect"
out=$("$cli" check --folder "$catalogue" --designs "$work/typo" 2>&1)
expect_status "an .expect naming no field fails" 1 $?
expect_line "with the nearest field" "$out" "$work/typo/sedan.expect:1: error: 'Cosst' is no field of the window; did you mean 'Cost'?"
expect_line "or none when none is near" "$out" "$work/typo/sedan.expect:2: error: 'Zebra' is no field of the window"

# An .expect of junk is bounded: a hundred findings and how many more there were.
cp "$fixtures/golden-pass/sedan.vlk" "$work/none/junk.vlk"
yes 'junk' | head -5000 >"$work/none/junk.expect"
out=$("$cli" check --folder "$catalogue" --designs "$work/none" 2>&1)
expect_status "an .expect of junk fails" 1 $?
expect_equal "with a bounded count of findings, and the summary" "$(wc -l <<<"$out" | tr -d ' ')" 102
expect_line "the last says how many more" "$out" "$work/none/junk.expect:5000: error: 4900 more findings in this file are not shown"
finish
