"""A player at the window: waits on what the screen shows, taps, and plays a
level with a thumb on the joystick, seeing only pixels."""

import math
import os
import time

import sight


class Player:
    def __init__(self, screen, shots, log=print, on_shot=None):
        self.screen = screen
        self.on_shot = on_shot
        self.shots = shots
        self.log = log
        self.width, self.height = screen.width, screen.height
        self.count = 0

    # Looking.

    def frame(self, step=sight.STEP):
        return self.screen.grab(step)

    def shot(self, name):
        self.count += 1
        path = os.path.join(self.shots, f"{self.count:02d}_{name}.png")
        self.screen.grab(1).save_png(path)
        self.log(f"  picture {path}")
        if self.on_shot:
            self.on_shot(name)
        return path

    def wait_for(self, what, look, timeout=60, every=0.1):
        """Waits until look(frame) gives something true, and returns it."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = look(self.frame())
            if found:
                return found
            time.sleep(every)
        self.shot("timeout")
        raise TimeoutError(f"{what} did not show within {timeout} s")

    def tap(self, x, y):
        self.screen.tap(x, y)

    def px(self, fx, fy):
        """A place given as fractions of the screen."""
        return int(fx * self.width), int(fy * self.height)

    # The run.

    def dimmed(self, frame):
        """A panel or a popup holds the level: the field along both edges goes dark."""
        h = self.height
        left = sight.mean_luminance(frame, (0, int(h * 0.2), int(self.width * 0.07), int(h * 0.95)))
        right = sight.mean_luminance(frame, (int(self.width * 0.93), int(h * 0.2), self.width, int(h * 0.95)))
        return max(left, right) < 95

    def buttons(self, frame, palette, box=None, least=30):
        box = box or (0, 0, self.width, self.height)
        return [b for b in sight.blobs(sight.points(frame, palette, 22, box)) if b[2] >= least]

    def cards(self, frame):
        """The level-up cards (and the tutorial's banners): wide cream cards stacked in the middle."""
        w, h = self.width, self.height
        return [b for b in self.buttons(frame, sight.CREAM, (0, int(h * 0.25), w, int(h * 0.9)), least=200)
                if b[3][2] - b[3][0] > w * 0.6]

    def wheel(self, frame):
        """The loot wheel of a chest: "spin" with the place of its orange button in the
        wheel's middle, or "take" with the place of the green button under the prizes
        (a blue "Spin again" above it asks for a video)."""
        w, h = self.width, self.height
        spin = self.buttons(frame, sight.ORANGE, (int(w * 0.3), int(h * 0.34), int(w * 0.7), int(h * 0.48)), least=40)
        if spin and spin[0][3][2] - spin[0][3][0] > w * 0.2:
            return "spin", (spin[0][0], spin[0][1])
        again = self.buttons(frame, sight.BLUE, (int(w * 0.25), int(h * 0.76), int(w * 0.75), int(h * 0.86)), least=40)
        take = self.buttons(frame, sight.GREEN, (int(w * 0.2), int(h * 0.84), int(w * 0.8), int(h * 0.95)), least=40)
        if again and take:
            return "take", (take[0][0], take[0][1])
        return None

    def answer_panel(self, frame):
        """Answers what holds the level; returns what it did, or None to keep looking."""
        wheel = self.wheel(frame)
        if wheel:
            self.tap(*wheel[1])
            return wheel[0]
        cards = self.cards(frame)
        if len(cards) >= 2:
            top = min(cards, key=lambda b: b[1])
            self.tap(top[0], top[1])
            return "card"
        return None


def unit(x, y):
    length = math.hypot(x, y)
    return (x / length, y / length) if length > 1e-6 else (0.0, 0.0)


class Thumb:
    """A finger on the joystick: down once where a thumb rests, then moved."""

    def __init__(self, screen, rest, reach, idle):
        self.screen = screen
        self.rest = rest
        self.reach = reach
        self.idle = idle  # where the joystick waits, untouched
        self.since = None

    def steer(self, direction):
        x, y = self.rest
        if not self.screen.pressed:
            self.screen.down(x, y)
            self.since = time.monotonic()
        self.screen.move(x + direction[0] * self.reach, y + direction[1] * self.reach)

    def unheard(self, frame):
        """The finger is down, yet the joystick still waits at its place: the press
        went to something else (a panel fading out under it). Lift and press again."""
        if not self.screen.pressed or time.monotonic() - self.since < 0.5:
            return False
        x, y = self.idle
        step = sight.STEP
        for dx, dy in ((0, -10), (0, 0), (-10, 0), (10, 0)):
            r, g, b = frame.pixel(int(x + dx) // step, int(y + dy) // step)
            if min(r, g, b) < 205:
                return False
        return True

    def lift(self):
        if self.screen.pressed:
            self.screen.up()


class Kite:
    """Keeps the crowd at arm's length while the guns work, as a player kites:
    closes in on a thin crowd, backs off from a close one, circles when all
    is clear, and detours for crystals when nothing is near."""

    UNIT = 40.0  # screen pixels per world unit at 540 x 960

    def __init__(self, width, height):
        self.width, self.height = width, height
        self.started = time.monotonic()

    def direction(self, field):
        cx, cy = field.centre
        u = self.UNIT * self.height / 960
        ax = ay = 0.0
        for x, y in field.enemies:
            dx, dy = (cx - x) / u, (cy - y) / u
            d = max(0.3, math.hypot(dx, dy))
            if d < 5.5:
                ax += dx / (d ** 3) / 60
                ay += dy / (d ** 3) / 60
        # Off the middle, the camera stands at an edge of the map: back from it.
        ex, ey = field.edge()
        ax += ex / 30
        ay += ey / 30
        # Off a charge's lane, sideways, on the side of the open middle.
        for lx, ly in field.lanes:
            px, py = unit(-(cy - ly), cx - lx)
            mx, my = field.middle
            if px * (mx - cx) + py * (my - cy) < 0:
                px, py = -px, -py
            return unit(px * 3 + ax, py * 3 + ay)
        nearest, close = field.nearest(field.enemies)
        close /= u
        crystal, far = field.nearest(field.crystals)
        if crystal and far / u < 8 and close > 3:
            gx, gy = unit(crystal[0] - cx, crystal[1] - cy)
            return unit(gx + ax * 4, gy + ay * 4)
        if nearest and close > 4.5:
            gx, gy = unit(nearest[0] - cx, nearest[1] - cy)
            return unit(gx + ax * 4, gy + ay * 4)
        if nearest:
            gx, gy = unit(cx - nearest[0], cy - nearest[1])
            return unit(ax * 8 + gx, ay * 8 + gy)
        angle = (time.monotonic() - self.started) * 0.35
        return unit(math.cos(angle) * 0.6 + ax * 8, math.sin(angle) * 0.6 + ay * 8)


class Level:
    """Plays the running level until its results show: steers by the kite,
    taps the mech's button when it lights up, takes the first level-up card
    and taps past the panels that hold the clock."""

    def __init__(self, player, results, name="level"):
        self.name = name
        self.player = player
        self.results = results  # look(frame) -> True once the level's results are up
        w, h = player.width, player.height
        self.thumb = Thumb(player.screen, (w // 2, int(h * 0.73)), int(h * 0.0625), (w // 2, int(h * 0.833)))
        self.represses = 0
        self.kite = Kite(w, h)
        # Where the joystick and the mech's button sit: not the ground.
        self.ignore = [(int(w * 0.28), int(h * 0.6), int(w * 0.72), int(h * 0.86)),
                       (int(w * 0.72), int(h * 0.68), w, int(h * 0.88))]
        self.mech = (int(w * 0.72), int(h * 0.68), w, int(h * 0.88))
        self.panels = 0
        self.cards = 0
        trace = os.environ.get("WINDOW_PLAY_TRACE")
        self.trace = open(trace, "a") if trace else None

    def mech_lit(self, frame):
        # Ready, its button glows yellow round a teal ring; spent or charging, it is dark.
        glow = sight.points(frame, sight.YELLOW, 40, self.mech)
        if len(glow) < 40:
            return None
        ring = [b for b in sight.blobs(sight.points(frame, sight.TEAL, 30, self.mech)) if b[2] > 40]
        return ring[0] if ring else None

    def play(self, limit, stop=None):
        """Plays for at most `limit` seconds; returns "results", "stopped" (stop(frame) held) or "time"."""
        p = self.player
        end = time.monotonic() + limit
        answered = 0.0
        seen_panel = False
        next_look = time.monotonic() + 20
        mech_again = 0.0
        try:
            while time.monotonic() < end:
                frame = p.frame()
                if stop and stop(frame):
                    return "stopped"
                if p.dimmed(frame):
                    self.thumb.lift()
                    if len(p.cards(frame)) < 2 and self.results(frame):
                        # The level-up cards spring in under their green reroll
                        # button: the results are what still stands a moment later.
                        time.sleep(0.8)
                        again = p.frame()
                        if len(p.cards(again)) < 2 and self.results(again):
                            return "results"
                        continue
                    # A panel fades in and takes taps only after a moment: look, then answer.
                    if not seen_panel:
                        seen_panel = True
                        answered = time.monotonic()
                    elif time.monotonic() - answered > 0.8:
                        if self.panels + self.cards < 40:
                            p.shot(f"{self.name}_panel")
                        did = p.answer_panel(frame)
                        if did == "card":
                            self.cards += 1
                        else:
                            self.panels += 1
                            if did is None:
                                p.tap(p.width // 2, int(p.height * 0.885))
                        answered = time.monotonic()
                    time.sleep(0.1)
                    continue
                seen_panel = False
                lit = self.mech_lit(frame) if time.monotonic() > mech_again else None
                if lit:
                    mech_again = time.monotonic() + 2
                    self.thumb.lift()
                    p.log("  the mech's button lights up: tapped")
                    p.tap(int(lit[0]), int(lit[1]))
                    time.sleep(0.3)
                    continue
                if time.monotonic() > next_look:
                    p.shot(f"{self.name}_play")
                    next_look = time.monotonic() + 30
                if self.thumb.unheard(frame):
                    self.thumb.lift()
                    self.represses += 1
                    time.sleep(0.05)
                field = sight.Field(frame, p.width, p.height, self.ignore)
                heading = self.kite.direction(field)
                if self.trace:
                    self.trace.write(f"{time.monotonic():.2f} {heading[0]:+.2f} {heading[1]:+.2f} "
                                     f"enemies {len(field.enemies)} crystals {len(field.crystals)} "
                                     f"survivor {field.centre[0]:.0f} {field.centre[1]:.0f}\n")
                self.thumb.steer(heading)
                time.sleep(0.03)
            return "time"
        finally:
            self.thumb.lift()
