#!/usr/bin/env bash
# velk-cli list and show on a small catalogue, and the shipped one.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

out=$("$cli" list --folder "$fixtures/cli-basic" 2>/tmp/velk-cli-err.$$)
expect_status "list prints what it read and exits 1 after the loader's message" 1 $?
expect_line "books in use in loading order" "$out" $'book-in-use\tAll'
expect_line "a book named by the master file" "$out" $'book-in-use\tExtra'
expect_line "unused books" "$out" $'book-unused\tSpare'
expect_line "a chassis with a tab in its name" "$out" \
  $'chassis\tVelk\t1\tTab\\tName\t3\t4\t2\t1\t10\t20\t1\t-1\t1\tdriver\tdoor\t1\tN\t\t40'
expect_line "its engine, floats in the 7-digit form" "$out" \
  $'engine\tVelk\tTab\\tName\tDiesel\t100\t120\t8\t10\t50\t100\t2\t8.5\t10.25\t40\t10'
expect_line "a modification" "$out" \
  $'mod\tVelk\t4\tPlating\t1\t1.5\t2\tPlates\tLevel < 3\tArmour = Armour + Level'
err=$(cat /tmp/velk-cli-err.$$)
expect_line "the loader's message on standard error" "$err" \
  "Error reading Extra.dat, line 1: the engine 'Jet' names the chassis 'Nowhere', which is not defined before it"

# The catalogue as written: fields past a record's last are passed over with their line,
# book files are found whatever the case of the name, and two dots make no separator.
books=$(mktemp -d)
crlf 'M,0,"Armour",1,1,0,"Lvl","","Armour = Armour + Level",1' \
  'C,0,"Sedan",4,8,2,0,6,30,0,0,0,"2b","2",0,"N","",50,2' \
  'E,"Sedan","Gasoline",100,160,8,14,60,300,2,8,14,60,25' 'B,"EXTRA"' 'B,"Vol..2"' >"$books/Velk.dat"
crlf 'C,0,"Buggy",1,1,1,1,1,1,1,1,1,"","",0,"","",1' >"$books/Extra.dat"
crlf 'C,0,"Barge",1,1,1,1,1,1,1,1,1,"","",0,"","",1' >"$books/Vol..2.dat"
out=$("$cli" list --folder "$books" 2>&1)
expect_status "a catalogue with extra fields, case-different and dotted names loads" 0 $?
expect_equal "exactly the records as written" "$out" \
"book-in-use	All
book-in-use	EXTRA
book-in-use	Vol..2
chassis	Velk	0	Sedan	4	8	2	0	6	30	0	0	0	2b	2	0	N		50
engine	Velk	Sedan	Gasoline	100	160	8	14	60	300	2	8	14	60	25
chassis	EXTRA	0	Buggy	1	1	1	1	1	1	1	1	1			0			1
chassis	Vol..2	0	Barge	1	1	1	1	1	1	1	1	1			0			1
mod	Velk	0	Armour	1	1	0	Lvl		Armour = Armour + Level"
rm -r "$books"

"$cli" list --folder >/dev/null 2>&1
expect_status "an option without its value" 2 $?
"$cli" list stray >/dev/null 2>&1
expect_status "a stray argument" 2 $?
"$cli" frobnicate >/dev/null 2>&1
expect_status "an unknown command" 2 $?

out=$("$cli" list 2>/tmp/velk-cli-err.$$)
expect_status "list of the shipped catalogue beside the tool" 0 $?
expect_line "the shipped catalogue has its books" "$out" $'book-in-use\tCore'
expect_empty "the shipped catalogue loads without a message" "$(cat /tmp/velk-cli-err.$$)"
"$cli" show >/dev/null 2>/tmp/velk-cli-err.$$
expect_status "start-up on the shipped catalogue" 0 $?
expect_empty "starts without a message" "$(cat /tmp/velk-cli-err.$$)"

empty=$(mktemp -d)
out=$("$cli" show --folder "$empty" 2>/tmp/velk-cli-err.$$)
expect_status "show exits 0" 0 $?
expect_line "the design name" "$out" $'VName\tVehicle Name\t'
expect_line "the default chassis chosen" "$out" $'ChassisList\tSedan\t'
expect_line "a drone" "$out" $'Drone\t1\tdisabled'
expect_line "a hidden field" "$out" $'TOL\tN\thidden'
expect_line "a disabled factor" "$out" $'M_NCV\t0.25\tdisabled'
expect_line "the cost" "$out" $'Cost\t75\t'
expect_equal "the default messages, one a line" "$(cat /tmp/velk-cli-err.$$)" \
  $'No chasses found.\nNo engines found\nNo modifications found.'
rm -rf "$empty" /tmp/velk-cli-err.$$
finish
