#!/usr/bin/python3
"""Reads a TMX file with translate-toolkit, turns it into a PO catalogue as
tmx2po would, reads that catalogue back and prints its pairs as JSON:
[[source, target], ...]. A file the toolkit cannot read fails the run."""
import json
import sys

from translate.storage import po, tmx

with open(sys.argv[1], "rb") as stream:
    memory = tmx.tmxfile.parsefile(stream)
catalogue = po.pofile()
for unit in memory.units:
    added = catalogue.addsourceunit(unit.source)
    added.target = unit.target
reread = po.pofile.parsestring(bytes(catalogue))
pairs = [[unit.source, unit.target] for unit in reread.units if not unit.isheader()]
json.dump(pairs, sys.stdout, ensure_ascii=False)
