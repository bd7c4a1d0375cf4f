#!/usr/bin/env bash
# velk-cli fits --sort and velk-cli compare: the what-fits list ordered by what each
# modification does to one value, and designs side by side.
set -u
cli=$1
folder=$2/choosing-catalogue
source "$(dirname "$0")/expect.bash"
# The designs are named as the columns are headed.
cd "$folder" || exit 1

# DESCRIPTION EXPECTED-OUTPUT ARGUMENTS...: the command exits 0, prints exactly that and
# tells the user nothing.
expect_output() {
  local description=$1 expected=$2
  shift 2
  local out
  out=$("$cli" "$@" 2>/tmp/velk-cli-err.$$)
  expect_status "$description: exits 0" 0 $?
  expect_equal "$description" "$out" "$expected"
  expect_empty "$description: no message" "$(cat /tmp/velk-cli-err.$$)"
}

expect_output "rising cost: the one that lowers it most first, the failing script last" \
  $'Budget Frame\tfits\tCost −8\tBody:2>1 Cost:50>42 CostY:5000>4200
Fleet Deal\tfits\tCost −3\tCost:50>47 CostY:5000>4700
Sprint Kit\tfits\tCost +5\tSpeed:100>110 Cost:50>55 CostY:5000>5500
Plating\tfits\tCost +8\tArmour:1>3 Cost:50>58 CostY:5000>5800
Jammed\terror\t\t' \
  fits --folder "$folder" --sort cost

expect_output "falling suggested cost, named by its caption" \
  $'Plating\tfits\tSuggested cost +800\tArmour:1>3 Cost:50>58 CostY:5000>5800
Sprint Kit\tfits\tSuggested cost +500\tSpeed:100>110 Cost:50>55 CostY:5000>5500
Fleet Deal\tfits\tSuggested cost −300\tCost:50>47 CostY:5000>4700
Budget Frame\tfits\tSuggested cost −800\tBody:2>1 Cost:50>42 CostY:5000>4200
Jammed\terror\t\t' \
  fits --folder "$folder" --sort "Suggested Cost" --falling

expect_output "a design: chosen rows by what removing them does, unchanged ones in list order" \
  $'Sprint Kit\tfits\tSpeed +10\tSpeed:100>110 Cost:39>44 CostY:3900>4400
Budget Frame\tchosen\t\tBody:1>2 Cost:39>47 CostY:3900>4700
Fleet Deal\tchosen\t\tCost:39>42 CostY:3900>4200
Plating\tfits\t\tArmour:1>3 Cost:39>47 CostY:3900>4700
Jammed\terror\t\t' \
  fits --folder "$folder" --sort speed --falling cheap.vlk

expect_output "a design compared with itself: nothing marked, no modification listed" \
  "$(printf '\tvalue\tcheap.vlk\tcheap.vlk\n'
     printf '\tChassis\tCourier\tCourier\n\tEngine\tElectric\tElectric\n'
     printf '\tBody\t1\t1\n\tArmour\t1\t1\n\tHandling\t3\t3\n\tOff-road\t4\t4\n'
     printf '\tCF\t10\t10\n\tCF max\t20\t20\n\tCF used\t0\t0\n\tCF left\t10\t10\n'
     printf '\tLoad\t50\t50\n\tLoad max\t100\t100\n\tLoad used\t0\t0\n\tLoad left\t50\t50\n'
     printf '\tSpeed\t100\t100\n\tSpeed max\t140\t140\n\tAccel\t8\t8\n\tAccel max\t10\t10\n'
     printf '\tFuel\t40\t40\n\tEconomy\t8.5\t8.5\n\tEconomy max\t10\t10\n'
     printf '\tSeating\trider\trider\n\tEntry\thatch\thatch\n\tProfile\tN\tN\n\tSetup time\t1\t1\n'
     printf '\tSensor\t1\t1\n\tAutonav\t1\t1\n\tSig\t2\t2\n\tPilot\t-1\t-1\n'
     printf '\tCost\t39\t39\n\tMarkup\t1\t1\n\tSuggested cost\t3900\t3900\n'
     printf '\tmodification\tcheap.vlk\tcheap.vlk')" \
  compare --folder . -- cheap.vlk cheap.vlk

out=$("$cli" compare --folder "$folder" cheap.vlk fast.vlk 2>/dev/null)
expect_status "compare exits 0" 0 $?
expect_equal "exactly the values that differ are marked" "$(grep '^\*' <<<"$out" | head -5)" \
  $'*\tBody\t1\t2\n*\tArmour\t1\t4\n*\tSpeed\t100\t110\n*\tCost\t39\t64\n*\tSuggested cost\t3900\t6400'
expect_equal "then the modifications only some have, with their levels" "$(sed -n '/modification/,$p' <<<"$out")" \
  $'\tmodification\t'cheap.vlk$'\t'fast.vlk$'\n*\tBudget Frame\t0\t-\n*\tSprint Kit\t-\t0\n*\tPlating\t-\t3'

"$cli" compare --folder "$folder" cheap.vlk missing.vlk >/dev/null 2>&1
expect_status "a design that cannot be opened" 1 $?

# ARGUMENTS... that are wrong.
for wrong in "fits --sort Seating" "fits --sort Colour" "fits --falling" "compare one.vlk"; do
  # shellcheck disable=SC2086
  "$cli" $wrong --folder "$folder" >/dev/null 2>&1
  expect_status "usage: $wrong" 2 $?
done

rm -f /tmp/velk-cli-err.$$
finish
