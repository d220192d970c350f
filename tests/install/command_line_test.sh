#!/bin/bash
# The program's command line as a player uses it, with no display at all:
# --help and --version print and end with 0 (--help pointing to the manual
# page at its end), an unknown option or an argument prints the usage to the
# standard error and ends with 2, and so does --replay with a file that cannot
# be played, with one line that says why (the file's name quoted, a line break
# in it written as \n; a file over the 1 MiB cap named as such). None of them opens a window (without
# DISPLAY that would fail) or touches a file: the program's folder, the working
# folder and the player's folders stay empty.
# Usage: command_line_test.sh <tarvolix> <version>
set -euo pipefail

program=$1
version=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvolix-command-line-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/program" "$work/home" "$work/here" "$work/given"
cp "$program" "$work/program/tarvolix"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Runs the program with the arguments; sets $status, $out and $err.
run() {
  status=0
  (cd "$work/here" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_RUNTIME_DIR \
    HOME="$work/home" XDG_CONFIG_HOME="$work/home/config" XDG_DATA_HOME="$work/home/data" \
    XDG_CACHE_HOME="$work/home/cache" "$work/program/tarvolix" "$@" >"$work/out" 2>"$work/err") || status=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  rm "$work/out" "$work/err"
}

for help in --help -h; do
  run "$help"
  ((status == 0)) || fail "$help ended with $status"
  [[ -z "$err" ]] || fail "$help wrote to the standard error: $err"
  for option in "-h, --help" "-v, --version" "--mute" "--fullscreen" "--replay <FILE>"; do
    grep -qF -- "$option" <<<"$out" || fail "$help does not list $option"
  done
  statuses="with status 2 when FILE cannot be played, 3 when it played to another end than it recorded."
  grep -qF -- "$statuses" <<<"$(tr -s ' \n' ' ' <<<"$out")" || fail "$help does not give --replay's statuses"
  grep -q "^Usage: " <<<"$out" || fail "$help prints no usage line"
  [[ "$(tail -n 1 <<<"$out")" == *"man 6 tarvolix" ]] || fail "$help does not end by pointing to man 6 tarvolix"
done
echo "--help and -h: the usage and every option, status 0, ending with man 6 tarvolix"

for version_option in --version -v; do
  run "$version_option"
  ((status == 0)) || fail "$version_option ended with $status"
  [[ "$out" == "tarvolix $version" ]] || fail "$version_option printed \"$out\""
  [[ -z "$err" ]] || fail "$version_option wrote to the standard error: $err"
done
echo "--version and -v: \"tarvolix $version\", status 0"

for bad in --no-such-option -q stray --replay; do
  run "$bad"
  ((status == 2)) || fail "$bad ended with $status, not 2"
  [[ -z "$out" ]] || fail "$bad wrote to the standard output: $out"
  grep -q "^Usage: " <<<"$err" || fail "$bad did not print the usage to the standard error: $err"
done
echo "an unknown option or an argument: the usage on the standard error, status 2"

# Files that are no replay: cut after the format version, and a ranking file.
printf 'TVREPLAY\001\000' >"$work/given/cut.tvr"
head -c 40 /dev/zero >"$work/given/High.rcd"
# One byte over the largest replay file; and a name with a line break and quotes in it.
head -c $((1024 * 1024 + 1)) /dev/zero >"$work/given/large.tvr"
strange=$'two\nlines "quoted".tvr'
printf 'TVREPLAY\001\000' >"$work/given/$strange"
for given in "missing.tvr|missing.tvr|cannot be read: No such file or directory" \
  "cut.tvr|cut.tvr|is damaged (it ends early)" "High.rcd|High.rcd|is not a Tarvolix replay" \
  "large.tvr|large.tvr|is larger than 1 MiB, which no replay is" \
  "$strange|two\\nlines \\\"quoted\\\".tvr|is damaged (it ends early)"; do
  IFS='|' read -r -d '' name shown reason < <(printf '%s\0' "$given")
  file="$work/given/$name"
  run --replay "$file"
  ((status == 2)) || fail "--replay $file ended with $status, not 2"
  [[ -z "$out" ]] || fail "--replay $file wrote to the standard output: $out"
  expected="tarvolix: The replay \"$work/given/$shown\" cannot be played: it $reason."
  [[ "$err" == "$expected" ]] || fail "--replay $file printed \"$err\", not \"$expected\""
done
echo "--replay with a missing, a damaged, a wrong, a too large and a strangely named file:" \
  "one line on the standard error, status 2"

left=$(cd "$work" && find . -mindepth 1 -not -path ./program -not -path ./program/tarvolix -not -path ./home \
  -not -path ./here -not -path ./given -not -path './given/*')
[[ -z "$left" ]] || fail "files were made: $left"
echo "no file made anywhere"
