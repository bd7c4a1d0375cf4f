#!/usr/bin/env bash
# velk-cli summary: the design as plain text, after start-up or a design file opened.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder=$fixtures/export-catalogue

out=$("$cli" summary --folder "$folder" "$folder/rover.vlk" 2>"$work/err")
expect_status "a design's summary exits 0" 0 $?
expect_equal "the summary, its levels from the file" "$out" "Scout
Chassis Rover (book Kit); engine Diesel (book Kit)
Body 2; Armour 1; Handling 3; Off-road 4
CF 10 (max 20); CF used 0; CF left 10
Load 50 (max 100); Load used 0; Load left 50
Speed 100 (max 120); Accel 8 (max 10)
Fuel 60 liters; Economy 8.5 (max 10)
Seating driver + 1; Entry two doors
Setup time 1; Sensor 1; Autonav 1; Sig 2
Cost 54; Markup 1; Suggested cost 5400
Modifications:
- Tank (Litres 2)
- Winch (Pull 4)"
expect_empty "without a message" "$(cat "$work/err")"

out=$("$cli" summary --folder "$folder" --decimal , "$folder/rover.vlk")
expect_line "numbers in the chosen separator" "$out" "Fuel 60 liters; Economy 8,5 (max 10)"

out=$("$cli" summary --folder "$folder")
expect_status "start-up's design without a file" 0 $?
expect_line "its name" "$out" "Vehicle Name"
expect_line "no modifications" "$out" "No modifications"

# A file that stops partway: the summary of what it restored, and status 1, as show.
printf '"Velk v1.40"\r\n"Cut"\r\n"Kit","Rover"\r\n' >"$work/cut.vlk"
out=$("$cli" summary --folder "$folder" "$work/cut.vlk" 2>"$work/err")
summary_status=$?
"$cli" show --folder "$folder" "$work/cut.vlk" >/dev/null 2>"$work/show-err"
expect_status "a file cut short exits as show does" $? $summary_status
expect_status "which is 1" 1 $summary_status
expect_line "the name it read" "$out" "Cut"
expect_equal "the same message as show" "$(cat "$work/err")" "$(cat "$work/show-err")"

# An entry the catalogue lacks: the question is answered as --answer says.
printf '"Velk v1.40"\r\n"Odd"\r\n"Kit","Rover"\r\n"Kit","Diesel"\r\n"a"\r\n"b"\r\n0,0,0,0,0\r\n"Kit",1,"Sail"\r\n"Kit",4,"Winch"\r\n' \
  >"$work/odd.vlk"
out=$("$cli" summary --folder "$folder" --answer no "$work/odd.vlk" 2>/dev/null)
expect_line "the known modification stays" "$out" "- Winch (Pull 4)"
expect_no_line "the unknown one is left out" "$out" "- Sail"

"$cli" summary --folder "$folder" "$folder/rover.vlk" "$folder/rover.vlk" >/dev/null 2>"$work/err"
expect_status "two files are a usage error" 2 $?
expect_line "with the command's usage" "$(cat "$work/err")" \
  "usage: velk-cli summary [--folder DIR] [--answer yes|no|cancel]... [--decimal SEP] [FILE.vlk]"
"$cli" summary --folder "$folder" "$work/none.vlk" >/dev/null 2>"$work/err"
expect_status "a missing file exits 1" 1 $?
expect_line "and says so" "$(cat "$work/err")" "$work/none.vlk cannot be opened."
finish
