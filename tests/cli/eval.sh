#!/usr/bin/env bash
# velk-cli eval: scripts run against the window of the built-in default catalogue.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

empty=$(mktemp -d)
err_file=$(mktemp)

out=$("$cli" eval --folder "$empty" 'Accel' 'Accel < AccelMax + 1' 'Accel = Accel + 7;Accel > AccelMax' \
  "TOL + 'x'" 'c.ChassisName' '' 'g.x = 3' 'g.x * 2' 2>"$err_file")
expect_status "scripts without failures exit 0" 0 $?
expect_equal "one result a line, texts without their quotes" "$out" $'8\n-1\n-1\nN\'\'x\nSedan\n0\n3\n6'
expect_equal "only the start-up messages" "$(cat "$err_file")" \
  $'No chasses found.\nNo engines found\nNo modifications found.'

out=$("$cli" eval --folder "$empty" '1 / 0;5' 'Foo + 1' 2>"$err_file")
expect_status "a failing statement makes the status 1" 1 $?
expect_equal "the run goes on after the failing statement" "$out" $'5\n1'
expect_line "the statement's message" "$(cat "$err_file")" "Error in statement '1 / 0'"
expect_line "followed by why and where" "$(cat "$err_file")" "at '/', column 3 of the script: division by zero"

"$cli" eval --folder "$empty" 'Cost = Cost +' "Cost * 'a'" 'z.x / 2 ^ 2000' >"$err_file.out" 2>"$err_file"
expect_status "failing statements" 1 $?
expect_equal "leave their results empty" "$(tr '\n' '|' <"$err_file.out")" "|||"
rm "$err_file.out"
expect_equal "each with its reason" "$(tail -6 "$err_file")" \
"Error in statement 'Cost = Cost +'
at '+', column 13 of the script: an operator needs a value after it
Error in statement 'Cost * 'a''
at '*', column 6 of the script: the text 'a' stands where a number is needed
Error in statement 'z.x / 2 ^ 2000'
at '^', column 9 of the script: overflow: the result is beyond the range of numbers"

long=$(printf '%32768s' '')
"$cli" eval --folder "$empty" "$long" >/dev/null 2>"$err_file"
expect_status "a script beyond the 16-bit limit" 1 $?
expect_line "says why" "$(cat "$err_file")" "Overflow: a script is longer than 32767 characters"

out=$("$cli" eval --folder "$fixtures/design-catalogue" --design "$fixtures/designs/v1-1.vlk" \
  'VName' 'c.ChassisName' 'g.modindex = 1;m.ModName' 2>"$err_file")
expect_status "scripts against an opened design" 0 $?
expect_equal "see the design's fields, records and modifications" "$out" $'Old Hauler\nHauler\nRoof Rack'

"$cli" eval --folder "$empty" --design "$empty/missing.vlk" 'VName' >/dev/null 2>&1
expect_status "a design that cannot be opened" 1 $?

"$cli" eval --folder "$empty" >/dev/null 2>&1
expect_status "eval without a script" 2 $?

out=$("$cli" eval --folder "$empty" --decimal , '1 / 4' 'Economy' '2,5 * 2' 'Economy = 0,5;Economy' 2>/dev/null)
expect_status "a comma as the decimal separator" 0 $?
expect_equal "numbers written and read with the comma" "$out" $'0,25\n8\n5\n0,5'
"$cli" eval --folder "$empty" --decimal ab '1' >/dev/null 2>&1
expect_status "a separator of more than one character" 2 $?

rm -rf "$empty" "$err_file"
finish
