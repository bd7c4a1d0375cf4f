#!/usr/bin/env bash
# The installed companion tool, run as a user who starts it for the first time: it reads
# the catalogue that the package installed, through the user's own copy of it.
set -u
work=$1
build_cli=$2
data=$3
source "$(dirname "$0")/../cli/expect.bash"

root=$work/root
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
installed_cli() { env -u XDG_DATA_HOME HOME="$home" "$root/usr/bin/velk-cli" "$@"; }

out=$(installed_cli list 2>"$home/err")
expect_status "list exits 0" 0 $?
expect_empty "list reports nothing" "$(cat "$home/err")"
expect_equal "list shows the shipped catalogue" "$out" "$("$build_cli" list --folder "$data")"
expect_line "the user's folder has been filled" "$(ls "$home/.local/share/velk")" "Velk.dat"
diff -r "$root/usr/share/velk" "$home/.local/share/velk" >/dev/null
expect_status "with the installed catalogue as it is" 0 $?

out=$(installed_cli check 2>&1)
expect_status "check exits 0" 0 $?
expect_equal "check finds no problem, and counts the books it read" "$out" \
  "$("$build_cli" check --folder "$data" | tail -1)"
finish
