#!/usr/bin/env python3
"""The octile A* of scripts/make_maps.py on hand-made grids, and the kinds' rules."""

import math
import os
import random
import subprocess
import sys
import tempfile
import unittest

sys.dont_write_bytecode = True  # the test leaves no cache in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import make_maps  # noqa: E402

SQRT2 = math.sqrt(2.0)


def grid_of(rows):
    grid = make_maps.Grid(len(rows[0]), len(rows), False)
    for y, row in enumerate(rows):
        for x, cell in enumerate(row):
            grid.set(x, y, cell == "@")
    return grid


class OctileOptimum(unittest.TestCase):
    CASES = [
        # name, rows, start, goal, optimum worked out by hand
        ("the same cell", ["..."], (1, 0), (1, 0), 0.0),
        ("a straight row", ["....."], (0, 0), (4, 0), 4.0),
        ("a diagonal, then straight", ["....", "....", "...."], (0, 0), (3, 2), 2 * SQRT2 + 1),
        ("no corner cutting past one blocked cell", ["..", "@."], (0, 0), (1, 1), 2.0),
        ("no squeeze between cells touching at a corner", [".@", "@."], (0, 0), (1, 1), None),
        ("around a wall", ["...", ".@.", ".@.", "..."], (0, 1), (2, 1), 4.0),
        ("a blocked goal", ["..@"], (0, 0), (2, 0), None),
        ("a walled-off goal", [".@.", "@@.", "..."], (0, 0), (2, 2), None),
    ]

    def test_hand_made_grids(self):
        for name, rows, start, goal, optimum in self.CASES:
            with self.subTest(name):
                found = make_maps.octile_optimum(grid_of(rows), start, goal)
                if optimum is None:
                    self.assertIsNone(found)
                else:
                    self.assertAlmostEqual(found, optimum, places=12)

    def test_a_limit_leaves_out_every_walk_not_shorter(self):
        grid = grid_of(["...", ".@.", ".@.", "..."])
        self.assertIsNone(make_maps.octile_optimum(grid, (0, 1), (2, 1), 4.0))
        self.assertEqual(make_maps.octile_optimum(grid, (0, 1), (2, 1), 4.0 + 1e-9), 4.0)

    def test_symmetric_and_never_below_the_octile_distance(self):
        rng = random.Random(7)
        grid = make_maps.random_map(24, 30, rng)
        cells = make_maps.largest_component(grid)
        for _ in range(200):
            a, b = rng.choice(cells), rng.choice(cells)
            start, goal = (a % 24, a // 24), (b % 24, b // 24)
            there = make_maps.octile_optimum(grid, start, goal)
            back = make_maps.octile_optimum(grid, goal, start)
            self.assertAlmostEqual(there, back, places=9)
            self.assertGreaterEqual(there + 1e-9, make_maps.octile(*start, *goal))


class Kinds(unittest.TestCase):
    def test_a_maze_of_one_cell_corridors_is_a_tree(self):
        grid = make_maps.maze(33, 1, random.Random(3))
        free = [i for i, b in enumerate(grid.blocked) if not b]
        joins = sum(1 for i in free for j in (i + 1, i + grid.width)
                    if j < len(grid.blocked) and not grid.blocked[j] and
                    (j == i + grid.width or j % grid.width))
        self.assertEqual(len(make_maps.largest_component(grid)), len(free))
        self.assertEqual(joins, len(free) - 1)

    def test_rooms_are_joined_by_their_doors(self):
        grid = make_maps.rooms(37, 8, random.Random(5))
        free = sum(1 for b in grid.blocked if not b)
        self.assertEqual(free, 16 * 64 + 24)  # 4 x 4 rooms, 24 walls between them
        self.assertEqual(len(make_maps.largest_component(grid)), free)

    def test_scenarios_fall_in_their_buckets_and_are_reproducible(self):
        with tempfile.TemporaryDirectory() as folder:
            texts = []
            for run in range(2):
                out = os.path.join(folder, f"{run}", "m.map")
                os.makedirs(os.path.dirname(out))
                subprocess.run([sys.executable, make_maps.__file__, "random", "25", out,
                                "--size", "40", "--per-bucket", "3", "--buckets", "5"],
                               check=True)
                with open(out) as m, open(out[:-4] + ".scen") as s:
                    texts.append((m.read(), s.read()))
            self.assertEqual(texts[0], texts[1])
            lines = texts[0][1].splitlines()
            self.assertEqual(lines[0], "version 1")
            self.assertEqual(len(lines), 1 + 15)
            grid = grid_of(texts[0][0].splitlines()[4:])
            for line in lines[1:]:
                bucket, name, w, h, sx, sy, gx, gy, length = line.split("\t")
                self.assertEqual((name, w, h), ("m.map", "40", "40"))
                self.assertLessEqual(4 * int(bucket), float(length))
                self.assertLess(float(length), 4 * int(bucket) + 4)
                found = make_maps.octile_optimum(grid, (int(sx), int(sy)), (int(gx), int(gy)))
                self.assertEqual(f"{found:.8f}", length)


if __name__ == "__main__":
    unittest.main()
