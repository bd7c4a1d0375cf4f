#!/usr/bin/env bash
# The package and its desktop files as Debian's and freedesktop's checkers read them.
set -u
work=$1
source "$(dirname "$0")/../cli/expect.bash"

root=$work/root/usr
for tool in desktop-file-validate appstreamcli lintian; do
  command -v "$tool" >/dev/null || fail "$tool is installed" "missing: install it (see tools/build-packages.txt)"
done

out=$(desktop-file-validate "$root/share/applications/velk.desktop" 2>&1)
expect_status "desktop-file-validate accepts the desktop entry" 0 $?
expect_empty "without a remark" "$out"
out=$(appstreamcli validate --no-net --pedantic "$root"/share/metainfo/*.metainfo.xml 2>&1)
expect_status "appstreamcli accepts the metainfo: $out" 0 $?

out=$(lintian --fail-on error,warning "$work/velk.deb" 2>&1)
expect_status "lintian finds no error or warning: $out" 0 $?
expect_empty "nor any tag" "$(grep -E '^[EW]: ' <<<"$out")"

outside=$(dpkg-deb -c "$work/velk.deb" | awk '{print $6}' | grep -vxE '\./|\./usr/.*')
expect_empty "every file lies under the prefix /usr" "$outside"

# The pieces that make a file manager open .vlk files with the Velk name each other.
entry=$(cat "$root/share/applications/velk.desktop")
type=$(sed -n 's/.*<mime-type type="\([^"]*\)".*/\1/p' "$root/share/mime/packages/velk.xml")
expect_line "the file type is the Velk design" "$(grep -o '<glob pattern="[^"]*"' "$root/share/mime/packages/velk.xml")" \
  '<glob pattern="*.vlk"'
expect_line "the desktop entry opens that type" "$entry" "MimeType=$type;"
expect_line "with the file given on the command line" "$entry" "Exec=velk %f"
expect_line "the entry's icon is installed" "$(cd "$root/share/icons/hicolor" && ls */apps/)" "velk.svg"
expect_equal "at every menu size" "$(cd "$root/share/icons/hicolor" && ls -d */apps/velk.png | wc -l)" 7
finish
