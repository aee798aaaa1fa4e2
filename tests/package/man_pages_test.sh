#!/bin/sh
# Every command has a manual page, and every page is clean under mandoc's lint and
# under man's own (groff) warnings.
# usage: man_pages_test.sh SOURCE_DIR COMMAND...
set -eu
source_dir=$1
shift
failures=0
for command in "$@"; do
  [ -f "$source_dir/docs/man/$command.1" ] || {
    echo "FAIL: $command has no manual page docs/man/$command.1" >&2
    failures=$((failures + 1))
  }
done
for page in "$source_dir"/docs/man/*.1; do
  [ -f "$page" ] || continue
  lint=$(mandoc -T lint -W warning "$page" 2>&1) || true
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 > /dev/null) || true
  if [ -n "$lint$warnings" ]; then
    echo "FAIL: $page is not clean:" >&2
    printf '%s\n%s\n' "$lint" "$warnings" >&2
    failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
