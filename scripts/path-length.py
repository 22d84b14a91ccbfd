#!/usr/bin/env python3
"""How long a play-through of the bundled story takes, counted in message delays.

Runs `velm --headless --autoplay` (a seed with --random, or the first affordable button) in a
scratch data folder, follows the records it shows through the chat tables, and adds up the delay
of every record on the way, including the records that show nothing (commands, blanks) between
two shown ones. Prints, per play-through, the ending it reached, the records passed and the
minutes of delay; with several seeds also the median. A player reads at least while the next
message waits, so the delays are the floor of a path's playing time.

Usage: scripts/path-length.py [--velm build/app/velm] [--tables content/tables]
                              [--seeds N] [--first 1] [--jobs 4] [--ending 105001]
                              [-- further velm options, such as --content-dir DIR]
"""
import argparse
import collections
import concurrent.futures
import glob
import os
import re
import statistics
import sys

from story_autoplay import autoplay

SHOWN = re.compile(r"^\[(\d+)\] ")
ROUTE = re.compile(r"^= ENDING route (\d+): ")


def read_chat_tables(folder):
    """num -> (delay, next ids) from every ChatData*.tsv."""
    records = {}
    for path in sorted(glob.glob(os.path.join(folder, "ChatData*.tsv"))):
        with open(path, encoding="utf-8") as f:
            header = f.readline().rstrip("\n").split("\t")
            at_next, at_delay = header.index("nextIndices"), header.index("delay")
            for line in f:
                cells = line.rstrip("\n").split("\t")
                if not cells[0].isdigit():
                    continue
                nexts = [int(n) for n in re.split(r"[,/;| ]+", cells[at_next]) if n.isdigit() and int(n) > 0]
                records[int(cells[0])] = (float(cells[at_delay] or 0), nexts)
    return records


def hidden_between(records, start, goal, limit=8):
    """The records passed from start to goal that show nothing, or None when goal is not near."""
    frontier = collections.deque([(n, [n]) for n in records.get(start, (0, []))[1]])
    seen = set()
    while frontier:
        num, path = frontier.popleft()
        if num == goal:
            return path[:-1]
        if num in seen or len(path) > limit or num not in records:
            continue
        seen.add(num)
        frontier.extend((n, path + [n]) for n in records[num][1])
    return None


def play(velm, records, seed, extra):
    run = autoplay(velm, seed, extra)
    seconds, passed, previous, ending = 0.0, 0, None, None
    for line in run.stdout.splitlines():
        if m := ROUTE.match(line):
            ending = int(m.group(1))
        m = SHOWN.match(line)
        if not m:
            continue
        num = int(m.group(1))
        between = hidden_between(records, previous, num) if previous is not None else None
        for hidden in between or []:
            seconds += records[hidden][0]
            passed += 1
        seconds += records.get(num, (0.0, []))[0]
        passed += 1
        previous = num
    return seed, run.returncode, ending, passed, seconds


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velm", default=os.path.join("build", "app", "velm"))
    parser.add_argument("--tables", default=os.path.join("content", "tables"))
    parser.add_argument("--seeds", type=int, default=0, help="random play-throughs (0: the first buttons)")
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--ending", type=int, help="count only play-throughs that reach this route ending")
    parser.add_argument("extra", nargs="*", help="further velm options (after --)")
    args = parser.parse_args()

    records = read_chat_tables(args.tables)
    seeds = list(range(args.first, args.first + args.seeds)) if args.seeds else [None]
    minutes = collections.defaultdict(list)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, status, ending, passed, seconds in pool.map(lambda s: play(args.velm, records, s, args.extra), seeds):
            if args.ending and ending != args.ending:
                continue
            label = "first buttons" if seed is None else f"seed {seed}"
            print(f"{label}: ending {ending or '-'} (exit {status}), {passed} records, {seconds / 60:.1f} min")
            minutes[ending].append(seconds / 60)
    for ending, values in sorted(minutes.items(), key=lambda x: x[0] or 0):
        if len(values) > 1:
            print(f"ending {ending or '-'}: {len(values)} play-throughs, median {statistics.median(values):.1f} min,"
                  f" {min(values):.1f} to {max(values):.1f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
