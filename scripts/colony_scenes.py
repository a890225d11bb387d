#!/usr/bin/env python3
"""Scenes of eight kinds for comparing colonies, and the study of a colony on them.

  colony_scenes.py generate DIR BATCH [--seed S] [--per-kind N] [--kinds K,...] [--index F]
      writes N model files of every kind into DIR (Windows-1250, CR LF, the format of the saved
      models) and the index F (DIR/scenes.csv): file, kind, start, goal, robot. Every scene's
      goal can be reached under both visibility rules (BATCH, the antpath-batch binary, checks
      it).
  colony_scenes.py maps DIR BATCH [--seed S] [--size N]
      writes grid maps of the benchmark's kinds into DIR with scripts/make_maps.py (mazes of
      corridors 1, 2 and 4 cells wide, random maps of 10, 20 and 30 % blocked cells, rooms of
      4, 6 and 8 cells a side; N x N cells, 64 by default) and the index DIR/scenes.csv of the
      two longest problems of each map's scenario (kinds map-maze, map-random, map-rooms), the
      centre of cell (x, y) of a map of H rows at the point (2x + 1, 2(H - 1 - y) + 1) and the
      robot 1 unit, half a cell, as antpath-batch scen places them.
  colony_scenes.py measure DIR BATCH [--index F] [--runs R] [--seed S] [--jobs J]
                           [--colony SPEC]...
      runs every scene under both visibility rules, 200 cycles of 15 ants, alpha 3, beta 2:
      the window's loop (no --colony) and each --colony; prints per kind of scene the runs that
      arrived, the runs at the optimum (best / optimum <= 1.0001), the worst run and the colony
      time against the window's loop (the sums of cas_ms), the kinds in the order of the index.

The same seed gives the same scenes. Kinds: uniform boxes, dense boxes (200 to 255), mazes of
cells, serpentine walls, passages left barely open after growing, touching boxes on an integer
grid, areas of 20 x 20, 500 x 300 and 1000 x 60, and a wall across the area with one passage a
little wider than the robot far from the straight line from the start to the goal. Every kind
draws from a stream of its own, so a kind added later leaves the scenes of the others as they
were.
"""

import argparse
import csv
import os
import random
import subprocess
import sys
import tempfile

KINDS = ["uniform", "dense", "maze", "serpentine", "narrow", "grid", "sizes", "fargap"]


def corner_points(w, h, variant):
    """Start and goal: opposite corners, the middles of two borders, the centre and a corner."""
    return [((0, 0), (w, h)), ((0, h // 2), (w, h // 2)), ((w // 2, h // 2), (w, h)),
            ((0, h), (w, 0))][variant % 4]


def uniform(rng, n):
    boxes = []
    for _ in range(rng.randint(60, 160)):
        x, y = rng.uniform(0, 96), rng.uniform(0, 96)
        boxes.append((x, y, x + rng.uniform(1, 6), y + rng.uniform(1, 6)))
    return 100, 100, 0.5, boxes, corner_points(100, 100, n)


def dense(rng, n):
    cells = list(range(256))
    rng.shuffle(cells)
    boxes = []
    for cell in cells[:rng.randint(200, 255)]:
        bw, bh = rng.uniform(1, 3), rng.uniform(1, 3)
        x = (cell % 16) * 6.25 + rng.uniform(0, 6.25 - bw)
        y = (cell // 16) * 6.25 + rng.uniform(0, 6.25 - bh)
        boxes.append((x, y, x + bw, y + bh))
    return 100, 100, 0.5, boxes, corner_points(100, 100, n)


def maze(rng, n):
    """A maze carved by a random depth-first search, a few walls taken out for loops."""
    k, cell = rng.randint(6, 14), rng.choice([4, 5, 6, 8])
    seen, joined, path = {(0, 0)}, set(), [(0, 0)]
    while path:
        x, y = path[-1]
        nxt = [(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
               if 0 <= x + dx < k and 0 <= y + dy < k and (x + dx, y + dy) not in seen]
        if not nxt:
            path.pop()
            continue
        c = rng.choice(nxt)
        joined.add(frozenset(((x, y), c)))
        seen.add(c)
        path.append(c)
    loops = rng.choice([0, 0, 0.05, 0.1])
    half, boxes = 0.25, []
    for y in range(k):
        for x in range(k):
            r, t = (x + 1) * cell, (y + 1) * cell
            for other, box in (((x + 1, y), (r - half, t - cell - half, r + half, t + half)),
                               ((x, y + 1), (r - cell - half, t - half, r + half, t + half))):
                if other[0] < k and other[1] < k and frozenset(((x, y), other)) not in joined \
                        and rng.random() >= loops:
                    boxes.append(box)
    side = k * cell
    return side, side, 0.5, boxes, ((0, 0), (side, side)) if n % 2 == 0 else ((0, side), (side, 0))


def serpentine(rng, n):
    """Walls across the area, open at alternate ends; small boxes between them on some."""
    walls, gap = rng.randint(5, 12), rng.uniform(3, 10)
    step = 100 / (walls + 1)
    boxes = []
    for i in range(walls):
        y = step * (i + 1)
        boxes.append((gap, y, 100, y + 1) if i % 2 == 0 else (0, y, 100 - gap, y + 1))
    for _ in range(rng.choice([0, 0, 20, 40])):
        x, y = rng.uniform(0, 98), rng.uniform(0, 98)
        boxes.append((x, y, x + rng.uniform(0.5, 1.5), y + rng.uniform(0.5, 1.5)))
    return 100, 100, 0.5, boxes, ((0, 0), (0 if walls % 2 == 0 else 100, 100))


def narrow(rng, n):
    """Walls across the area with passages a little wider than the robot: 2 x 0.5 + 0.02 to
    0.3 before growing, 0.02 to 0.3 after it."""
    walls = rng.randint(4, 9)
    step = 100 / (walls + 1)
    boxes = []
    for i in range(walls):
        x = step * (i + 1)
        openings = sorted(rng.uniform(5, 95) for _ in range(rng.randint(1, 3)))
        bottom = 0
        for o in openings:
            width = 1 + rng.uniform(0.02, 0.3)
            if o - bottom > 0.5:
                boxes.append((x, bottom, x + 1.5, o))
            bottom = o + width
        boxes.append((x, bottom, x + 1.5, 100))
    for _ in range(rng.choice([0, 30, 60])):
        x, y = rng.uniform(0, 97), rng.uniform(0, 97)
        boxes.append((x, y, x + rng.uniform(0.5, 2), y + rng.uniform(0.5, 2)))
    return 100, 100, 0.5, boxes, corner_points(100, 100, n)


def grid(rng, n):
    """Boxes on an integer grid, many touching each other along an edge or at a corner."""
    side = rng.choice([40, 60, 100])
    boxes, taken = [], set()
    for _ in range(rng.randint(100, 240)):
        w, h = rng.randint(1, 4), rng.randint(1, 4)
        x, y = rng.randint(0, side - w), rng.randint(0, side - h)
        if (x, y) in taken:
            continue
        taken.add((x, y))
        boxes.append((x, y, x + w, y + h))
    return side, side, rng.choice([0.25, 0.5]), boxes, corner_points(side, side, n)


def sizes(rng, n):
    """Areas of 20 x 20, 500 x 300 and 1000 x 60, the boxes in proportion."""
    w, h, robot, count, lo, hi = [(20, 20, 0.25, (10, 40), 0.5, 3),
                                  (500, 300, 2, (100, 255), 5, 30),
                                  (1000, 60, 1, (60, 200), 3, 15)][n % 3]
    boxes = []
    for _ in range(rng.randint(*count)):
        x, y = rng.uniform(0, w - lo), rng.uniform(0, h - lo)
        boxes.append((x, y, x + rng.uniform(lo, hi), y + rng.uniform(lo, min(hi, h / 4))))
    return w, h, robot, boxes, corner_points(w, h, n // 3)


def fargap(rng, n):
    """A wall across the area, 1 to 3 thick, with one passage 0.02 to 0.3 wider than the robot
    3 to 15 from one end, start and goal on either side with the straight line between them
    crossing the wall in its middle third; 40 to 160 boxes of 0.5 to 2 on either side."""
    x, thick = rng.uniform(40, 58), rng.uniform(1, 3)
    width, gap = 1 + rng.uniform(0.02, 0.3), rng.uniform(3, 15)
    if rng.random() < 0.5:
        gap = 100 - gap - width
    boxes = [(x, 0, x + thick, gap), (x, gap + width, x + thick, 100)]
    for _ in range(rng.randint(40, 160)):
        bx, by = rng.uniform(0, 97), rng.uniform(0, 97)
        if not x - 3 < bx < x + thick + 1:
            boxes.append((bx, by, bx + rng.uniform(0.5, 2), by + rng.uniform(0.5, 2)))
    return 100, 100, 0.5, boxes, [((0, 50), (100, 50)), ((0, 0), (100, 100)),
                                  ((0, 100), (100, 0)), ((0, 35), (100, 65))][n % 4]


MAKERS = dict(zip(KINDS, [uniform, dense, maze, serpentine, narrow, grid, sizes, fargap]))


def clear_around(boxes, points, robot):
    """The boxes whose grown rectangle keeps the robot's room around start and goal."""
    room = robot + 0.6
    return [b for b in boxes
            if all(not (b[0] - room < px < b[2] + room and b[1] - room < py < b[3] + room)
                   for px, py in points)][:255]


def model_text(w, h, boxes):
    lines = ["[Info]", "datum=1.1.2027", f"rozmer [x]={w}", f"rozmer [y]={h}", "celkem vrcholu=0",
             "[Prekazky]", f"Pocet={len(boxes)}"]
    for i, (x1, y1, x2, y2) in enumerate(boxes):
        lines += [f"[{i}]", f"X_1:={x1:.4f}", f"Y_1:={y1:.4f}", f"X_2:={x2:.4f}", f"Y_2:={y2:.4f}"]
    return "".join(line + "\r\n" for line in lines).encode("cp1250")


def batch_study(batch, model, start, goal, robot, extra):
    """The study's CSV rows; ends the script when antpath-batch refuses or fails."""
    with tempfile.TemporaryDirectory() as tmp:
        csv_path = os.path.join(tmp, "runs.csv")
        cmd = [batch, model, "--start", f"{start[0]},{start[1]}", "--goal", f"{goal[0]},{goal[1]}",
               "--robot", str(robot), "--csv", csv_path, "--out", tmp] + extra
        done = subprocess.run(cmd, env=dict(os.environ, LC_ALL="C.UTF-8"), capture_output=True,
                              text=True)
        if done.returncode != 0:
            sys.exit(f"{' '.join(cmd)}: {done.stderr}")
        with open(csv_path, newline="") as f:
            return list(csv.DictReader(f))


def reachable(batch, model, start, goal, robot):
    for visibility in ("rectangle", "exact"):
        rows = batch_study(batch, model, start, goal, robot,
                           ["--cycles", "1", "--visibility", visibility, "--jobs", "1"])
        if not rows or rows[0]["optimum"] == "":
            return False
    return True


def generate(args):
    os.makedirs(args.dir, exist_ok=True)
    with open(args.index or os.path.join(args.dir, "scenes.csv"), "w", newline="") as index:
        out = csv.writer(index)
        out.writerow(["file", "kind", "start", "goal", "robot"])
        for kind in args.kinds.split(","):
            rng = random.Random(f"{args.seed}-{kind}")
            for n in range(args.per_kind):
                name = f"{kind}{n + 1:02d}.txt"
                path = os.path.join(args.dir, name)
                while True:
                    w, h, robot, boxes, (start, goal) = MAKERS[kind](rng, n)
                    boxes = clear_around(boxes, (start, goal), robot)
                    with open(path, "wb") as f:
                        f.write(model_text(w, h, boxes))
                    if reachable(args.batch, path, start, goal, robot):
                        break
                out.writerow([name, kind, f"{start[0]},{start[1]}", f"{goal[0]},{goal[1]}", robot])
                print(name, len(boxes), "boxes", file=sys.stderr)


MAP_KINDS = [("maze", 1), ("maze", 2), ("maze", 4), ("random", 10), ("random", 20),
             ("random", 30), ("rooms", 4), ("rooms", 6), ("rooms", 8)]


def cell_point(x, y, height):
    return f"{2 * x + 1},{2 * (height - 1 - y) + 1}"


def maps(args):
    os.makedirs(args.dir, exist_ok=True)
    make_maps = os.path.join(os.path.dirname(os.path.abspath(__file__)), "make_maps.py")
    with open(os.path.join(args.dir, "scenes.csv"), "w", newline="") as index:
        out = csv.writer(index)
        out.writerow(["file", "kind", "start", "goal", "robot"])
        for kind, param in MAP_KINDS:
            name = f"{kind}{args.size}-{param}.map"
            subprocess.run([sys.executable, make_maps, kind, str(param),
                            os.path.join(args.dir, name), "--size", str(args.size),
                            "--seed", str(args.seed), "--per-bucket", "2",
                            "--buckets", str(args.size // 5)], check=True)
            with open(os.path.join(args.dir, name[:-4] + ".scen")) as f:
                problems = [line.split("\t") for line in f.read().splitlines()[1:] if line]
            for p in problems[-2:]:
                height, (sx, sy, gx, gy) = int(p[3]), map(int, p[4:8])
                start, goal = cell_point(sx, sy, height), cell_point(gx, gy, height)
                if not reachable(args.batch, os.path.join(args.dir, name), start.split(","),
                                 goal.split(","), 1):
                    sys.exit(f"{name}: no walk from {start} to {goal}")
                out.writerow([name, f"map-{kind}", start, goal, 1])
            print(name, "done", file=sys.stderr)


def measure(args):
    with open(args.index or os.path.join(args.dir, "scenes.csv"), newline="") as f:
        scenes = list(csv.DictReader(f))
    colonies = args.colony or ["shortest"]
    # By kind and colony: runs, arrived, at the optimum, worst ratio, colony ms, window ms.
    totals = {}
    common = ["--cycles", "200", "--runs", str(args.runs), "--seed", str(args.seed),
              "--jobs", str(args.jobs)]
    for scene in scenes:
        model = os.path.join(args.dir, scene["file"])
        start = tuple(scene["start"].split(",")), tuple(scene["goal"].split(","))
        for visibility in ("rectangle", "exact"):
            base = common + ["--visibility", visibility]
            window = batch_study(args.batch, model, *start, scene["robot"], base)
            window_ms = sum(float(r["cas_ms"]) for r in window)
            colony_args = [a for c in colonies for a in ("--colony", c)]
            rows = batch_study(args.batch, model, *start, scene["robot"], base + colony_args)
            for r in rows:
                name = r["kolonie"]
                for key in (scene["kind"], "all"):
                    t = totals.setdefault((key, name), [0, 0, 0, 1.0, 0.0, 0.0, []])
                    t[0] += 1
                    found = r["nalezeno"] == "1"
                    t[1] += found
                    ratio = float(r["delka"]) / float(r["optimum"]) if found else float("inf")
                    t[2] += ratio <= 1.0001
                    t[3] = max(t[3], ratio)
                    t[4] += float(r["cas_ms"])
                    if ratio > 1.0001:
                        t[6].append(f"{scene['file']}/{visibility}/{r['seminko']}:{ratio:.4f}")
            for name in {r["kolonie"] for r in rows}:
                for key in (scene["kind"], "all"):
                    totals[(key, name)][5] += window_ms
        print(scene["file"], "done", file=sys.stderr)
    print("| kind | colony | runs | arrived | at the optimum | worst | time against the window's loop |")
    print("|---|---|---|---|---|---|---|")
    kinds = list(dict.fromkeys(scene["kind"] for scene in scenes))
    for key in kinds + ["all"]:
        for name in colonies:
            name = name.split(":")[0]
            t = totals.get((key, name))
            if t is None:
                continue
            time = t[4] / t[5] if t[5] > 0 else float("nan")
            print(f"| {key} | {name} | {t[0]} | {t[1]} | {t[2]} ({100 * t[2] / t[0]:.1f} %) "
                  f"| {t[3]:.4f} | {time:.2f}x ({t[4] / t[0]:.1f} against {t[5] / t[0]:.1f} ms) |")
    if args.misses:
        for (key, name), t in sorted(totals.items()):
            if key != "all" and t[6]:
                print(name, key, " ".join(t[6]), file=sys.stderr)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    sub = parser.add_subparsers(dest="command", required=True)
    g = sub.add_parser("generate")
    g.add_argument("dir")
    g.add_argument("batch")
    g.add_argument("--seed", type=int, default=1)
    g.add_argument("--per-kind", type=int, default=12)
    g.add_argument("--kinds", default=",".join(KINDS))
    g.add_argument("--index")
    p = sub.add_parser("maps")
    p.add_argument("dir")
    p.add_argument("batch")
    p.add_argument("--seed", type=int, default=1)
    p.add_argument("--size", type=int, default=64)
    m = sub.add_parser("measure")
    m.add_argument("dir")
    m.add_argument("batch")
    m.add_argument("--index")
    m.add_argument("--runs", type=int, default=20)
    m.add_argument("--seed", type=int, default=1)
    m.add_argument("--jobs", type=int, default=os.cpu_count())
    m.add_argument("--colony", action="append")
    m.add_argument("--misses", action="store_true", help="list every run off the optimum")
    args = parser.parse_args()
    {"generate": generate, "maps": maps, "measure": measure}[args.command](args)


if __name__ == "__main__":
    main()
