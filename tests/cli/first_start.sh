#!/usr/bin/env bash
# The first start of an installed companion tool, which fills the user's folder from the
# installed catalogue: cut short by a file size limit (as a full disk cuts it), and run
# twice at once.
set -u
cli=$1
fixtures=$2
source "$(dirname "$0")/expect.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/root/bin" "$work/root/share" "$work/home"
cp "$cli" "$work/root/bin/velk-cli"
cp -r "$fixtures/../../data" "$work/root/share/velk"
share=$work/root/share/velk
user=$work/home/.local/share/velk
installed_cli() { env -u XDG_DATA_HOME HOME="$work/home" "$work/root/bin/velk-cli" "$@"; }

# A book larger than the rest, not in use, so that nothing but its copy can fail.
for i in $(seq 600); do
  printf 'C,1,"Atlas %s",3,3,2,0,4,10,0,-1,0,"1","open",0,"N","",10\r\n' "$i"
done >"$share/Atlas.dat"
# Writing more than 16 KB fails, as on a full disk; the signal would end the tool at once.
(ulimit -f 16 && trap '' XFSZ && installed_cli list >/dev/null 2>"$work/err")
expect_status "a copy that failed is a failure" 1 $?
expect_equal "it is reported" "$(grep -c "^Cannot copy $share/Atlas.dat to $user/Atlas.dat: " "$work/err")" "1"
[[ -e $user/Atlas.dat ]] && fail "no part of the book stands under its name" || pass

installed_cli list >/dev/null 2>"$work/err"
expect_status "the next start" 0 $?
expect_empty "reports nothing" "$(cat "$work/err")"
diff -r "$share" "$user" >/dev/null
expect_status "and finishes the folder" 0 $?
expect_equal "no unfinished copy is left" "$(ls -A "$user" | grep -c copying)" "0"
installed_cli check >/dev/null 2>&1
expect_status "the catalogue checks clean" 0 $?

# Two first starts at once, with a share folder large enough for them to meet.
for i in $(seq 300); do printf 'C,1,"Book %s",1,1,1,1,1,1,0,-1,0,"1","1",0,"N","",1\r\n' "$i" >"$share/Extra$i.dat"; done
for pair in $(seq 10); do
  rm -rf "$user"
  installed_cli list >/dev/null 2>"$work/err-a" &
  first=$!
  installed_cli list >/dev/null 2>"$work/err-b"
  second_status=$?
  wait "$first"
  first_status=$?
  expect_equal "pair $pair: both starts succeed" "$first_status $second_status" "0 0"
  expect_empty "pair $pair: and report nothing" "$(cat "$work/err-a" "$work/err-b")"
  diff -r "$share" "$user" >/dev/null
  expect_status "pair $pair: the folder is whole" 0 $?
done
finish
