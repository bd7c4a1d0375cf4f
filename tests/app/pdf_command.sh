#!/usr/bin/env bash
# The desktop program's batch command: velk --pdf DESIGN.vlk... -o SHEET.pdf [--folder DIR],
# run without a window, and velk --help.
set -u
velk=$1
fixtures=$2
source "$fixtures/../cli/expect.bash"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$fixtures/export-catalogue" "$work/export"
folder=$work/export

out=$("$velk" --help 2>&1)
expect_status "--help exits 0" 0 $?
expect_line "--help lists the batch command" "$out" "  velk --pdf DESIGN.vlk... -o SHEET.pdf [--folder DIR]"

"$velk" --pdf "$folder/rover.vlk" -o "$work/rover.pdf" --folder "$folder" 2>"$work/err"
expect_status "a design's PDF is written" 0 $?
expect_equal "it is a PDF" "$(head -c 5 "$work/rover.pdf")" "%PDF-"
expect_equal "no unfinished file is left" "$(ls "$work" | grep -c part)" "0"

# Several designs: one PDF, each sheet on pages of its own (the rover's takes one), in the
# order given; the pages' contents are read back in the sheet's QtTest.
sed 's/"Scout"/"Second Scout"/' "$folder/rover.vlk" >"$work/second.vlk"
"$velk" --pdf "$folder/rover.vlk" "$work/second.vlk" "$folder/rover.vlk" -o "$work/three.pdf" --folder "$folder" \
  2>"$work/err"
expect_status "three designs' PDF is written" 0 $?
expect_equal "with a page for each" "$(qpdf --show-npages "$work/three.pdf")" "3"
qpdf --check "$work/three.pdf" >"$work/check" 2>&1
expect_status "which the PDF library finds sound" 0 $?

# A link inside a sheet goes to that sheet's own target: the targets of a batch, named
# alike in every sheet, are named per sheet.
cp "$folder/Template.htm" "$work/Template.kept"
printf '<p><a href="&num;top">top</a></p>\r\n<h2 id="top">#VName#</h2>\r\n' >"$folder/Template.htm"
"$velk" --pdf "$folder/rover.vlk" "$work/second.vlk" -o "$work/links.pdf" --folder "$folder" 2>"$work/err"
expect_status "a batch with links is written" 0 $?
qpdf --qdf --object-streams=disable "$work/links.pdf" "$work/links.qdf"
expect_equal "each sheet's link names its own target" "$(grep -a -c -x -E '  /Dest /[12]\.top' "$work/links.qdf")" "2"
expect_equal "and each target is there" "$(grep -a -c -x -E '  /[12]\.top \[' "$work/links.qdf")" "2"
cp "$work/Template.kept" "$folder/Template.htm"

# A design that fails stops the run before anything is written, named in the message.
printf '"Velk v1.40"\r\n"Odd"\r\n"Kit","Rover"\r\n"Kit","Diesel"\r\n"a"\r\n"b"\r\n0,0,0,0,0\r\n"Kit",1,"Sail"\r\n' \
  >"$work/odd.vlk"
for failing in "$work/none.vlk" "$work/odd.vlk"; do
  "$velk" --pdf "$folder/rover.vlk" "$failing" "$work/second.vlk" -o "$work/failed.pdf" --folder "$folder" 2>"$work/err"
  expect_status "a failing design stops the run: $failing" 1 $?
  expect_equal "no PDF is written: $failing" "$(ls "$work" | grep -c failed)" "0"
  expect_equal "the message names it: $failing" "$(grep -c "^No PDF was written: $failing " "$work/err")" "1"
done
expect_line "a design read only in part is refused, as save and export refuse it" "$(cat "$work/err")" \
  "No PDF was written: $work/odd.vlk was read only in part (the modification 'Sail' was skipped)."
"$velk" --pdf "$work/odd.vlk" -o "$work/failed.pdf" --folder "$folder" 2>"$work/err"
expect_status "also when it is the only design" 1 $?
expect_equal "and nothing is written" "$(ls "$work" | grep -c failed)" "0"
cp "$work/second.vlk" "$work/kept.vlk"
"$velk" --pdf "$folder/rover.vlk" "$work/kept.vlk" -o "$work/kept.vlk" --folder "$folder" 2>"$work/err"
expect_status "a PDF over the second design is refused" 1 $?
expect_equal "which stays as it was" "$(cat "$work/kept.vlk")" "$(cat "$work/second.vlk")"

for args in "--pdf $folder/rover.vlk" "--pdf $folder/rover.vlk -o" "--pdf $folder/rover.vlk -o $work/x.pdf --colour red"; do
  # shellcheck disable=SC2086
  "$velk" $args 2>"$work/err"
  expect_status "a usage error exits 1: $args" 1 $?
  expect_line "and shows the usage: $args" "$(cat "$work/err")" "Usage:"
done

printf 'the earlier sheet' >"$work/kept.pdf"
"$velk" --pdf "$folder/none.vlk" -o "$work/kept.pdf" --folder "$folder" 2>"$work/err"
expect_status "a design that cannot be read exits 1" 1 $?
expect_line "and says so" "$(cat "$work/err")" "$folder/none.vlk cannot be opened."
expect_equal "once" "$(grep -c 'cannot be opened' "$work/err")" "1"

# A PDF named over the design itself, or over a link to it, would replace the design.
cp "$folder/rover.vlk" "$work/design.vlk"
ln -s design.vlk "$work/link.vlk"
design=$(od -c "$work/design.vlk")
for pdf in "$work/design.vlk" "$work/link.vlk"; do
  "$velk" --pdf "$work/design.vlk" -o "$pdf" --folder "$folder" 2>"$work/err"
  expect_status "a PDF over the design is refused: $pdf" 1 $?
  expect_line "with a message: $pdf" "$(cat "$work/err")" \
    "Error during export: $pdf is the design file $work/design.vlk itself; nothing was written."
done
expect_equal "the design stays as it was" "$(od -c "$work/design.vlk")" "$design"

printf '<h1>#VName#</h1>\r\n<p>#1 / 0#</p>\r\n' >"$folder/Template.htm"
"$velk" --pdf "$folder/rover.vlk" -o "$work/kept.pdf" --folder "$folder" 2>"$work/err"
expect_status "a failing template field exits 1" 1 $?
expect_line "with the export's message" "$(cat "$work/err")" "Error in statement '1 / 0'"

rm "$folder/Template.htm"
"$velk" --pdf "$folder/rover.vlk" -o "$work/kept.pdf" --folder "$folder" 2>"$work/err"
expect_status "a missing template exits 1" 1 $?
expect_equal "with the export's message" "$(grep -c '^Error during export: ' "$work/err")" "1"
expect_equal "the earlier file stays" "$(cat "$work/kept.pdf")" "the earlier sheet"

# Root without QTWEBENGINE_DISABLE_SANDBOX: the engine's sandbox would refuse to start and
# end the program; the program runs the engine without it and says so once.
if [ "$(id -u)" = 0 ]; then
  cp "$fixtures/export-catalogue/Template.htm" "$folder/Template.htm"
  env -u QTWEBENGINE_DISABLE_SANDBOX "$velk" --pdf "$folder/rover.vlk" -o "$work/root.pdf" --folder "$folder" 2>"$work/err"
  expect_status "root without the sandbox setting writes the PDF" 0 $?
  expect_equal "it is a PDF" "$(head -c 5 "$work/root.pdf")" "%PDF-"
  expect_equal "and the log says why once" "$(grep -c 'runs without its sandbox' "$work/err")" "1"
fi

# A renderer that ends early, killed as the out-of-memory killer does, ends the run with
# status 1 after the message, never with a crash. Every renderer of the run is killed as
# soon as it shows, so that the page (long enough to take seconds) is never finished.
cp "$fixtures/export-catalogue/Template.htm" "$folder/Template.htm"
for row in $(seq 4000); do printf '<p>row %d #@VName# text text text text</p>\r\n' "$row"; done >>"$folder/Template.htm"
"$velk" --pdf "$folder/rover.vlk" -o "$work/killed.pdf" --folder "$folder" 2>"$work/err" &
pid=$!
# On a busy machine, and under the sanitizers, the first renderer may take a minute to
# show: the watch lasts as long as the program does, up to the test's own time limit.
for _ in $(seq 6000); do
  kill -0 "$pid" 2>/dev/null || break
  # The renderers are forked by the web engine's zygote, a child of the program.
  for zygote in $(pgrep -P "$pid" -f QtWebEngineProcess); do
    for renderer in $(pgrep -P "$zygote"); do kill -KILL "$renderer" 2>/dev/null; done
  done
  sleep 0.1
done
wait "$pid"
expect_status "a renderer killed on the way exits 1" 1 $?
expect_line "after the export's message" "$(cat "$work/err")" "Error during export: the page could not be laid out"
expect_equal "and writes no PDF" "$(ls "$work" | grep -c killed)" "0"

finish
