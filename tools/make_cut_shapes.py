#!/usr/bin/env python3
"""Writes framework/bitmap/CutShapeTables.cpp: the Bezier outlines of the
picture cut-out shapes in the 0..255 box.

Each shape is drawn from a few primitives (elliptic arcs, straight lines,
bulging or pinched curves between two points); when its natural number of
segments is below the count its kind must have, the longest segments are
halved (de Casteljau), which keeps the outline unchanged. The heart (8) and
the rounded rectangle (10) are fixed tables and are written as they stand.

Usage: make_cut_shapes.py [--check] [output file]   (default: the file in
the tree); --check compares instead of writing and fails when they differ.
"""
import math
import os
import sys

CX, CY, R = 127.5, 127.5, 127.5
KAPPA = 4.0 / 3.0


def arc(cx, cy, rx, ry, a0, a1, pieces=None):
    """Elliptic arc from angle a0 to a1 (degrees, 0 = up, clockwise on the
    page), as cubic segments of at most 90 degrees each."""
    sweep = a1 - a0
    n = pieces or max(1, math.ceil(abs(sweep) / 90.0 - 1e-9))
    segs = []
    for i in range(n):
        t0 = math.radians(a0 + sweep * i / n)
        t1 = math.radians(a0 + sweep * (i + 1) / n)
        k = KAPPA * math.tan((t1 - t0) / 4)
        p0 = (cx + rx * math.sin(t0), cy - ry * math.cos(t0))
        p3 = (cx + rx * math.sin(t1), cy - ry * math.cos(t1))
        d0 = (rx * math.cos(t0), ry * math.sin(t0))
        d1 = (rx * math.cos(t1), ry * math.sin(t1))
        segs.append([p0, (p0[0] + k * d0[0], p0[1] + k * d0[1]), (p3[0] - k * d1[0], p3[1] - k * d1[1]), p3])
    return segs


def line(p, q):
    return [[p, lerp(p, q, 1 / 3), lerp(p, q, 2 / 3), q]]


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def bulge(p, q, amount, centre=(CX, CY)):
    """A curve from p to q whose middle is pushed away from the centre by
    amount times the chord (negative pulls it in)."""
    mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
    dx, dy = q[0] - p[0], q[1] - p[1]
    nx, ny = dy, -dx  # normal of a clockwise outline points outwards
    if (mx - centre[0]) * nx + (my - centre[1]) * ny < 0:
        nx, ny = -nx, -ny
    push = amount * 4 / 3
    c1 = (p[0] + dx / 3 + nx * push, p[1] + dy / 3 + ny * push)
    c2 = (p[0] + 2 * dx / 3 + nx * push, p[1] + 2 * dy / 3 + ny * push)
    return [[p, c1, c2, q]]


def polar(angle, rx, ry=None, cx=CX, cy=CY):
    ry = rx if ry is None else ry
    t = math.radians(angle)
    return (cx + rx * math.sin(t), cy - ry * math.cos(t))


def ring(count, radius_of, offset=0.0):
    return [polar(offset + 360.0 * i / count, *radius_of(i)) for i in range(count)]


def closed(points, join):
    segs = []
    for i, p in enumerate(points):
        segs += join(i, p, points[(i + 1) % len(points)])
    return segs


def rounded_polygon(corners, radius):
    """Straight sides joined by round corners (one segment each)."""
    segs = []
    n = len(corners)
    cuts = []
    for i, c in enumerate(corners):
        a, b = corners[i - 1], corners[(i + 1) % n]
        la, lb = math.dist(c, a), math.dist(c, b)
        cuts.append((lerp(c, a, radius / la), lerp(c, b, radius / lb)))
    for i, c in enumerate(corners):
        start, end = cuts[i]
        k = 0.55
        segs.append([start, lerp(start, c, k), lerp(end, c, k), end])
        segs += line(end, cuts[(i + 1) % n][0])
    return segs


# ---- the shapes --------------------------------------------------------------

def flower(petals, inner, bulge_amount, offset=0.0):
    valleys = ring(petals, lambda i: (R * inner,), offset + 180.0 / petals)
    return closed(valleys, lambda i, p, q: petal(p, q, bulge_amount))


def petal(p, q, amount):
    """A round petal between two valley points, pushed outwards."""
    mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
    ox, oy = mx - CX, my - CY
    d = math.hypot(ox, oy) or 1.0
    ox, oy = ox / d, oy / d
    c1 = (p[0] + ox * amount + (p[0] - mx) * 0.45, p[1] + oy * amount + (p[1] - my) * 0.45)
    c2 = (q[0] + ox * amount + (q[0] - mx) * 0.45, q[1] + oy * amount + (q[1] - my) * 0.45)
    return [[p, c1, c2, q]]


def pointed_flower(petals, inner, notch):
    """Petals of two curves each meeting at a tip (notch < 1 makes a dent as
    in a cherry blossom)."""
    segs = []
    step = 360.0 / petals
    for i in range(petals):
        a = i * step
        v0 = polar(a - step / 2, R * inner)
        tip = polar(a, R * notch)
        v1 = polar(a + step / 2, R * inner)
        side0 = polar(a - step * 0.28, R * 1.02)
        side1 = polar(a + step * 0.28, R * 1.02)
        segs.append([v0, lerp(v0, side0, 0.9), side0 if notch < 1 else lerp(side0, tip, 0.6), tip])
        segs.append([tip, side1 if notch < 1 else lerp(side1, tip, 0.6), lerp(v1, side1, 0.9), v1])
    return segs


def sakura(petals=5):
    """Cherry blossom: round petals with a notch at the tip."""
    segs = []
    step = 360.0 / petals
    for i in range(petals):
        a = i * step
        v0, v1 = polar(a - step / 2, R * 0.32), polar(a + step / 2, R * 0.32)
        notch = polar(a, R * 0.8)
        segs.append([v0, polar(a - step * 0.5, R * 1.0), polar(a - step * 0.14, R * 1.12), notch])
        segs.append([notch, polar(a + step * 0.14, R * 1.12), polar(a + step * 0.5, R * 1.0), v1])
    return segs


def egg():
    cx, cy = CX, 150
    return arc(cx, cy, R, 150, -90, 90) + arc(cx, cy, R, 105, 90, 270)


def concave_star(points, inner, depth):
    pts = ring(2 * points, lambda i: (R if i % 2 == 0 else R * inner,))
    return closed(pts, lambda i, p, q: bulge(p, q, -depth))


def straight_star(points, inner, offset=0.0):
    pts = ring(2 * points, lambda i: (R if i % 2 == 0 else R * inner,), offset)
    return closed(pts, lambda i, p, q: line(p, q))


def round_tip_star(points, inner, tip, valley=False):
    """A star whose tips (and valleys, when asked) are rounded."""
    segs = []
    step = 360.0 / points
    for i in range(points):
        a = i * step
        t0, t1 = polar(a - tip, R * 0.93), polar(a + tip, R * 0.93)
        apex = polar(a, R * 1.03)
        segs.append([t0, lerp(t0, apex, 0.8), lerp(t1, apex, 0.8), t1])
        v = polar(a + step / 2, R * inner)
        if valley:
            v0, v1 = polar(a + step / 2 - tip * 0.8, R * inner * 1.08), polar(a + step / 2 + tip * 0.8, R * inner * 1.08)
            segs += line(t1, v0)
            segs.append([v0, lerp(v0, v, 0.7), lerp(v1, v, 0.7), v1])
            nxt = polar(a + step - tip, R * 0.93)
            segs += line(v1, nxt)
        else:
            nxt = polar(a + step - tip, R * 0.93)
            segs += line(t1, v) + line(v, nxt)
    return segs


def cloud(bumps, rx=R * 0.8, ry=R * 0.8, size=0.55, seed_scale=None, cy=CY, cx=CX):
    pts = []
    for i in range(bumps):
        scale = seed_scale[i % len(seed_scale)] if seed_scale else 1.0
        pts.append(polar(360.0 * i / bumps, rx * scale, ry * scale, cx, cy))
    return closed(pts, lambda i, p, q: bump(p, q, size, (cx, cy)))


def bump(p, q, size, centre):
    mx, my = (p[0] + q[0]) / 2, (p[1] + q[1]) / 2
    ox, oy = mx - centre[0], my - centre[1]
    d = math.hypot(ox, oy) or 1.0
    w = math.dist(p, q) * size
    ox, oy = ox / d * w, oy / d * w
    return [[p, (p[0] + ox * 1.25 + (p[0] - mx) * 0.3, p[1] + oy * 1.25 + (p[1] - my) * 0.3),
             (q[0] + ox * 1.25 + (q[0] - mx) * 0.3, q[1] + oy * 1.25 + (q[1] - my) * 0.3), q]]


def oval_balloon():
    cx, cy, rx, ry = 127.5, 100, 127.5, 100
    a, b = 195.0, 225.0
    pa, pb = polar(a, rx, ry, cx, cy), polar(b, rx, ry, cx, cy)
    tip = (40, 255)
    return line(pa, tip) + line(tip, pb) + arc(cx, cy, rx, ry, b, a + 360, 4)


def box_balloon():
    l, t, r, b, rad = 0, 0, 255, 200, 40
    k = 0.55
    segs = []
    segs += line((l + rad, t), (r - rad, t))
    segs.append([(r - rad, t), (r - rad + rad * k, t), (r, t + rad - rad * k), (r, t + rad)])
    segs += line((r, t + rad), (r, b - rad))
    segs.append([(r, b - rad), (r, b - rad + rad * k), (r - rad + rad * k, b), (r - rad, b)])
    segs += line((r - rad, b), (110, b))
    segs += line((110, b), (60, 255)) + line((60, 255), (70, b))
    segs += line((70, b), (l + rad, b))
    segs.append([(l + rad, b), (l + rad - rad * k, b), (l, b - rad + rad * k), (l, b - rad)])
    segs += line((l, b - rad), (l, t + rad))
    segs.append([(l, t + rad), (l, t + rad - rad * k), (l + rad - rad * k, t), (l + rad, t)])
    return segs


def cloud_balloon():
    segs = cloud(11, R * 0.82, R * 0.62, 0.5, [1.0, 0.95, 1.02, 0.97], cy=105)
    # The two bumps at the lower left give way to a tail.
    p, q = segs[6][0], segs[7][3]
    tip = (30, 255)
    return segs[:6] + bulge(p, tip, 0.04) + bulge(tip, q, 0.04) + segs[8:]


def shield():
    return (bulge((0, 20), (127.5, 0), -0.12) + bulge((127.5, 0), (255, 20), -0.12) + line((255, 20), (255, 120))
            + [[(255, 120), (255, 200), (180, 235), (127.5, 255)]] + [[(127.5, 255), (75, 235), (0, 200), (0, 120)]]
            + line((0, 120), (0, 20)))


def circle_ring(count, distance, radius):
    """The outline of equal circles set around the centre: for each circle
    the arc between its outer crossings with its neighbours, in two pieces."""
    t = (distance + math.sqrt(4 * radius * radius - 3 * distance * distance)) / 2 if count == 3 else None
    segs = []
    step = 360.0 / count
    for i in range(count):
        a = i * step
        c = polar(a, distance)
        crossings = []
        for b in (a - step / 2, a + step / 2):
            # the outer point on the bisector at distance r from the circle's centre
            half = math.radians(step / 2)
            reach = t if t is not None else distance * math.cos(half) + math.sqrt(
                radius * radius - (distance * math.sin(half)) ** 2)
            p = polar(b, reach)
            crossings.append(math.degrees(math.atan2(p[0] - c[0], -(p[1] - c[1]))))
        start, end = crossings
        while end <= start:
            end += 360
        segs += arc(c[0], c[1], radius, radius, start, end, 2)
    return segs


def clover4():
    segs = []
    for a in (0, 90, 180, 270):
        start, end = polar(a - 45, R * 0.18), polar(a + 45, R * 0.18)
        segs += [[start, polar(a - 55, R * 1.25), polar(a - 15, R * 1.1), polar(a, R * 0.78)],
                 [polar(a, R * 0.78), polar(a + 15, R * 1.1), polar(a + 55, R * 1.25), end]]
    return segs


def tag():
    return line((0, 127.5), (70, 20)) + line((70, 20), (255, 20)) + line((255, 20), (255, 235)) + line(
        (255, 235), (70, 235)) + line((70, 235), (0, 127.5))


def polygon(points):
    return closed(points, lambda i, p, q: line(p, q))


def cross():
    a, b = 85, 170
    return polygon([(a, 0), (b, 0), (b, a), (255, a), (255, b), (b, b), (b, 255), (a, 255), (a, b), (0, b), (0, a), (a, a)])


def scalloped_rect(per_side, depth, concave=False):
    corners = [(0, 0), (255, 0), (255, 255), (0, 255)]
    pts = []
    for i, c in enumerate(corners):
        d = corners[(i + 1) % 4]
        for k in range(per_side):
            pts.append(lerp(c, d, k / per_side))
    return closed(pts, lambda i, p, q: bulge(p, q, -depth if concave else depth))


def ticket():
    r = 45
    segs = []
    corners = [(0, 0), (255, 0), (255, 255), (0, 255)]
    for i, c in enumerate(corners):
        nxt = corners[(i + 1) % 4]
        prev = corners[i - 1]
        a = lerp(c, prev, r / 255)
        b = lerp(c, nxt, r / 255)
        inner = (c[0] + (b[0] - c[0]) + (a[0] - c[0]), c[1] + (b[1] - c[1]) + (a[1] - c[1]))
        segs.append([a, lerp(a, inner, 0.55), lerp(b, inner, 0.55), b])
        segs += line(b, lerp(nxt, c, r / 255))
    return segs


def reuleaux():
    pts = ring(3, lambda i: (R,))
    # centre vertically in the box
    pts = [(x, y + 20) for x, y in pts]
    return closed(pts, lambda i, p, q: bulge(p, q, 0.1, (CX, CY + 20)))


def crescent():
    outer = arc(CX, CY, R, R, 150, 390, 3)
    top, bottom = outer[-1][3], outer[0][0]
    return outer + [[top, (100, 45), (100, 210), bottom]]


def leaf():
    a, b = (10, 245), (245, 10)
    return [[a, (0, 90), (90, 0), b], [b, (255, 165), (165, 255), a]]


def drop():
    top = (127.5, 0)
    return [[top, (150, 50), (235, 95), polar(90, 100, 100, CX, 155)]] + arc(CX, 155, 100, 100, 90, 270) + [
        [polar(270, 100, 100, CX, 155), (20, 95), (105, 50), top]]


def arch():
    return line((0, 255), (0, 127.5)) + arc(CX, 127.5, R, 127.5, 270, 450) + line((255, 127.5), (255, 255)) + line(
        (255, 255), (0, 255))


def ribbon():
    return polygon([(0, 40), (255, 40), (225, 127.5), (255, 215), (0, 215), (30, 127.5)])


def waving_flag():
    top = [[(0, 40), (60, -10), (120, 70), (170, 40)], [(170, 40), (210, 15), (235, 20), (255, 30)]]
    bottom = [[(255, 215), (235, 205), (210, 200), (170, 225)], [(170, 225), (120, 255), (60, 175), (0, 225)]]
    return top + line((255, 30), (255, 215)) + bottom + line((0, 225), (0, 40))


def stretched_hexagon():
    return polygon([(50, 20), (205, 20), (255, 127.5), (205, 235), (50, 235), (0, 127.5)])


def regular(n, offset=0.0, r=R):
    return ring(n, lambda i: (r,), offset)


SHAPES = {
    9: ("speech balloon", oval_balloon),
    12: ("daisy", lambda: flower(13, 0.62, 38)),
    13: ("cloud", lambda: cloud(7, R * 0.72, R * 0.66, 0.55, [1.0, 0.94, 1.03, 0.96])),
    14: ("ten-point burst", lambda: concave_star(10, 0.62, 0.12)),
    15: ("shield", shield),
    16: ("six-petal flower", lambda: flower(6, 0.45, 70)),
    17: ("square balloon", box_balloon),
    18: ("trefoil", lambda: circle_ring(3, 60, 60)),
    20: ("eight-point sparkle", lambda: concave_star(8, 0.5, 0.05)),
    21: ("scalloped circle", lambda: cloud(16, R * 0.88, R * 0.88, 0.5)),
    22: ("rounded star", lambda: round_tip_star(5, 0.45, 9, valley=True)),
    23: ("cherry blossom", sakura),
    24: ("six-point star", lambda: straight_star(6, 0.58)),
    25: ("rounded pentagon", lambda: closed(regular(5), lambda i, p, q: bulge(p, q, 0.12))),
    26: ("tag", tag),
    27: ("octagon", lambda: polygon(regular(8, 22.5, R / math.cos(math.pi / 8) * 0.999))),
    28: ("cross", cross),
    29: ("scalloped square", lambda: scalloped_rect(3, 0.12)),
    30: ("ticket", ticket),
    31: ("round triangle", reuleaux),
    32: ("four-leaf clover", clover4),
    33: ("rounded hexagon", lambda: rounded_polygon(regular(6, 30), 28)),
    34: ("four-point sparkle", lambda: closed(regular(4), lambda i, p, q: bulge(p, q, -0.18))),
    35: ("drop", drop),
    36: ("crescent", crescent),
    37: ("plum blossom", lambda: flower(5, 0.5, 95)),
    38: ("egg", egg),
    39: ("leaf", leaf),
    40: ("eight-point star", lambda: straight_star(8, 0.72, 22.5)),
    41: ("puffy cloud", lambda: cloud(12, R * 0.8, R * 0.62, 0.6, [1.0, 0.9, 1.05, 0.95, 1.0, 0.92])),
    42: ("ribbon", ribbon),
    43: ("arch", arch),
    44: ("rounded pentagon badge", lambda: rounded_polygon(regular(5), 30)),
    45: ("long hexagon", stretched_hexagon),
    46: ("chrysanthemum", lambda: pointed_flower(8, 0.5, 1.0)),
    47: ("rounded triangle", lambda: rounded_polygon([(127.5, 10), (250, 235), (5, 235)], 35)),
    48: ("postage stamp", lambda: scalloped_rect(4, 0.2, concave=True)),
    49: ("seven-point star", lambda: concave_star(7, 0.5, 0.06)),
    50: ("cloud balloon", cloud_balloon),
    51: ("round six-point star", lambda: round_tip_star(6, 0.55, 8)),
    52: ("rounded octagon", lambda: rounded_polygon(regular(8, 22.5, R / math.cos(math.pi / 8) * 0.999), 22)),
    53: ("round five-point star", lambda: round_tip_star(5, 0.42, 10)),
    54: ("waving flag", waving_flag),
}

COUNTS = {9: 6, 12: 13, 13: 7, 14: 20, 15: 7, 16: 6, 17: 11, 18: 6}
COUNTS.update(zip(range(20, 55), [16, 16, 20, 10, 12, 5, 6, 8, 12, 12, 8, 3, 8, 12, 4, 7, 6, 5, 8, 3, 16, 12, 11, 6,
                                  10, 6, 16, 6, 16, 14, 13, 18, 16, 15, 15]))

HEART = [(64, 0), (96, 0), (120, 16), (128, 48), (136, 16), (161, 0), (192, 0), (255, 0), (255, 48), (255, 96),
         (255, 160), (192, 208), (128, 255), (64, 208), (0, 160), (0, 96), (0, 48), (0, 0), (64, 0)]
ROUNDED_RECT = [(0, 160), (0, 224), (32, 255), (96, 255), (118, 255), (138, 255), (160, 255), (224, 255), (255, 224),
                (255, 160), (255, 138), (255, 118), (255, 96), (255, 32), (224, 0), (160, 0), (138, 0), (118, 0),
                (96, 0), (32, 0), (0, 32), (0, 96), (0, 118), (0, 138), (0, 160)]


def split(seg):
    p0, p1, p2, p3 = seg
    a, b, c = lerp(p0, p1, 0.5), lerp(p1, p2, 0.5), lerp(p2, p3, 0.5)
    d, e = lerp(a, b, 0.5), lerp(b, c, 0.5)
    m = lerp(d, e, 0.5)
    return [[p0, a, d, m], [m, e, c, p3]]


def seg_length(seg):
    return sum(math.dist(seg[i], seg[i + 1]) for i in range(3))


def fit(segs, count, name):
    if len(segs) > count:
        raise SystemExit(f"{name}: {len(segs)} segments, only {count} allowed")
    while len(segs) < count:
        i = max(range(len(segs)), key=lambda k: seg_length(segs[k]))
        segs = segs[:i] + split(segs[i]) + segs[i + 1:]
    return segs


def normalise(segs):
    """Scale the outline so its control points fill the 0..255 box, keeping
    the aspect of the design."""
    xs = [p[0] for s in segs for p in s]
    ys = [p[1] for s in segs for p in s]
    x0, x1, y0, y1 = min(xs), max(xs), min(ys), max(ys)
    return [[((p[0] - x0) * 255 / (x1 - x0), (p[1] - y0) * 255 / (y1 - y0)) for p in s] for s in segs]


def to_points(segs):
    pts = [segs[0][0]] + [p for s in segs for p in s[1:]]
    pts = [(int(round(x)), int(round(y))) for x, y in pts]
    pts[-1] = pts[0]
    return pts


def table(kind):
    if kind == 8:
        return "heart", HEART
    if kind == 10:
        return "rounded rectangle", ROUNDED_RECT
    name, make = SHAPES[kind]
    segs = fit(make(), COUNTS[kind], name)
    for i in range(len(segs)):
        if math.dist(segs[i][3], segs[(i + 1) % len(segs)][0]) > 0.5:
            raise SystemExit(f"{name}: segment {i} does not meet the next one")
    pts = to_points(normalise(segs))
    assert len(pts) == 3 * COUNTS[kind] + 1
    return name, pts


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    args = sys.argv[1:]
    check = "--check" in args
    args = [a for a in args if a != "--check"]
    out = args[0] if args else os.path.join(here, "..", "framework", "bitmap", "CutShapeTables.cpp")
    lines = [
        "// The Bezier outlines of the cut-out shapes: 3 n + 1 control points (x, y)",
        "// per shape in the 0..255 box, the last repeating the first. Written by",
        "// tools/make_cut_shapes.py; change the shapes there.",
        '#include "framework/bitmap/CutShapes.h"',
        "",
        "namespace {",
        "",
    ]
    kinds = [8, 9, 10] + list(range(12, 19)) + list(range(20, 55))
    for kind in kinds:
        name, pts = table(kind)
        lines.append(f"// {kind}: {name}")
        lines.append(f"constexpr CutShapePoint kShape{kind}[] = {{")
        row = []
        for x, y in pts:
            row.append(f"{{{x}, {y}}}")
            if len(row) == 8:
                lines.append("    " + ", ".join(row) + ",")
                row = []
        if row:
            lines.append("    " + ", ".join(row) + ",")
        lines.append("};")
    lines += ["", "} // namespace", "", "std::span<const CutShapePoint> CutShapeTable(int32_t kind)", "{",
              "    switch (kind) {"]
    for kind in kinds:
        lines.append(f"    case {kind}: return kShape{kind};")
    lines += ["    default: return {};", "    }", "}", ""]
    text = "\n".join(lines)
    if check:
        with open(out, encoding="utf-8") as f:
            if f.read() != text:
                raise SystemExit(f"{out} is not what make_cut_shapes.py writes")
        return
    with open(out, "w", encoding="utf-8") as f:
        f.write(text)


if __name__ == "__main__":
    main()
