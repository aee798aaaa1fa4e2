#!/bin/sh
# The Debian package that scripts/package makes: `build` makes it once in PACKAGE_DIR,
# and the other checks read that one package.
# usage: package_test.sh build|lintian|contents|extracted|depends PACKAGE_DIR SOURCE_DIR VERSION COMMAND...
set -eu
check=$1 package_dir=$2 source_dir=$3 version=$4
shift 4
commands="$*"
. "$source_dir/tests/package/common.sh"
mkdir -p "$package_dir"
package_dir=$(cd "$package_dir" && pwd)
package="$package_dir/quorvane_${version}_$(dpkg --print-architecture).deb"
if [ "$check" != build ] && [ ! -f "$package" ]; then
  echo "FAIL: there is no $package; Package.Build makes it" >&2
  exit 1
fi

case "$check" in
  build)
    rm -f "$package"
    "$source_dir/scripts/package" --build-dir "$package_dir" > "$scratch/out" 2> "$scratch/err" ||
      { cat "$scratch/err" >&2; fail "scripts/package failed"; }
    last=$(tail -n 1 "$scratch/out")
    [ "$last" = "$package" ] || fail "scripts/package ended with '$last', not $package"
    [ -f "$package" ] || fail "scripts/package made no $package"
    # Built without the tests, it looks for none of what only the tests need.
    looked_up=$(grep -iE '^(gtest|gmock|benchmark|tmux)[a-z_]*[:=]' "$package_dir/CMakeCache.txt" || true)
    [ -z "$looked_up" ] || fail "the release without tests looked for: $looked_up"
    ;;
  lintian)
    # lintian's own notes (and its warning about running as root) go to the log.
    if ! lintian --fail-on error --tag-display-limit 0 "$package" > "$scratch/lintian" 2>&1; then
      fail "lintian finds errors in $package:"
    fi
    cat "$scratch/lintian" >&2
    ;;
  contents)
    # The installed files under /usr, the Debian copyright file and changelog, all root's;
    # the commands executable, everything else read-only.
    dpkg-deb -c "$package" > "$scratch/listing"
    awk '{ print $6 }' "$scratch/listing" | sed 's|^\./||' | grep -v '/$' > "$scratch/listed"
    { expected_files | sed 's|^|usr/|'
      echo usr/share/doc/quorvane/copyright
      echo usr/share/doc/quorvane/changelog.gz; } | sort > "$scratch/expected-files"
    sort "$scratch/listed" | diff -u "$scratch/expected-files" - >&2 ||
      fail "dpkg-deb -c lists other files than expected (- expected, + listed)"
    awk '$2 != "root/root" { print "owned by " $2 ": " $6 }
         $1 ~ /^d/ && $1 != "drwxr-xr-x" { print "folder mode " $1 ": " $6 }
         $1 ~ /^-/ && $6 ~ /usr\/bin\// && $1 != "-rwxr-xr-x" { print "command mode " $1 ": " $6 }
         $1 ~ /^-/ && $6 !~ /usr\/bin\// && $1 != "-rw-r--r--" { print "file mode " $1 ": " $6 }' \
      "$scratch/listing" > "$scratch/modes"
    [ ! -s "$scratch/modes" ] || fail "wrong owners or modes in $package: $(cat "$scratch/modes")"
    ;;
  extracted)
    dpkg-deb -x "$package" "$scratch/root"
    check_installed_commands "$scratch/root/usr/bin"
    zcat "$scratch/root/usr/share/doc/quorvane/changelog.gz" | head -n 1 | grep -q "^quorvane ($version) " ||
      fail "the packaged changelog does not start with version $version"
    ;;
  depends)
    # Every library a command links is named in Depends through its Debian package, and
    # one it opens while it runs (libcups) in Depends or Recommends; the font too; and
    # this machine (which has them all) satisfies every dependency.
    depends=$(dpkg-deb -f "$package" Depends)
    recommends=$(dpkg-deb -f "$package" Recommends)
    echo "Depends: $depends" >&2
    echo "Recommends: $recommends" >&2
    names() { echo "$1" | sed 's/[,|]/\n/g' | sed 's/(.*)//; s/ //g' | sort -u; }
    names=$(names "$depends")
    recommended=$(names "$recommends")
    # The package that holds a library, by its path (Debian's files are under /lib or
    # /usr/lib).
    owner_of() {
      owner=$(dpkg -S "$1" 2>/dev/null || dpkg -S "$(echo "$1" | sed 's|^/usr/lib/|/lib/|')" 2>/dev/null ||
              dpkg -S "$(echo "$1" | sed 's|^/lib/|/usr/lib/|')" 2>/dev/null) || return 1
      echo "${owner%%:*}"
    }
    dpkg-deb -x "$package" "$scratch/root"
    for command in $commands; do
      binary="$scratch/root/usr/bin/$command"
      needed=$(objdump -p "$binary" | awk '$1 == "NEEDED" { print $2 }')
      for library in $needed; do
        path=$(ldd "$binary" | awk -v lib="$library" '$1 == lib && $2 == "=>" { print $3 }
                                                      $1 ~ ("/" lib "$") { print $1 }')
        owner=$(owner_of "$path") || { fail "$command links $library ($path), which no Debian package holds"; continue; }
        echo "$names" | grep -qx "$owner" || fail "$command links $library of $owner, which Depends leaves out"
      done
      opened=$(strings -a "$binary" | grep -oE 'lib[A-Za-z0-9_+-]+\.so(\.[0-9]+)+' | sort -u)
      for library in $opened; do
        echo "$needed" | grep -qxF "$library" && continue
        path=$(ldconfig -p | awk -v lib="$library" '$1 == lib { print $NF; exit }')
        owner=$(owner_of "$path") || { fail "$command opens $library, which no Debian package holds"; continue; }
        printf '%s\n%s\n' "$names" "$recommended" | grep -qx "$owner" ||
          fail "$command opens $library of $owner, which neither Depends nor Recommends names"
      done
    done
    echo "$names" | grep -qx fonts-dejavu-core || fail "Depends leaves out the font, fonts-dejavu-core"
    for clause in $(echo "$depends" | tr -d ' ' | tr ',' ' '); do
      satisfied=no
      for alternative in $(echo "$clause" | tr '|' ' '); do
        name=${alternative%%(*}
        installed=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null | sed -n 's/^install ok installed //p')
        [ -n "$installed" ] || continue
        case "$alternative" in
          *"("*) relation=${alternative#*(}; relation=${relation%)}
                 operator=$(echo "$relation" | sed 's/[^<>=].*//'); wanted=${relation#"$operator"}
                 dpkg --compare-versions "$installed" "$operator" "$wanted" && satisfied=yes ;;
          *) satisfied=yes ;;
        esac
      done
      [ "$satisfied" = yes ] || fail "this machine does not satisfy the dependency $clause"
    done
    ;;
  *) echo "usage: package_test.sh build|lintian|contents|extracted|depends PACKAGE_DIR SOURCE_DIR VERSION COMMAND..." >&2; exit 2 ;;
esac
finish
