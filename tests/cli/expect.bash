# Assertions for the companion tool's shell tests; sourced, not run by itself.
passed=0
failed=0
pass() { passed=$((passed + 1)); }
fail() { failed=$((failed + 1)); printf 'FAIL: %s\n' "$1"; [[ $# -gt 1 ]] && printf '%s\n' "$2"; }
expect_status() { [[ $3 -eq $2 ]] && pass || fail "$1" "exit status $3, expected $2"; }
expect_line() { grep -qxF -- "$3" <<<"$2" && pass || fail "$1" "no line: $3"; }
expect_no_line() { grep -qxF -- "$3" <<<"$2" && fail "$1" "unexpected line: $3" || pass; }
expect_equal() { [[ "$2" == "$3" ]] && pass || fail "$1" "got: $2"$'\n'"expected: $3"; }
expect_empty() { [[ -z "$2" ]] && pass || fail "$1" "not empty: $2"; }
# Prints each argument as one line of a catalogue or design file, with its CR LF end.
crlf() { printf '%s\r\n' "$@"; }
finish() {
  echo "$passed passed, $failed failed"
  [[ $failed -eq 0 ]]
}
