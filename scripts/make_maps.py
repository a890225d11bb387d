#!/usr/bin/env python3
"""Grid maps of the benchmark's synthetic kinds, with their scenarios.

  make_maps.py KIND PARAM OUT.map [--size N] [--seed S] [--per-bucket K] [--buckets B]

writes the Moving AI map OUT.map (`type octile`, height, width, `map`, the rows, LF) and its
scenario OUT.scen (`version 1`, then one problem a line: bucket, map, width, height, start x,
y, goal x, y, octile optimum with 8 decimals, fields between tabs). The same arguments give the
same files. Kinds:

  maze W    a perfect maze (randomized depth-first search) of corridors W cells wide between
            walls 1 cell thick, on cells of W + 1 with a blocked border; the rest of the side that
            no whole corridor fills stays blocked
  random P  every cell blocked with probability P per cent (10 to 40 in the benchmark)
  rooms S   rooms of S x S free cells between walls 1 cell thick; every wall between two
            neighbouring rooms has one door, a gap of one cell at a random place in it

Scenarios join two free cells of the largest connected free component, so that every problem
has a walk. Bucket b holds the problems whose octile optimum lies in [4b, 4b + 4): K problems
in each of the buckets 0 .. B - 1 (bucket 0 from a length of 1). The octile optimum is that of
an 8-connected A* on the grid: a straight step costs 1, a diagonal step sqrt(2) and needs both
cells beside it free (no corner cutting), as the format defines it.
"""

import argparse
import heapq
import math
import os
import random
import sys

SQRT2 = math.sqrt(2.0)
BUCKET_WIDTH = 4


class Grid:
    """Cells row by row from the top, True for blocked."""

    def __init__(self, width, height, blocked=True):
        self.width, self.height = width, height
        self.blocked = [blocked] * (width * height)

    def index(self, x, y):
        return y * self.width + x

    def free(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height and not self.blocked[
            y * self.width + x]

    def set(self, x, y, blocked):
        self.blocked[y * self.width + x] = blocked


def octile(ax, ay, bx, by):
    dx, dy = abs(ax - bx), abs(ay - by)
    return SQRT2 * min(dx, dy) + abs(dx - dy)


STEPS = [(1, 0, 1.0), (-1, 0, 1.0), (0, 1, 1.0), (0, -1, 1.0),
         (1, 1, SQRT2), (1, -1, SQRT2), (-1, 1, SQRT2), (-1, -1, SQRT2)]


def octile_optimum(grid, start, goal, limit=math.inf):
    """The length of a shortest 8-connected walk without corner cutting; None when there is none
    shorter than `limit`.

    A* with the octile distance as its estimate, which is consistent, so a cell is final when it
    is taken from the heap, and no walk through a cell taken at an estimate of `limit` or more is
    shorter than `limit`."""
    sx, sy = start
    gx, gy = goal
    if not grid.free(sx, sy) or not grid.free(gx, gy):
        return None
    width = grid.width
    best = {sy * width + sx: 0.0}
    done = set()
    heap = [(octile(sx, sy, gx, gy), 0.0, sx, sy)]
    while heap:
        estimate, cost, x, y = heapq.heappop(heap)
        if estimate >= limit:
            return None
        here = y * width + x
        if here in done:
            continue
        if (x, y) == (gx, gy):
            return cost
        done.add(here)
        for dx, dy, step in STEPS:
            nx, ny = x + dx, y + dy
            if not grid.free(nx, ny):
                continue
            if dx and dy and not (grid.free(x + dx, y) and grid.free(x, y + dy)):
                continue
            there = ny * width + nx
            reached = cost + step
            if there not in done and reached < best.get(there, math.inf):
                best[there] = reached
                heapq.heappush(heap, (reached + octile(nx, ny, gx, gy), reached, nx, ny))
    return None


def maze(size, corridor, rng):
    """A perfect maze of corridors `corridor` wide and walls 1 thick, by randomized DFS."""
    pitch = corridor + 1
    cells = (size - 1) // pitch
    grid = Grid(size, size)

    def carve(x0, y0, w, h):
        for y in range(y0, y0 + h):
            for x in range(x0, x0 + w):
                grid.set(x, y, False)

    seen = {(0, 0)}
    stack = [(0, 0)]
    carve(1, 1, corridor, corridor)
    while stack:
        cx, cy = stack[-1]
        nexts = [(cx + dx, cy + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
                 if 0 <= cx + dx < cells and 0 <= cy + dy < cells and (cx + dx, cy + dy) not in seen]
        if not nexts:
            stack.pop()
            continue
        nx, ny = rng.choice(nexts)
        seen.add((nx, ny))
        stack.append((nx, ny))
        carve(1 + nx * pitch, 1 + ny * pitch, corridor, corridor)
        # The wall between the two cells opens over the corridor's whole width.
        if nx != cx:
            carve(1 + max(nx, cx) * pitch - 1, 1 + cy * pitch, 1, corridor)
        else:
            carve(1 + cx * pitch, 1 + max(ny, cy) * pitch - 1, corridor, 1)
    return grid


def random_map(size, percent, rng):
    grid = Grid(size, size, False)
    for i in range(size * size):
        grid.blocked[i] = rng.random() * 100 < percent
    return grid


def rooms(size, side, rng):
    """Rooms of side x side between walls 1 thick, one door in every wall between two rooms."""
    pitch = side + 1
    count = (size - 1) // pitch
    grid = Grid(size, size)
    for ry in range(count):
        for rx in range(count):
            for y in range(1 + ry * pitch, 1 + ry * pitch + side):
                for x in range(1 + rx * pitch, 1 + rx * pitch + side):
                    grid.set(x, y, False)
            if rx + 1 < count:
                grid.set((rx + 1) * pitch, 1 + ry * pitch + rng.randrange(side), False)
            if ry + 1 < count:
                grid.set(1 + rx * pitch + rng.randrange(side), (ry + 1) * pitch, False)
    return grid


def largest_component(grid):
    """The free cells of the largest 4-connected free component: without corner cutting, the
    cells an 8-connected walk joins."""
    label = [None] * len(grid.blocked)
    best = []
    for start in range(len(grid.blocked)):
        if grid.blocked[start] or label[start] is not None:
            continue
        label[start] = start
        component, todo = [], [start]
        while todo:
            here = todo.pop()
            component.append(here)
            x, y = here % grid.width, here // grid.width
            for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if grid.free(nx, ny) and label[grid.index(nx, ny)] is None:
                    label[grid.index(nx, ny)] = start
                    todo.append(grid.index(nx, ny))
        if len(component) > len(best):
            best = component
    return best


def scenarios(grid, per_bucket, buckets, rng, tries_per_problem=2000):
    """Problems (bucket, start, goal, length), per_bucket in each bucket, bucket by bucket."""
    cells = largest_component(grid)
    if len(cells) < 2:
        sys.exit("make_maps.py: the map has no two joined free cells")
    problems = []
    for bucket in range(buckets):
        low, high = max(BUCKET_WIDTH * bucket, 1), BUCKET_WIDTH * (bucket + 1)
        found = 0
        for _ in range(per_bucket * tries_per_problem):
            if found == per_bucket:
                break
            here = rng.choice(cells)
            sx, sy = here % grid.width, here // grid.width
            # A goal within the bucket's reach of the start, in octile distance.
            gx = sx + rng.randint(-high, high)
            gy = sy + rng.randint(-high, high)
            if not grid.free(gx, gy) or octile(sx, sy, gx, gy) >= high:
                continue
            length = octile_optimum(grid, (sx, sy), (gx, gy), high)
            if length is not None and low <= length < high:
                problems.append((bucket, (sx, sy), (gx, gy), length))
                found += 1
        if found < per_bucket:
            sys.exit(f"make_maps.py: bucket {bucket} has {found} problems, not {per_bucket}")
    return problems


def map_text(grid):
    rows = ["".join("@" if grid.blocked[y * grid.width + x] else "."
                    for x in range(grid.width)) for y in range(grid.height)]
    return (f"type octile\nheight {grid.height}\nwidth {grid.width}\nmap\n"
            + "\n".join(rows) + "\n")


def scenario_text(grid, map_name, problems):
    lines = ["version 1"]
    for bucket, (sx, sy), (gx, gy), length in problems:
        lines.append(f"{bucket}\t{map_name}\t{grid.width}\t{grid.height}\t"
                     f"{sx}\t{sy}\t{gx}\t{gy}\t{length:.8f}")
    return "\n".join(lines) + "\n"


KINDS = {"maze": maze, "random": random_map, "rooms": rooms}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("kind", choices=sorted(KINDS))
    parser.add_argument("param", type=int, help="corridor width, per cent blocked or room side")
    parser.add_argument("out", help="the .map written; the .scen goes beside it")
    parser.add_argument("--size", type=int, default=512)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--per-bucket", type=int, default=10)
    parser.add_argument("--buckets", type=int, default=10)
    args = parser.parse_args()
    rng = random.Random(f"{args.kind}-{args.param}-{args.size}-{args.seed}")
    grid = KINDS[args.kind](args.size, args.param, rng)
    problems = scenarios(grid, args.per_bucket, args.buckets, rng)
    base, _ = os.path.splitext(args.out)
    with open(base + ".map", "w", newline="\n", encoding="ascii") as out:
        out.write(map_text(grid))
    with open(base + ".scen", "w", newline="\n", encoding="ascii") as out:
        out.write(scenario_text(grid, os.path.basename(base) + ".map", problems))


if __name__ == "__main__":
    main()
