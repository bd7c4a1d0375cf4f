#!/usr/bin/env bash
# velk-cli check finds the faults planted in a catalogue and none in the shipped one.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

out=$("$cli" check --folder "$fixtures/check-faults" 2>&1)
expect_status "problems give exit status 1" 1 $?
expect_line "a chassis dropped for its name, with both places" "$out" \
  "Velk.dat:7: chassis 'BUGGY' is dropped: it is already defined at Velk.dat:3"
expect_line "a modification dropped across books" "$out" \
  "Velk.dat:9: modification 'Good' is dropped: it is already defined at Parts.dat:1"
expect_line "an engine whose chassis is unknown" "$out" \
  "Error reading Parts.dat, line 2: the engine 'Wing' names the chassis 'Glider', which is not defined before it"
expect_line "a script that fails everywhere" "$out" \
  "Velk.dat:10: modification 'Joiner' on chassis 'Buggy': Error in statement 'Cost = Cost + 'x''"
expect_line "a script that fails on one chassis only" "$out" \
  "Velk.dat:11: modification 'Divider' on chassis 'Cart': Error in statement 'Cost = Cost + 10 / c.CF'"
expect_no_line "the same script on a chassis where it works" "$out" \
  "Velk.dat:11: modification 'Divider' on chassis 'Buggy': Error in statement 'Cost = Cost + 10 / c.CF'"
expect_line "a chassis without engines" "$out" "Velk.dat:8: chassis 'Kite' has no engine"
# Each modification is tried alone: one that zeroes a record field is undone before the next.
expect_line "a division by a field that is zero on one chassis" "$out" \
  "Velk.dat:13: modification 'Splitter' on chassis 'Cart': Error in statement 'Cost = Cost + 20 / c.CF'"
expect_no_line "the field zeroed by an earlier modification's try" "$out" \
  "Velk.dat:13: modification 'Splitter' on chassis 'Buggy': Error in statement 'Cost = Cost + 20 / c.CF'"
expect_equal "nothing else" "$(wc -l <<<"$out" | tr -d ' ')" 8

out=$("$cli" check 2>&1)
expect_status "the shipped catalogue has no problem" 0 $?
expect_empty "and prints none" "$out"
finish
