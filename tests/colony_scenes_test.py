#!/usr/bin/env python3
"""The far-gap scenes of scripts/colony_scenes.py: one wall, one narrow passage far from the
straight line, and the kinds before it drawing their scenes as they did; the cells of its map
scenes placed as antpath-batch scen places them."""

import hashlib
import os
import random
import sys
import unittest

sys.dont_write_bytecode = True  # the test leaves no cache in the source tree
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import colony_scenes  # noqa: E402


def wall_crossing(start, goal, x):
    """Where the straight line from start to goal crosses the vertical x."""
    (sx, sy), (gx, gy) = start, goal
    return sy + (gy - sy) * (x - sx) / (gx - sx)


class FarGap(unittest.TestCase):
    def scenes(self):
        for seed in range(1, 6):
            rng = random.Random(f"{seed}-fargap")
            for n in range(8):
                yield colony_scenes.fargap(rng, n)

    def test_one_wall_with_one_passage_a_little_wider_than_the_robot(self):
        for w, h, robot, boxes, _ in self.scenes():
            lower, upper = boxes[0], boxes[1]
            self.assertEqual((lower[0], lower[2]), (upper[0], upper[2]))
            self.assertEqual((lower[1], upper[3]), (0, h))
            passage = upper[1] - lower[3]
            self.assertGreaterEqual(passage - 2 * robot, 0.02)
            self.assertLessEqual(passage - 2 * robot, 0.3)
            for box in boxes[2:]:
                self.assertTrue(box[2] < lower[0] - robot or box[0] > lower[2] + robot,
                                f"{box} closes in on the wall at {lower[0]}")

    def test_the_passage_lies_far_from_the_straight_line(self):
        for w, h, robot, boxes, (start, goal) in self.scenes():
            lower, upper = boxes[0], boxes[1]
            middle = (lower[3] + upper[1]) / 2
            for x in (lower[0], lower[2]):
                crossing = wall_crossing(start, goal, x)
                self.assertTrue(h / 3 < crossing < 2 * h / 3)
                self.assertGreater(abs(crossing - middle), 0.2 * h)


class MapCells(unittest.TestCase):
    # A map of H rows numbers them from the top, the scene its y from the bottom; a cell is two
    # scene units wide and its centre an odd point.
    CASES = [("top left of 4 rows", (0, 0, 4), "1,7"), ("bottom left", (0, 3, 4), "1,1"),
             ("third column, second row of 64", (2, 1, 64), "5,125")]

    def test_a_cell_becomes_the_point_at_its_centre(self):
        for name, (x, y, height), point in self.CASES:
            self.assertEqual(colony_scenes.cell_point(x, y, height), point, name)


class KindsBefore(unittest.TestCase):
    # The first draw of seed 3 of every kind as the seven kinds drew it before the far gap came:
    # the scenes of README.md's tables.
    FIRST_OF_SEED_3 = {"uniform": "c9f1d093aa4bc414", "dense": "370bf605019c565e",
                       "maze": "00b9b9ee0ac46fa9", "serpentine": "c97029d863e068a8",
                       "narrow": "b70be0826ded0125", "grid": "677b7b10ff3bfa72",
                       "sizes": "ffa721ac6d3b272e"}

    def test_draw_their_scenes_as_before(self):
        for kind, fingerprint in self.FIRST_OF_SEED_3.items():
            w, h, _, boxes, _ = colony_scenes.MAKERS[kind](random.Random(f"3-{kind}"), 0)
            text = colony_scenes.model_text(w, h, boxes)
            self.assertEqual(hashlib.sha256(text).hexdigest()[:16], fingerprint, kind)


if __name__ == "__main__":
    unittest.main()
