#!/usr/bin/env bash
# velk-cli fits: one line for every modification, its verdict and what it changes.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

out=$("$cli" fits --folder "$fixtures/fits-catalogue" 2>/tmp/velk-cli-err.$$)
expect_status "fits exits 0" 0 $?
expect_equal "every modification in the list's order, escaped like list" "$out" \
  $'Big Gun\tlimit\tCost:50>70 CostY:5000>7000\nBroken\terror\t\nCargo\\tBay\tover\tLoadUsed:0>75 LoadLeft:50>-25\nPlating\tfits\tArmour:1>3 Cost:50>58 CostY:5000>5800'
expect_empty "the previews show the user nothing" "$(cat /tmp/velk-cli-err.$$)"

out=$("$cli" fits --folder "$fixtures/design-catalogue" --answer no "$fixtures/designs/v1-40.vlk" 2>/dev/null)
expect_status "fits on a loaded design exits 0" 0 $?
expect_line "a chosen modification shows what removing it does" "$out" \
  $'Turbo\tchosen\tAccel:9>8 Cost:80>75 CostY:28000>26250'
expect_line "a modification at level 0 changes nothing" "$out" $'Armour Plating\tfits\t'

"$cli" fits --decimal ab >/dev/null 2>&1
expect_status "a separator of two characters" 2 $?
"$cli" fits one.vlk two.vlk >/dev/null 2>&1
expect_status "two design files" 2 $?

rm -f /tmp/velk-cli-err.$$
finish
