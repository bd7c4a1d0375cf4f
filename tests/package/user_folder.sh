#!/usr/bin/env bash
# Where the installed program keeps its catalogue: a read-only installed copy, a user
# who starts with a fresh home, and a later package that brings a new book.
set -u
work=$1
source "$(dirname "$0")/../cli/expect.bash"

scratch=$(mktemp -d)
trap 'chmod -R u+w "$scratch"; rm -rf "$scratch"' EXIT
cp -a "$work/root" "$scratch/root"
share=$scratch/root/usr/share/velk
home=$scratch/home
user=$home/.local/share/velk
mkdir -p "$home"
chmod -R a-w "$share"
# Root may write anyway: what the installed copy holds is compared as well.
fingerprint() { (cd "$share" && find . -printf '%p %s %m\n' | sort && md5sum ./*); }
installed=$(fingerprint)
as_user() { env -u XDG_DATA_HOME HOME="$home" "$@"; }

out=$(as_user "$scratch/root/usr/bin/velk-cli" books 2>&1)
expect_status "the book manager opens on the first start" 0 $?
expect_line "with the books in use" "$out" $'book-in-use\tCore'
expect_line "and the unused ones" "$out" $'book-unused\tRetrofits'
diff -r "$share" "$user" >/dev/null
expect_status "the user's folder holds the installed catalogue" 0 $?

out=$(as_user "$scratch/root/usr/bin/velk-cli" books --use Retrofits 2>&1)
expect_status "a book taken into use" 0 $?
expect_line "is in use" "$out" $'book-in-use\tRetrofits'
expect_line "as the user's master file records" "$(tr -d '\r' <"$user/Velk.dat")" 'B,"Retrofits"'
expect_equal "the installed copy is untouched" "$(fingerprint)" "$installed"

# A later package brings a new book and a changed one.
chmod -R u+w "$share"
printf '%s\r\n' 'C,1,"Test Buggy",3,3,2,0,4,10,0,-1,0,"1","open",0,"N","",10' \
  'E,"Test Buggy","Electric",40,60,4,6,50,100,1,10,12,5,5' >"$share/Trials.dat"
printf '# changed by the package\r\n' >>"$share/Core.dat"
chmod -R a-w "$share"
user_core=$(md5sum <"$user/Core.dat")
out=$(as_user "$scratch/root/usr/bin/velk-cli" books 2>&1)
expect_status "the book manager opens after the upgrade" 0 $?
expect_line "offering the new book as unused" "$out" $'book-unused\tTrials'
expect_line "keeping the user's choice" "$out" $'book-in-use\tRetrofits'
expect_equal "and the user's copy of a changed book" "$(md5sum <"$user/Core.dat")" "$user_core"

# The desktop program takes the same folder: a user's data home of their own.
xdg=$scratch/data-home
QT_QPA_PLATFORM=offscreen XDG_DATA_HOME="$xdg" HOME="$home" "$scratch/root/usr/bin/velk" >/dev/null 2>&1 &
program=$!
for _ in $(seq 100); do
  [[ -f $xdg/velk/Velk.dat ]] && break
  sleep 0.2
done
kill "$program" 2>/dev/null
wait "$program" 2>/dev/null
diff -r "$share" "$xdg/velk" >/dev/null
expect_status "the desktop program fills the folder under XDG_DATA_HOME" 0 $?

# --folder names the catalogue and leaves the user's folder alone.
fresh=$scratch/fresh-home
mkdir -p "$fresh"
env -u XDG_DATA_HOME HOME="$fresh" "$scratch/root/usr/bin/velk-cli" list --folder "$share" >/dev/null 2>&1
expect_status "list --folder on the installed copy" 0 $?
expect_empty "creates no user folder" "$(ls -A "$fresh")"
finish
