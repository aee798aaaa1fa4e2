# Shared by the installation and package tests (POSIX sh, sourced). Checks report
# with `fail` and go on, so one run shows every fault; `finish` gives the status.
# The sourcing script sets these first:
: "${commands:?the commands to check}" "${version:?the version}" "${source_dir:?the source folder}"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}
finish() {
  [ "$failures" -eq 0 ] || { echo "$failures check(s) failed" >&2; exit 1; }
}

scratch=$(mktemp -d "${TMPDIR:-/tmp}/quorvane-package-test-XXXXXX")
trap 'rm -rf "$scratch"' EXIT

# The files an installation holds under its prefix: the commands, a manual page for
# each, and the README and the licence.
expected_files() {
  for command in $commands; do
    echo "bin/$command"
    echo "share/man/man1/$command.1.gz"
  done
  echo share/doc/quorvane/LICENSE
  echo share/doc/quorvane/README.md
}

# Compares the files (not folders) under $1 with the list on standard input.
check_tree() {
  sort > "$scratch/expected"
  (cd "$1" && find . ! -type d | sed 's|^\./||' | sort) > "$scratch/actual"
  if ! diff -u "$scratch/expected" "$scratch/actual" > "$scratch/tree.diff"; then
    fail "the files under $1 are not the expected ones (- expected, + found):"
    cat "$scratch/tree.diff" >&2
  fi
}

# Runs installed commands from $1: each answers --version, and quorvane-pdf sets a
# saved job as a PDF with its worksheet and answer-key pages.
check_installed_commands() {
  for command in $commands; do
    answer=$("$1/$command" --version < /dev/null 2>&1) || fail "$1/$command --version failed: $answer"
    case "$answer" in
      *"$version"*) ;;
      *) fail "$1/$command --version printed '$answer', not the version $version" ;;
    esac
  done
  job="$source_dir/tests/golden/quadratic-kind2-level2-12.prn"
  pdf="$scratch/installed-run.pdf"
  rm -f "$pdf"
  if ! "$1/quorvane-pdf" "$job" "$pdf" < /dev/null > "$scratch/pdf.log" 2>&1; then
    fail "$1/quorvane-pdf could not set $job: $(cat "$scratch/pdf.log")"
    return
  fi
  text=$(pdftotext -layout "$pdf" - 2>&1) || { fail "the PDF of $1/quorvane-pdf does not read: $text"; return; }
  for heading in "QUADRATIC EQUATIONS" "ANSWER KEY"; do
    case "$text" in
      *"$heading"*) ;;
      *) fail "the PDF of $1/quorvane-pdf has no '$heading' page" ;;
    esac
  done
}
