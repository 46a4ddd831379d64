"""Reads a PO file with polib and prints each entry that is not obsolete on a
line of its own: its context, first reference, extracted comments, msgid,
msgstr and fuzzy flag, with backslashes doubled and control characters
written \\xNN, as the exchange tests print the entries they expect. With a
second file name, saves what it read there as polib writes PO files (wrapped
at polib's usual 78 columns), as a translation tool built on polib would."""
import sys

import polib


def escaped(text):
    return ''.join('\\\\' if c == '\\' else ('\\x%02x' % ord(c) if ord(c) < 0x20 else c) for c in text)


def main():
    catalog = polib.pofile(sys.argv[1], wrapwidth=0)
    for entry in catalog:
        if entry.obsolete:
            continue
        location = ':'.join(entry.occurrences[0]) if entry.occurrences else ''
        line = 'context=%s location=%s comment=%s source=%s target=%s%s' % (
            escaped(entry.msgctxt or ''), escaped(location), escaped(entry.comment), escaped(entry.msgid),
            escaped(entry.msgstr), ' fuzzy' if 'fuzzy' in entry.flags else '')
        sys.stdout.buffer.write(line.encode('utf-8') + b'\n')
    if len(sys.argv) > 2:
        catalog.wrapwidth = 78
        catalog.save(sys.argv[2])


main()
