#!/bin/sh
# cmake --install into a staging DESTDIR and into a prefix of its own: each holds
# exactly the commands, their manual pages, the README and the licence, and the
# installed commands run from there.
# usage: install_test.sh BUILD_DIR SOURCE_DIR VERSION COMMAND...
set -eu
build_dir=$1 source_dir=$2 version=$3
shift 3
commands="$*"
. "$source_dir/tests/package/common.sh"

DESTDIR="$scratch/staging" cmake --install "$build_dir" --prefix /usr/local > "$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; exit 1; }
expected_files | sed 's|^|usr/local/|' | check_tree "$scratch/staging"
check_installed_commands "$scratch/staging/usr/local/bin"

cmake --install "$build_dir" --prefix "$scratch/prefix" > "$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; exit 1; }
expected_files | check_tree "$scratch/prefix"
check_installed_commands "$scratch/prefix/bin"

for command in $commands; do
  page="$scratch/prefix/share/man/man1/$command.1.gz"
  [ -f "$page" ] || continue
  MANWIDTH=80 man -l "$page" 2>/dev/null | grep -q "^NAME" ||
    fail "$command.1.gz does not read as a manual page"
done
finish
