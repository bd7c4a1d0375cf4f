#!/usr/bin/env bash
# velk-cli explain: every value's base and steps, chaining to what show prints, then why
# the chosen modifications' limits are not met.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir "$work/folder"
crlf 'C,4,"Van",3,4,2,1,10,20,1,-1,1,"driver + 2","two doors",1,"N","",40' \
  'E,"Van","Diesel",100,120,8,10,50,100,2,8.5,10,40,10' \
  'M,4,"Armour Plating",1,1,4,"Plates","Armour <= Body * 2 && LoadUsed <= Load","Armour = Armour + Level * 2;Cost = Cost + 4 * Level"' \
  'M,6,"Swivel Gun Post",2,4,1,"","Level < 5","Cost = Cost + 10;LoadUsed = LoadUsed + 0.5"' \
  'M,6,"Tab	Mount",1,1,1,"","Level < 0","LoadUsed = LoadUsed + 30"' >"$work/folder/Velk.dat"
crlf '"Velk v1.40"' '"Gunwagon"' '"Velk","Van"' '"Velk","Diesel"' '"driver + 2"' '"two doors"' '0,0,0,0,0' \
  '"Velk",4,"Armour Plating"' '"Velk",1,"Swivel Gun Post"' '"Velk",1,"Tab	Mount"' >"$work/gunwagon.vlk"

# Every step's OLD is the line before's value, and each field's last value is show's.
check_chains() {
  local label=$1 explained=$2 shown=$3
  local broken
  broken=$(awk -F'\t' '
    $1 == "limit" { next }
    $2 == "base" { value[$1] = $3; next }
    { split($3, change, ">"); if (change[1] != value[$1]) print "chain " $1 ": " $0; value[$1] = change[2] }
    END { for (field in value) print "last\t" field "\t" value[field] }' <<<"$explained" |
    while IFS=$'\t' read -r kind field value; do
      if [[ $kind != last ]]; then echo "$kind $field $value"; continue; fi
      grep -qP "^\Q$field\E\t\Q$value\E\t" <<<"$shown" || echo "$field ends at $value, show differs"
    done)
  expect_empty "$label" "$broken"
}

out=$("$cli" explain --folder "$work/folder" "$work/gunwagon.vlk" 2>"$work/err")
expect_status "explain exits 0" 0 $?
expect_no_line "no statement failed" "$(cut -c1-6 "$work/err")" "Error "
shown=$("$cli" show --folder "$work/folder" "$work/gunwagon.vlk" 2>/dev/null)
check_chains "every field chains from its base to what show prints" "$out" "$shown"
expect_equal "the fields in the window's order, Cost, Markup and CostY last" \
  "$(cut -f1 <<<"$out" | grep -v '^limit$' | uniq | tr '\n' ' ')" \
  "Body Armour Handling OffRoad CF CFMax CFUsed CFLeft Load LoadMax LoadUsed LoadLeft Speed SpeedMax Accel AccelMax Fuel Economy EconomyMax Seating Entry TOL SetupTime Sensor Autonav Sig Pilot Cost Markup CostY "
expect_line "the base comes from the chassis and engine" "$out" $'Cost\tbase\t50'
expect_line "a modification's effect, by name" "$out" $'Cost\tmod:Armour Plating\t50>66'
expect_line "priority 2 comes after priority 1" "$out" $'Cost\tmod:Swivel Gun Post\t66>76'
expect_line "the kind's markup, by the kind" "$out" $'Markup\tkind:hovercraft\t1>2.5'
expect_line "a markup factor" "$out" $'Markup\tmod:Swivel Gun Post\t2.5>10'
expect_line "a name escaped as list escapes it" "$out" $'LoadUsed\tmod:Tab\\tMount\t0>30'
expect_line "the rounding" "$out" $'LoadUsed\tmod:Swivel Gun Post\t30>30.5'
expect_line "the Left column" "$out" $'LoadLeft\tleft\t50>19.5'
expect_line "the failing part with its values" "$out" $'limit\tArmour Plating\tArmour <= Body * 2 (9 <= 4)'
expect_line "a single comparison" "$out" $'limit\tTab\\tMount\tLevel < 0 (1 < 0)'
expect_no_line "a limit that is met says nothing" "$out" $'limit\tSwivel Gun Post\t'

out=$("$cli" explain --folder "$work/folder" --decimal , "$work/gunwagon.vlk" Markup loadused 2>/dev/null)
expect_status "named fields exit 0" 0 $?
expect_equal "only the named fields, in the given order, under a comma" "$(grep -v '^limit' <<<"$out")" \
  $'Markup\tbase\t1\nMarkup\tkind:hovercraft\t1>2,5\nMarkup\tmod:Swivel Gun Post\t2,5>10\nLoadUsed\tbase\t0\nLoadUsed\tmod:Tab\\tMount\t0>30\nLoadUsed\tmod:Swivel Gun Post\t30>30,5'

out=$("$cli" explain --folder "$fixtures/design-catalogue" --answer no "$fixtures/designs/v1-40.vlk" 2>/dev/null)
shown=$("$cli" show --folder "$fixtures/design-catalogue" --answer no "$fixtures/designs/v1-40.vlk" 2>/dev/null)
check_chains "a design with a restricted factor chains too" "$out" "$shown"
expect_line "the Restricted multiplier, by its label" "$out" $'Markup\tmultiplier:Restricted\t1>3.5'

out=$("$cli" explain --folder "$work/folder" 2>/dev/null)
expect_status "without a design, start-up's values" 0 $?
expect_line "start-up's chassis" "$out" $'Body\tbase\t2'

"$cli" explain --folder "$work/folder" "$work/gunwagon.vlk" Wingspan >/dev/null 2>"$work/err"
expect_status "a field that is not a value field" 1 $?
expect_equal "says which" "$(cat "$work/err")" "velk-cli explain: Wingspan is no value field"
"$cli" explain --folder "$work/folder" "$work/missing.vlk" >/dev/null 2>&1
expect_status "a design that cannot be read" 1 $?
"$cli" explain --decimal ab >/dev/null 2>&1
expect_status "a separator of two characters" 2 $?

finish
