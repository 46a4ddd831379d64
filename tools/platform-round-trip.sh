#!/bin/bash
# platform-round-trip.sh ORVANE_CLI DEMO_GAME [WORK_DIR]
#
# Plays a translation platform against a local git repository, as
# docs/translation-platform.md sets one up:
#   1. writes the demo game and exports it, split, into translations/po;
#   2. commits that as the source texts;
#   3. edits one PO file as a platform does: two entries translated (one of
#      them marked fuzzy, as a reviewer would leave it), the header's
#      PO-Revision-Date, Last-Translator and X-Generator set, the file saved
#      in the platform's own layout (wrapped at 77 columns), and commits;
#   4. imports the repository's folder into the game (--dry-run first);
#   5. exports again over the repository.
# It checks that the import changes the one translated entry (the fuzzy one
# only with --fuzzy), and that against the first export only the edited
# file differs, and in it only the header's revision date and the entry
# imported. WORK_DIR (default: a temporary folder) is left for a look.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 ORVANE_CLI DEMO_GAME [WORK_DIR]" >&2
    exit 2
fi
cli=$(realpath "$1")
demo=$(realpath "$2")
work=${3:-$(mktemp -d)}
mkdir -p "$work"
work=$(realpath "$work")
game=$work/game
repo=$work/translations

python=${PYTHON:-/usr/bin/python3}
command -v git >/dev/null || { echo "platform-round-trip: git is not on PATH" >&2; exit 77; }
"$python" -c "import polib" 2>/dev/null || { echo "platform-round-trip: no polib for $python (Debian python3-polib)" >&2; exit 77; }

fail() {
    echo "platform-round-trip: $*" >&2
    exit 1
}

git_in_repo() {
    git -C "$repo" -c user.name="Platform" -c user.email="platform@example.org" -c commit.gpgsign=false "$@"
}

rm -rf "$game" "$repo"
"$demo" "$game"
mkdir -p "$repo"

# 1, 2: the source texts.
"$cli" -C "$game" export --po --split "$repo/po" --translator "Anna <anna@example.org>" --team "Fan team"
git_in_repo init -q
git_in_repo add .
git_in_repo commit -q -m "Source texts of the game"

# 3: the platform's commit. Two untranslated entries of a01.scr get a
# translation; the first stays fuzzy.
"$python" - "$repo/po/a01.scr/ru.po" <<'EOF'
import sys

import polib

catalog = polib.pofile(sys.argv[1], wrapwidth=77)
untranslated = [entry for entry in catalog if not entry.msgstr and not entry.obsolete]
if len(untranslated) < 2:
    sys.exit("fewer than two untranslated entries in " + sys.argv[1])
untranslated[0].msgstr = "Проверить позже"
untranslated[0].flags.append("fuzzy")
untranslated[1].msgstr = "Переведено на платформе"
catalog.metadata["PO-Revision-Date"] = "2026-12-31 12:00+0000"
catalog.metadata["Last-Translator"] = "Boris <boris@example.org>"
catalog.metadata["X-Generator"] = "Platform 5.0"
catalog.save(sys.argv[1])
print(untranslated[1].msgctxt)
EOF
git_in_repo commit -q -a -m "Translated using the platform"

# 4: the import, judged first.
dry=$("$cli" -C "$game" import "$repo/po" --dry-run)
echo "$dry" | grep -q "^changed 1, .* refused 0 (dry run: nothing written)$" || fail "dry run said: $dry"
"$cli" -C "$game" import "$repo/po" | tail -1
with_fuzzy=$("$cli" -C "$game" import "$repo/po" --fuzzy --dry-run | tail -1)
[[ $with_fuzzy == "changed 1, "* ]] || fail "--fuzzy would not take the fuzzy entry: $with_fuzzy"

# 5: the export again, over the platform's commit.
"$cli" -C "$game" export --po --split "$repo/po" --translator "Anna <anna@example.org>" --team "Fan team"
changed=$(git_in_repo diff --name-only HEAD~1 -- po)
[[ $changed == "po/a01.scr/ru.po" ]] || fail "files changed against the first export: $changed"
lines=$(git_in_repo diff -U0 HEAD~1 -- po/a01.scr/ru.po | grep '^[-+][^-+]' | sed 's/^[-+]//' | sort -u)
expected=$(printf '%s\n' '"PO-Revision-Date: ' 'msgstr ""' 'msgstr "Переведено на платформе"')
got=$(echo "$lines" | sed 's/^"PO-Revision-Date: .*/"PO-Revision-Date: /' | sort -u)
[[ $got == "$(echo "$expected" | sort -u)" ]] || fail "lines changed against the first export:
$lines"
echo "platform-round-trip: only the entry translated on the platform came back ($work)"
