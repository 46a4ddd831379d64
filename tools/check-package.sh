#!/usr/bin/env bash
# Checks a built Debian package as a user meets it: unpacked into a scratch
# root with dpkg -x, the installed orvane-cli tells its version and checks a
# fresh demo game, every library the programs need is found, both manual
# pages render without a warning, the desktop entry is valid and the bash
# completion parses.
#
#   tools/check-package.sh PACKAGE.deb DEMO_GAME_GENERATOR
set -euo pipefail

if [ $# -ne 2 ]; then
  echo "usage: tools/check-package.sh PACKAGE.deb DEMO_GAME_GENERATOR" >&2
  exit 2
fi
deb="$1"
generator="$2"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
fail() { echo "check-package: $*" >&2; exit 1; }

root="$scratch/root"
dpkg -x "$deb" "$root"
usr="$root/usr"
cli="$usr/bin/orvane-cli"
echo "== $(basename "$deb"): $(dpkg-deb -f "$deb" Depends)"

version="$("$cli" --version | head -1)"
[ "$version" = "orvane-cli $(dpkg-deb -f "$deb" Version)" ] || fail "the installed orvane-cli says '$version'"
echo "$version"

"$generator" "$scratch/game"
report="$("$cli" -C "$scratch/game" check)" || fail "check on the demo game: $report"
[ "$report" = "221 files checked. No errors!" ] || fail "check on the demo game says '$report'"
echo "check on the demo game: $report"

for program in "$usr"/bin/*; do
  missing="$(ldd "$program" | grep 'not found' || true)"
  [ -z "$missing" ] || fail "$(basename "$program") needs libraries that are not there: $missing"
done

pages=("$usr"/share/man/man1/orvane.1.gz "$usr"/share/man/man1/orvane-cli.1.gz)
for page in "${pages[@]}"; do
  [ -f "$page" ] || fail "no manual page $page"
  warnings="$(LC_ALL=C MANWIDTH=80 man -l "$page" 2>&1 >/dev/null)"
  warnings+="$(zcat "$page" | groff -ww -z -man -Tutf8 2>&1)"
  [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
  echo "$(basename "$page") renders without warnings"
done

desktop-file-validate "$usr/share/applications/orvane.desktop" || fail "the desktop entry is not valid"
icon="$(sed -n 's/^Icon=//p' "$usr/share/applications/orvane.desktop")"
[ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "the desktop entry's icon '$icon' is not installed"
bash -n "$usr/share/bash-completion/completions/orvane-cli" || fail "the bash completion does not parse"
echo "the desktop entry, its icon and the bash completion are in place"
