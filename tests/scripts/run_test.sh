#!/bin/sh
# scripts/run, in a copy of the source tree with nothing built, builds the program and
# the quorvane-pdf it runs beside itself, and nothing else (no tests, no benchmarks),
# before it starts the program. The copy's install-deps does nothing: what is installed
# is not under test here.
# usage: run_test.sh SOURCE_DIR VERSION
set -eu
source_dir=$1 version=$2
scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-run-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

tree=$scratch/tree
mkdir "$tree"
tar -C "$source_dir" --exclude=./build --exclude=./web/node_modules -cf - . | tar -C "$tree" -xf -
printf '#!/bin/sh\n' > "$tree/scripts/install-deps"

status=0
"$tree/scripts/run" --version < /dev/null > "$scratch/out" 2> "$scratch/err" || status=$?
if [ "$status" -ne 0 ] || ! grep -q "^quorvane $version\$" "$scratch/out"; then
  echo "FAIL: scripts/run --version: status $status, standard output:" >&2
  cat "$scratch/out" "$scratch/err" >&2
  exit 1
fi
built=$(cd "$tree/build/release" && find . -maxdepth 1 -type f -perm -u+x | sed 's|^\./||' | sort | tr '\n' ' ')
if [ "$built" != "quorvane quorvane-pdf " ]; then
  echo "FAIL: scripts/run built $built; only quorvane and quorvane-pdf are needed" >&2
  exit 1
fi
