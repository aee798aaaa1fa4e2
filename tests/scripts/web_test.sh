#!/bin/sh
# scripts/web, run again with nothing changed, says nothing and makes no file of the
# folder again.
# usage: web_test.sh SOURCE_DIR FOLDER
set -eu
source_dir=$1 folder=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-web-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# Each file of the folder with its time of change, to the nanosecond.
stamps() { find "$folder" -type f -printf '%P %T@\n' | sort; }

"$source_dir/scripts/web" --no-serve > /dev/null 2>&1
stamps > "$scratch/before"
status=0
"$source_dir/scripts/web" --no-serve > "$scratch/said" 2>&1 || status=$?
stamps > "$scratch/after"
failures=0
if [ "$status" -ne 0 ] || [ -s "$scratch/said" ]; then
  echo "FAIL: scripts/web with nothing changed: status $status, and it said:" >&2
  cat "$scratch/said" >&2
  failures=1
fi
if ! diff -u "$scratch/before" "$scratch/after" >&2; then
  echo "FAIL: scripts/web with nothing changed made these files of $folder again" >&2
  failures=1
fi
exit "$failures"
