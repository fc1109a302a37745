"""The game's memory as the journey goes: its resident size every second,
with the step the screen was at, and where the memory sits now and then."""

import os
import threading
import time


def resident(pid):
    """VmRSS and VmHWM in MB, or None once the process is gone."""
    try:
        with open(f"/proc/{pid}/status") as status:
            values = {}
            for line in status:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM"):
                    values[key] = int(rest.split()[0]) / 1024
            return values.get("VmRSS"), values.get("VmHWM")
    except (OSError, ValueError):
        return None


def where(pid):
    """Resident MB by kind of mapping: the C heap, anonymous memory (the
    allocator's other arenas, big blocks, the software card's pictures),
    the graphics driver's files, other files, the rest."""
    kinds = {"heap": 0, "anon": 0, "anon_big": 0, "driver": 0, "files": 0, "other": 0}
    try:
        with open(f"/proc/{pid}/smaps") as smaps:
            kind = "other"
            for line in smaps:
                first = line.split(None, 1)[0]
                if "-" in first and not first.endswith(":"):
                    fields = line.split(None, 5)
                    name = fields[5].strip() if len(fields) > 5 else ""
                    if name == "[heap]":
                        kind = "heap"
                    elif not name:
                        kind = "anon"
                    elif name.startswith("/") and any(n in name for n in ("dri", "LLVM", "gallium", "mesa", "GL")):
                        kind = "driver"
                    elif name.startswith("/"):
                        kind = "files"
                    else:
                        kind = "other"
                elif first == "Rss:":
                    kb = int(line.split()[1])
                    # One anonymous block of 4 MB or more: a picture's pixels
                    # (ours or the driver's copy) more than anything else.
                    kinds["anon_big" if kind == "anon" and kb >= 4096 else kind] += kb / 1024
    except (OSError, ValueError, IndexError):
        return None
    return kinds


class Memory:
    """Samples the process it watches each second into a file of lines
    `seconds start step rss_mb`, a breakdown every ten seconds, and sums up
    the peak and the last figure of every step."""

    def __init__(self, path):
        self.out = open(path, "w")
        self.out.write("# seconds start step rss_mb [heap anon anon_big driver files other]\n")
        self.began = time.monotonic()
        self.pid = None
        self.start = 0
        self.step = "-"
        self.steps = []  # [start, step, peak, last, samples]
        self.lock = threading.Lock()
        self.done = threading.Event()
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def watch(self, pid):
        with self.lock:
            self.pid = pid
            self.start += 1
            self._enter("start")

    def at(self, step):
        with self.lock:
            self._enter(step)

    def _enter(self, step):
        self.step = step
        self.steps.append([self.start, step, 0.0, 0.0, 0])

    def _run(self):
        tick = 0
        while not self.done.wait(1.0):
            with self.lock:
                pid = self.pid
                start, step = self.start, self.step
            if pid is None:
                continue
            got = resident(pid)
            if not got or got[0] is None:
                continue
            rss = got[0]
            line = f"{time.monotonic() - self.began:.0f}\t{start}\t{step}\t{rss:.0f}"
            if tick % 10 == 0:
                kinds = where(pid)
                if kinds:
                    line += "\t" + " ".join(f"{k}={v:.0f}" for k, v in kinds.items())
            tick += 1
            with self.lock:
                entry = self.steps[-1]
                entry[2] = max(entry[2], rss)
                entry[3] = rss
                entry[4] += 1
                self.out.write(line + "\n")
                self.out.flush()

    def stop(self):
        self.done.set()
        self.thread.join(5)
        with self.lock:
            # Steps in a row of the same name (a run's pictures every 30 s) are one.
            merged = []
            for start, step, peak, last, samples in self.steps:
                if not samples:
                    continue
                if merged and merged[-1][0] == start and merged[-1][1] == step:
                    merged[-1][2] = max(merged[-1][2], peak)
                    merged[-1][3] = last
                    merged[-1][4] += samples
                else:
                    merged.append([start, step, peak, last, samples])
            lines = [f"# start {s} {name}: peak {peak:.0f} MB, last {last:.0f} MB over {n} s"
                     for s, name, peak, last, n in merged]
            overall = max((m[2] for m in merged), default=0)
            lines.append(f"# peak {overall:.0f} MB")
            self.out.write("\n".join(lines) + "\n")
            self.out.close()
            return lines
