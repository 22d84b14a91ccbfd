#!/usr/bin/env python3
"""Give every chat record at least the time to read the message before it.

A record's delay is the wait before it shows, so it is also the time the player has to read
what came just before. This raises each delay that is shorter than the reading time of the
text record (or records, after a branch) leading to it: a base of BASE seconds plus one second
for every RATE characters of that record's English text, at most CAP seconds. Delays already
longer are kept, as are records that show no text after them (choices wait for the player
anyway) and records that take no delay at all (type 10). Writes the ChatData tables in place
with --apply; otherwise prints what it would change and exits with 1 when anything is below the
pace, so it can serve as a check.

Usage: scripts/pace-delays.py [--tables content/tables] [--base 0.6] [--rate 24] [--cap 5.0] [--apply]
"""
import argparse
import collections
import glob
import math
import os
import re
import sys

# Records whose text the player reads in the chat: dialogues, system lines, focused dialogues
# and monologues.
TEXT_TYPES = {1, 2, 5, 11, 12}
# Records that never wait: sound-only records.
NO_DELAY_TYPES = {10}


def read_texts(folder):
    texts = {}
    for path in glob.glob(os.path.join(folder, "Chat*KOR.tsv")):
        with open(path, encoding="utf-8") as f:
            header = f.readline().rstrip("\n").split("\t")
            at_eng = header.index("eng")
            for line in f:
                cells = line.rstrip("\n").split("\t")
                if cells[0].isdigit() and len(cells) > at_eng:
                    texts[int(cells[0])] = cells[at_eng]
    return texts


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--tables", default=os.path.join("content", "tables"))
    parser.add_argument("--base", type=float, default=0.6)
    parser.add_argument("--rate", type=float, default=24.0, help="characters read in a second")
    parser.add_argument("--cap", type=float, default=5.0)
    parser.add_argument("--apply", action="store_true")
    args = parser.parse_args()

    texts = read_texts(args.tables)
    files = sorted(glob.glob(os.path.join(args.tables, "ChatData*.tsv")))
    rows = {}  # num -> (path, line index, cells)
    lines = {}
    for path in files:
        with open(path, encoding="utf-8") as f:
            lines[path] = f.read().split("\n")
        header = lines[path][0].split("\t")
        at = {name: header.index(name) for name in ("type", "nextIndices", "delay")}
        for i, line in enumerate(lines[path][1:], start=1):
            cells = line.split("\t")
            if cells[0].isdigit():
                rows[int(cells[0])] = (path, i, cells, at)

    readers = collections.defaultdict(float)  # num -> the reading time of what leads to it
    for num, (_, _, cells, at) in rows.items():
        if int(cells[at["type"]] or 0) not in TEXT_TYPES:
            continue
        # Tenths of a second, rounded up, as the tables write delays.
        need = math.ceil(min(args.cap, args.base + len(texts.get(num, "")) / args.rate) * 10 - 1e-6) / 10
        for n in re.split(r"[,/;| ]+", cells[at["nextIndices"]]):
            if n.isdigit() and int(n) in rows:
                readers[int(n)] = max(readers[int(n)], need)

    changed = 0
    for num, need in sorted(readers.items()):
        path, i, cells, at = rows[num]
        kind = int(cells[at["type"]] or 0)
        delay = float(cells[at["delay"]] or 0)
        if kind in NO_DELAY_TYPES or delay >= need - 1e-9:
            continue
        changed += 1
        new = f"{need:.1f}"
        if not args.apply:
            print(f"{os.path.basename(path)}:{i + 1}: record {num} waits {delay:g} s, {new} s to read the one before")
        cells[at["delay"]] = new
        lines[path][i] = "\t".join(cells)
    if args.apply:
        for path in files:
            with open(path, "w", encoding="utf-8") as f:
                f.write("\n".join(lines[path]))
        print(f"{changed} delays raised to the reading pace")
        return 0
    print(f"{changed} records wait less than the reading time of the one before")
    return 1 if changed else 0


if __name__ == "__main__":
    sys.exit(main())
