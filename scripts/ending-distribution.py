#!/usr/bin/env python3
"""How often random play-throughs of the bundled story reach each ending.

Runs `velm --headless --autoplay --random SEED` for a range of seeds, each with a new player in
a scratch data folder, and prints a table: for every route ending, the share of play-throughs
that end there, and for the dreams, interludes and deaths, the share of play-throughs that see
them on the way. A play-through ends at its first route ending (autoplay stops there). The exit
status is 1 when a run stalls, or when a route ending is reached by fewer than one play-through
in ten or more than one in two.

Usage: scripts/ending-distribution.py [--velm build/app/velm] [--seeds 300] [--first 1]
                                      [--jobs 4] [--markdown]
"""
import argparse
import collections
import concurrent.futures
import os
import re
import sys

from story_autoplay import autoplay

ROUTE = re.compile(r"^= ENDING route (\d+): ")
DREAM = re.compile(r"^= ENDING dream (\d+): ")
INTERLUDE = re.compile(r"^= DREAM INTERLUDE (\d+)")
DEATH = re.compile(r"^= DEATH (\d+): ")


def play(velm, seed, extra):
    """One play-through; returns (seed, status, route ending or None, the other endings seen)."""
    run = autoplay(velm, seed, extra)
    route, seen = None, set()
    for line in run.stdout.splitlines():
        if m := ROUTE.match(line):
            route = int(m.group(1))
        elif m := DREAM.match(line):
            seen.add(("dream", int(m.group(1))))
        elif m := INTERLUDE.match(line):
            seen.add(("interlude", int(m.group(1))))
        elif m := DEATH.match(line):
            seen.add(("death", int(m.group(1))))
    return seed, run.returncode, route, seen


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velm", default=os.path.join("build", "app", "velm"))
    parser.add_argument("--seeds", type=int, default=300)
    parser.add_argument("--first", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--markdown", action="store_true", help="print the table as Markdown")
    parser.add_argument("extra", nargs="*", help="further velm options (after --)")
    args = parser.parse_args()

    routes, others, failures = collections.Counter(), collections.Counter(), []
    seeds = range(args.first, args.first + args.seeds)
    with concurrent.futures.ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for seed, status, route, seen in pool.map(lambda s: play(args.velm, s, args.extra), seeds):
            if status != 0 or route is None:
                failures.append((seed, status))
                continue
            routes[route] += 1
            for kind_id in seen:
                others[kind_id] += 1

    played = sum(routes.values())
    if played == 0:
        print("no play-through reached a route ending", file=sys.stderr)
        return 1
    rows = [("route ending", e, routes[e]) for e in sorted(routes)]
    rows += [(kind, e, n) for (kind, e), n in sorted(others.items(), key=lambda x: x[0][1])]
    out_of_range = [e for e in routes if not (played / 10 <= routes[e] <= played / 2)]
    if args.markdown:
        print("| Ending | Kind | Play-throughs | Share |\n|---|---|---|---|")
        for kind, e, n in rows:
            print(f"| {e} | {kind} | {n} of {played} | {100.0 * n / played:.1f}% |")
    else:
        print(f"{played} play-throughs (seeds {args.first} to {args.first + args.seeds - 1})")
        for kind, e, n in rows:
            print(f"  {e}  {kind:<13} {n:>5}  {100.0 * n / played:5.1f}%")
    for seed, status in failures:
        print(f"seed {seed}: exit status {status} without a route ending", file=sys.stderr)
    for e in out_of_range:
        print(f"route ending {e} is outside one in ten to one in two", file=sys.stderr)
    return 1 if failures or out_of_range else 0


if __name__ == "__main__":
    sys.exit(main())
