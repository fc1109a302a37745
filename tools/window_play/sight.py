"""What a player reads off the screen: where the survivor stands, where the
aliens are, what glitters on the ground, and where the buttons sit.

Everything works on a Frame sampled every STEP pixels; places are returned in
screen pixels. The colours are the game's palette (docs/art.md): aliens are
purple, red, green, blue or orange, crystals small and teal or blue, buttons
come in the kit's pairs.
"""

import math
import os

# Every 4th pixel of a 540-wide screen; a bigger screen is sampled as coarsely
# (WINDOW_PLAY_STEP, set from the screen's size), so that counts of samples mean
# the same share of the picture.
STEP = int(os.environ.get("WINDOW_PLAY_STEP", "4"))

# (fill, lip) pairs and loose single colours, as (r, g, b).
GREEN = [(88, 214, 92), (47, 158, 74)]
CREAM = [(255, 243, 214), (220, 197, 156)]
TEAL = [(95, 242, 208), (31, 185, 166)]
ORANGE = [(255, 138, 61), (217, 98, 43)]
RED = [(255, 77, 109), (201, 47, 88)]
YELLOW = [(255, 216, 74), (245, 166, 35)]
BLUE = [(74, 168, 255), (47, 120, 220)]


def near(pixel, palette, tolerance):
    r, g, b = pixel
    for pr, pg, pb in palette:
        if abs(r - pr) <= tolerance and abs(g - pg) <= tolerance and abs(b - pb) <= tolerance:
            return True
    return False


def luminance(pixel):
    return (pixel[0] * 3 + pixel[1] * 6 + pixel[2]) / 10


def mean_luminance(frame, box):
    """Mean brightness over a box (x0, y0, x1, y1) of screen pixels."""
    x0, y0, x1, y1 = (v // STEP for v in box)
    total = count = 0
    for y in range(max(0, y0), min(frame.height, y1)):
        for x in range(max(0, x0), min(frame.width, x1)):
            total += luminance(frame.pixel(x, y))
            count += 1
    return total / max(1, count)


def points(frame, palette, tolerance=28, box=(0, 0, 10 ** 6, 10 ** 6)):
    """Screen places of the samples whose colour is in the palette."""
    x0, y0, x1, y1 = (v // STEP for v in box)
    found = []
    rgb = frame.rgb
    width = frame.width
    for y in range(max(0, y0), min(frame.height, y1)):
        row = y * width * 3
        for x in range(max(0, x0), min(width, x1)):
            i = row + x * 3
            if near((rgb[i], rgb[i + 1], rgb[i + 2]), palette, tolerance):
                found.append((x * STEP + STEP // 2, y * STEP + STEP // 2))
    return found


def blobs(found, gap=STEP * 2):
    """Groups of nearby places: [(centre x, centre y, size, (x0, y0, x1, y1))], biggest first."""
    cells = {}
    for x, y in found:
        cells.setdefault((x // gap, y // gap), []).append((x, y))
    seen = set()
    groups = []
    for start in cells:
        if start in seen:
            continue
        seen.add(start)
        stack = [start]
        members = []
        while stack:
            cx, cy = stack.pop()
            members += cells[(cx, cy)]
            for dx in (-1, 0, 1):
                for dy in (-1, 0, 1):
                    n = (cx + dx, cy + dy)
                    if n in cells and n not in seen:
                        seen.add(n)
                        stack.append(n)
        xs = [p[0] for p in members]
        ys = [p[1] for p in members]
        groups.append((sum(xs) / len(xs), sum(ys) / len(ys), len(members), (min(xs), min(ys), max(xs), max(ys))))
    groups.sort(key=lambda g: -g[2])
    return groups


def _is_enemy(r, g, b):
    # The blobs' purple, and the elites', shots' and warnings' red and magenta.
    return (b >= 180 and g < 130 and r > 100 and b - g > 90) or (r > 190 and g < 100 and 60 <= b <= 160)


def _is_orange(r, g, b):
    # The bull toad's hide; but the survivor's suit, the mech and the heat
    # shield's ring are orange too, and they stay round the middle.
    return r > 200 and 80 < g < 150 and b < 80


def _is_crystal(r, g, b):
    return g > 170 and b > 150 and r < 130


def _is_blue(r, g, b):
    # Small, a blue crystal; big, a crab.
    return b > 200 and r < 120 and 100 < g < 200 or b > 190 and r < 70 and 100 < g < 140


def _rows(frame, top, bottom):
    """The sampled rows between two screen rows: each row's screen y and its red, green and blue samples."""
    rgb = frame.rgb
    width = frame.width
    for y in range(top // STEP, min(frame.height, bottom // STEP)):
        row = rgb[y * width * 3:(y + 1) * width * 3]
        yield y * STEP + STEP // 2, row[0::3], row[1::3], row[2::3]


def life_points(frame, top, bottom):
    """The life bar's green: purer than the grass's and the slugs', also under the heat shield's glow."""
    found = []
    half = STEP // 2
    for sy, reds, greens, blues in _rows(frame, top, bottom):
        for x in range(frame.width):
            g = greens[x]
            if g > 150 and blues[x] < 80 and g - reds[x] > 90 and g - blues[x] > 120:
                found.append((x * STEP + half, sy))
    return found


def kinds(frame, top, bottom):
    """The enemy, orange and crystal samples between two screen rows."""
    enemies, oranges, crystals, bluish = [], [], [], []
    width = frame.width
    half = STEP // 2
    for sy, reds, greens, blues in _rows(frame, top, bottom):
        for x in range(width):
            r, g, b = reds[x], greens[x], blues[x]
            if b > 150 and g < 130 or r > 190 and g < 100:
                if _is_enemy(r, g, b):
                    enemies.append((x * STEP + half, sy))
            elif r > 200 and b < 80:
                if _is_orange(r, g, b):
                    oranges.append((x * STEP + half, sy))
            elif b > 150 and r < 130:
                if _is_crystal(r, g, b):
                    crystals.append((x * STEP + half, sy))
                elif _is_blue(r, g, b):
                    bluish.append((x * STEP + half, sy))
    return enemies, oranges, crystals, bluish


class Field:
    """A look at the running level: the survivor at the middle, what is around it."""

    def __init__(self, frame, width, height, ignore=()):
        scale = height / 960
        # The camera follows the survivor, so it stands at the middle, until the
        # camera meets the map's edge and stops: then the survivor walks off the
        # middle towards that edge. Its life bar tells where it is.
        self.middle = (width / 2, height * 0.47)
        self.centre = self.survivor(frame, width, height, scale) or self.middle
        # The display's bars along the top are no part of the ground, nor are the
        # joystick and the buttons given in `ignore`.
        enemies, oranges, crystals, blues = kinds(frame, int(height * 0.17), height)
        keep = lambda p: not any(x0 <= p[0] <= x1 and y0 <= p[1] <= y1 for x0, y0, x1, y1 in ignore)
        cx, cy = self.centre
        self.enemies = [p for p in enemies if keep(p) and math.dist(p, (cx, cy)) > 48 * scale]
        self.enemies += [p for p in oranges if keep(p) and math.dist(p, (cx, cy)) > 150 * scale]
        # The slugs are the kit's green; grass tufts come near it, but small.
        slugs = [p for p in points(frame, GREEN, 14, (0, int(height * 0.17), width, height)) if keep(p)]
        for x, y, size, _ in blobs(slugs):
            if size >= 12 and math.dist((x, y), (cx, cy)) > 48 * scale:
                self.enemies += [(x, y)] * size
        # The survivor's visor is as blue as a crystal, and the laser's beams
        # are as cyan: a crystal is small and away from the middle.
        small = 36 * scale
        self.crystals = []
        for found, big_is_enemy in ((crystals, False), (blues, True)):
            for x, y, size, (x0, y0, x1, y1) in blobs([p for p in found if keep(p)]):
                if math.dist((x, y), (cx, cy)) <= 40 * scale:
                    continue
                if x1 - x0 < small and y1 - y0 < small and size < 10:
                    self.crystals.append((x, y))
                elif big_is_enemy:
                    self.enemies += [(x, y)] * size

        # A charge's lane: a long, thin red mark pointing at the survivor.
        self.lanes = []
        for x, y, size, (x0, y0, x1, y1) in blobs(enemies, gap=STEP * 6):
            long_side, short_side = max(x1 - x0, y1 - y0), min(x1 - x0, y1 - y0)
            if long_side > 150 * scale and long_side > 2.5 * max(short_side, 1):
                self.lanes.append((x, y))

    def survivor(self, frame, width, height, scale):
        bars = [b for b in blobs(life_points(frame, int(height * 0.17), height))
                if 4 * scale <= b[3][2] - b[3][0] <= 70 * scale and b[3][3] - b[3][1] <= 14 * scale]
        if not bars:
            return None
        mx, my = self.middle
        x, y, _, (x0, y0, x1, y1) = min(bars, key=lambda b: math.dist((b[3][0] + 30 * scale, b[1] - 75 * scale),
                                                                       (mx, my)))
        return x0 + 31 * scale, y - 75 * scale

    def edge(self):
        """The way back from a map's edge, when the camera has stopped at one."""
        dx = self.middle[0] - self.centre[0]
        dy = self.middle[1] - self.centre[1]
        slack = 20
        return (dx if abs(dx) > slack else 0.0), (dy if abs(dy) > slack else 0.0)

    def nearest(self, found):
        if not found:
            return None, math.inf
        best = min(found, key=lambda p: math.dist(p, self.centre))
        return best, math.dist(best, self.centre)
