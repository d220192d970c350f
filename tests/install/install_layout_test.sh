#!/bin/bash
# Installs the built program with cmake --install into a temporary prefix, as a
# player or a package does, and checks what lands there: every path and its
# mode, the desktop entry and the metainfo against their validators, the
# manual page formatting without warnings, and the one version in each. The
# prefix holds a space, as a folder a player names may: the menu entry still
# starts the program there.
# Usage: install_layout_test.sh <cmake> <build dir> <application id> <version>
set -euo pipefail

cmake_command=$1
build_dir=$2
app_id=$3
version=$4

work=$(mktemp -d "${TMPDIR:-/tmp}/tarvolix-install-XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Every file and its mode, relative to the prefix.
layout() { (cd "$1" && find . -type f -printf '%m %P\n' | sort -k2); }

expected_layout() {
  local size
  {
    echo "755 games/tarvolix"
    echo "644 share/applications/$app_id.desktop"
    echo "644 share/doc/tarvolix/changelog.gz"
    echo "644 share/doc/tarvolix/copyright"
    for size in 32 64 128 256; do echo "644 share/icons/hicolor/${size}x$size/apps/$app_id.png"; done
    echo "644 share/man/man6/tarvolix.6.gz"
    echo "644 share/metainfo/$app_id.metainfo.xml"
  } | sort -k2
}

desktop_key() { sed -n "s/^$2=//p" "$1"; }

# The prefix given at install time, not the one the build was configured with.
prefix="$work/My Games"
"$cmake_command" --install "$build_dir" --prefix "$prefix" >/dev/null
actual=$(layout "$prefix")
[[ "$actual" == "$(expected_layout)" ]] ||
  fail "the installed layout differs:"$'\n'"$(diff <(expected_layout) <(echo "$actual") || true)"
echo "installed layout under the prefix: $(wc -l <<<"$actual") files, as expected"

desktop="$prefix/share/applications/$app_id.desktop"
report=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
[[ "$(desktop_key "$desktop" Exec)" == "\"$prefix/games/tarvolix\"" ]] ||
  fail "Exec is $(desktop_key "$desktop" Exec), not the installed program quoted"
[[ "$(desktop_key "$desktop" Icon)" == "$app_id" ]] || fail "Icon is not $app_id"
[[ "$(desktop_key "$desktop" Categories)" == "Game;ArcadeGame;" ]] || fail "Categories are not Game;ArcadeGame;"
[[ -n "$(desktop_key "$desktop" Comment)" ]] || fail "the desktop entry has no Comment"
[[ "$("$prefix/games/tarvolix" --version)" == "tarvolix $version" ]] || fail "the installed program does not run"
echo "desktop entry valid; Exec=\"$prefix/games/tarvolix\"; Icon=$app_id"

metainfo="$prefix/share/metainfo/$app_id.metainfo.xml"
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
grep -q "<id>$app_id</id>" "$metainfo" || fail "the metainfo's id is not $app_id"
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
echo "metainfo valid (appstreamcli validate --no-net), release $version"

man_page="$prefix/share/man/man6/tarvolix.6.gz"
warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$man_page" 2>&1 >/dev/null)
[[ -z "$warnings" ]] || fail "the manual page formats with warnings: $warnings"
zcat "$man_page" | grep -q "^\.TH TARVOLIX 6 .* \"Tarvolix $version\"" || fail "the manual page is not of version $version"
page=$(MANWIDTH=80 man -l -Tutf8 "$man_page" 2>/dev/null | col -b)
for section in SYNOPSIS OPTIONS KEYS FILES "EXIT STATUS"; do
  grep -q "^$section" <<<"$page" || fail "the manual page has no $section section"
done
echo "manual page formats without warnings, version $version, all its sections there"

zcat "$prefix/share/doc/tarvolix/changelog.gz" | head -n 1 | grep -q "^tarvolix ($version) " ||
  fail "the changelog does not start with version $version"
copyright="$prefix/share/doc/tarvolix/copyright"
grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$copyright" ||
  fail "the copyright file is not machine-readable"
[[ "$(sed -n 's/^License: //p' "$copyright" | sort -u)" == Expat ]] || fail "the copyright file's licence is not Expat"
grep -q "<project_license>MIT</project_license>" "$metainfo" || fail "the metainfo's project licence is not MIT"
echo "changelog starts with $version; copyright file machine-readable, Expat; metainfo MIT"

# The menu starts the entry as GLib's launcher reads it (gio launch): a
# stand-in in the program's place records the path it was started by.
installed="$prefix/games/tarvolix"
mv "$installed" "$work/tarvolix"
# shellcheck disable=SC2016  # the stand-in expands its own $0
printf '#!/bin/sh\necho "$0" >"%s"\n' "$work/launched" >"$installed"
chmod 0755 "$installed"
gio launch "$desktop" || fail "gio launch refused the desktop entry"
deadline=$((SECONDS + 30))
until [[ -s "$work/launched" ]] || ((SECONDS >= deadline)); do sleep 0.05; done
[[ "$(cat "$work/launched" 2>/dev/null)" == "$installed" ]] || fail "gio launch did not start $installed"
mv "$work/tarvolix" "$installed"
echo "gio launch starts $installed"

# A prefix with a % and a $: the % doubled (a lone one starts a field code),
# the $ escaped inside quotes, and the validator stays silent.
odd_prefix="$work/50% off \$now"
"$cmake_command" --install "$build_dir" --prefix "$odd_prefix" >/dev/null
odd_desktop="$odd_prefix/share/applications/$app_id.desktop"
report=$(desktop-file-validate "$odd_desktop" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
expected_exec="\"$work/50%% off \\\\\$now/games/tarvolix\""
[[ "$(desktop_key "$odd_desktop" Exec)" == "$expected_exec" ]] ||
  fail "Exec is $(desktop_key "$odd_desktop" Exec), not $expected_exec"
[[ "$(desktop_key "$odd_desktop" TryExec)" == "$odd_prefix/games/tarvolix" ]] ||
  fail "TryExec is $(desktop_key "$odd_desktop" TryExec), not the installed program"
echo "prefix with % and \$: Exec=$expected_exec, valid"

# A package is staged with DESTDIR: the entry names the program where it ends up.
DESTDIR="$work/staged" "$cmake_command" --install "$build_dir" --prefix /usr >/dev/null
[[ "$(desktop_key "$work/staged/usr/share/applications/$app_id.desktop" Exec)" == /usr/games/tarvolix ]] ||
  fail "staged with DESTDIR, Exec does not name /usr/games/tarvolix"
echo "staged with DESTDIR for prefix /usr: Exec=/usr/games/tarvolix"
