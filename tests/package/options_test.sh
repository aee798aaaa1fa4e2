#!/bin/sh
# Every command answers --help and --version on standard output with status 0, with
# or without a terminal, and refuses an unknown option with one line naming it on
# standard error and status 2; an answer that cannot be written is a failure.
# usage: options_test.sh BIN_DIR VERSION COMMAND...
set -eu
bin_dir=$1 version=$2
shift 2
failures=0
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-options-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# check COMMAND "ARGUMENTS" STATUS STDOUT STDERR: STDOUT and STDERR are shell patterns
# for the whole stream ("" for none); the command runs with standard input not a
# terminal.
check() {
  command=$1 arguments=$2 expected_status=$3 expected_out=$4 expected_err=$5
  status=0
  # shellcheck disable=SC2086
  "$bin_dir/$command" $arguments < /dev/null > "$scratch/out" 2> "$scratch/err" || status=$?
  out=$(cat "$scratch/out") err=$(cat "$scratch/err")
  case_name="$command $arguments"
  [ "$status" -eq "$expected_status" ] || fail "$case_name: status $status, not $expected_status"
  # shellcheck disable=SC2254
  case "$out" in $expected_out) ;; *) fail "$case_name: standard output is '$out'" ;; esac
  # shellcheck disable=SC2254
  case "$err" in $expected_err) ;; *) fail "$case_name: standard error is '$err'" ;; esac
  if [ -n "$expected_err" ] && [ "$(wc -l < "$scratch/err")" -ne 1 ]; then
    fail "$case_name: standard error has $(wc -l < "$scratch/err") lines, not one"
  fi
}

# command      arguments             status  standard output            standard error
for command in "$@"; do
  check "$command" --help                0  "*$command*--version*"     ""
  check "$command" --version             0  "*$version*"                 ""
  check "$command" --frobnicate          2  ""                          "*$command*--frobnicate*"
  check "$command" "--frobnicate --help" 2  ""                          "*$command*--frobnicate*"
done
check   quorvane   "--help worksheets"   2  ""                          "*'worksheets'*"
check   quorvane   ""                    2  ""                          "*terminal*"

# An answer lost on a full disk is a failure, not a success.
for command in "$@"; do
  status=0
  "$bin_dir/$command" --version < /dev/null > /dev/full 2> "$scratch/err" || status=$?
  [ "$status" -eq 1 ] || fail "$command --version into a full disk: status $status, not 1"
  grep -q "No space left" "$scratch/err" || fail "$command --version into a full disk says nothing of it"
done

# On a terminal (script(1) gives one): the answer, and the program does not start.
if command -v script > /dev/null 2>&1; then
  for arguments in --help --version; do
    answer=$(TERM=xterm script -qec "'$bin_dir/quorvane' $arguments" /dev/null < /dev/null) ||
      fail "quorvane $arguments on a terminal failed: $answer"
    expected=$([ "$arguments" = --help ] && echo "usage: quorvane" || echo "quorvane $version")
    case "$(echo "$answer" | head -n 1 | tr -d '\r')" in
      "$expected"*) ;;
      *) fail "quorvane $arguments on a terminal printed '$answer'" ;;
    esac
  done
fi

[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
