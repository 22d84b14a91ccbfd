#!/usr/bin/env python3
"""Writes one language's translations into the table sources.

    scripts/apply-translation.py LANG FILE [--tables content/tables]

FILE holds one translation a line: the row's number, a tab, the text (UTF-8; ';' is a line break
in the game, as in the tables). LANG is a column name of the tables (jpn, tha, ger, ...). Every
table source with that column is searched for the numbers; each one found gets its cell
replaced. A number found in no table, or a text with a tab, is an error naming FILE's line, and
nothing is written then.
"""
import argparse
import pathlib
import sys


def read_translations(path):
    texts, errors = {}, []
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 2 or not parts[0].strip().isdigit():
            errors.append(f"{path}:{number}: expected NUMBER<TAB>TEXT")
            continue
        key = parts[0].strip()
        if key in texts:
            errors.append(f"{path}:{number}: row {key} is translated twice")
        texts[key] = parts[1].rstrip("\r")
    return texts, errors


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("lang")
    parser.add_argument("file", type=pathlib.Path)
    parser.add_argument("--tables", type=pathlib.Path, default=pathlib.Path("content/tables"))
    args = parser.parse_args()

    texts, errors = read_translations(args.file)
    found, changed_files = set(), {}
    for table in sorted(args.tables.glob("*.tsv")):
        lines = table.read_text(encoding="utf-8").split("\n")
        header = lines[0].split("\t")
        if args.lang not in header:
            continue
        column = header.index(args.lang)
        changed = False
        for i, line in enumerate(lines[1:], start=1):
            cells = line.split("\t")
            if len(cells) <= column or cells[0] not in texts:
                continue
            found.add(cells[0])
            if cells[column] != texts[cells[0]]:
                cells[column] = texts[cells[0]]
                lines[i] = "\t".join(cells)
                changed = True
        if changed:
            changed_files[table] = "\n".join(lines)
    for key in sorted(set(texts) - found):
        errors.append(f"{args.file}: row {key} is in no table with a '{args.lang}' column")
    if errors:
        print("\n".join(errors), file=sys.stderr)
        return 1
    for table, text in changed_files.items():
        table.write_text(text, encoding="utf-8")
    print(f"{args.lang}: {len(texts)} texts, {len(changed_files)} files changed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
