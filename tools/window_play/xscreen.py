"""The X server as a player meets it: the screen's pixels, and a mouse.

Pixels come from the frame buffer file that Xvfb keeps with -fbdir (an XWD
image, mapped into memory); input goes through the XTEST extension, so the
game sees the same events a real mouse makes.
"""

import ctypes
import ctypes.util
import mmap
import os
import struct
import time
import zlib


class _ClientMessage(ctypes.Structure):
    _fields_ = [
        ("type", ctypes.c_int),
        ("serial", ctypes.c_ulong),
        ("send_event", ctypes.c_int),
        ("display", ctypes.c_void_p),
        ("window", ctypes.c_ulong),
        ("message_type", ctypes.c_ulong),
        ("format", ctypes.c_int),
        ("data", ctypes.c_long * 5),
    ]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33
_NO_EVENT_MASK = 0
_REVERT_TO_PARENT = 2
_POINTER_ROOT = 1


def _load(name):
    path = ctypes.util.find_library(name)
    if not path:
        raise RuntimeError(f"lib{name} is missing (it comes with the X client libraries)")
    return ctypes.CDLL(path)


class Frame:
    """One picture of the screen: rows of (r, g, b) bytes, read at once."""

    def __init__(self, width, height, rgb):
        self.width = width
        self.height = height
        self.rgb = rgb  # bytes, 3 per pixel, row by row

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return self.rgb[i], self.rgb[i + 1], self.rgb[i + 2]

    def save_png(self, path):
        raw = bytearray()
        stride = self.width * 3
        for y in range(self.height):
            raw.append(0)
            raw += self.rgb[y * stride:(y + 1) * stride]

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)
        with open(path, "wb") as out:
            out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                      chunk(b"IDAT", zlib.compress(bytes(raw), 6)) + chunk(b"IEND", b""))


class XScreen:
    """Screen 0 of one Xvfb display: its pixels by file, its mouse by XTEST."""

    def __init__(self, display, fbdir):
        self.path = os.path.join(fbdir, "Xvfb_screen0")
        self._file = open(self.path, "rb")
        self._map = mmap.mmap(self._file.fileno(), 0, access=mmap.ACCESS_READ)
        fields = struct.unpack(">25I", self._map[:100])
        header_size, _, _, _, self.width, self.height = fields[:6]
        self._little = fields[7] == 0
        self._bpp = fields[11]
        self._stride = fields[12]
        colours = fields[19]
        if self._bpp != 32:
            raise RuntimeError(f"the screen must have 24-bit colour (found {self._bpp} bits a pixel)")
        self._pixels = header_size + colours * 12

        self._x = _load("X11")
        self._xtst = _load("Xtst")
        self._x.XOpenDisplay.restype = ctypes.c_void_p
        self._x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x.XInternAtom.restype = ctypes.c_ulong
        self._x.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self._x.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                       ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                       ctypes.POINTER(ctypes.c_uint)]
        self._x.XFetchName.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_char_p)]
        self._x.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                       ctypes.POINTER(_Event)]
        self._x.XFlush.argtypes = [ctypes.c_void_p]
        self._x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x.XFree.argtypes = [ctypes.c_void_p]
        self._x.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_ulong]
        self._x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x.XMoveResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                              ctypes.c_uint, ctypes.c_uint]
        self._xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self._xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self._display = self._x.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display}")
        self._pressed = False

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None
        self._map.close()
        self._file.close()

    # Pixels.

    def grab(self, step=1):
        """The whole screen (every `step`-th pixel of every `step`-th row) as a Frame."""
        m = self._map
        width = (self.width + step - 1) // step
        rows = []
        r_at, b_at = (2, 0) if self._little else (1, 3)
        for y in range(0, self.height, step):
            start = self._pixels + y * self._stride
            line = m[start:start + self.width * 4]
            out = bytearray(width * 3)
            out[0::3] = line[r_at::4 * step]
            out[1::3] = line[1 if self._little else 2::4 * step]
            out[2::3] = line[b_at::4 * step]
            rows.append(bytes(out))
        return Frame(width, len(rows), b"".join(rows))

    # The mouse, as a finger.

    def _flush(self):
        self._x.XFlush(self._display)

    def move(self, x, y):
        self._xtst.XTestFakeMotionEvent(self._display, -1, int(x), int(y), 0)
        self._flush()

    def down(self, x, y):
        self.move(x, y)
        self._xtst.XTestFakeButtonEvent(self._display, 1, 1, 0)
        self._pressed = True
        self._flush()

    def up(self):
        self._xtst.XTestFakeButtonEvent(self._display, 1, 0, 0)
        self._pressed = False
        self._flush()

    @property
    def pressed(self):
        return self._pressed

    def tap(self, x, y, hold=0.08):
        if self._pressed:
            self.up()
        self.down(x, y)
        time.sleep(hold)
        self.up()

    # Windows.

    def windows(self):
        """The top-level windows: (id, name)."""
        root = ctypes.c_ulong()
        parent = ctypes.c_ulong()
        children = ctypes.POINTER(ctypes.c_ulong)()
        count = ctypes.c_uint()
        found = []
        if self._x.XQueryTree(self._display, self._x.XDefaultRootWindow(self._display), ctypes.byref(root),
                              ctypes.byref(parent), ctypes.byref(children), ctypes.byref(count)):
            for i in range(count.value):
                window = children[i]
                name = ctypes.c_char_p()
                title = ""
                if self._x.XFetchName(self._display, window, ctypes.byref(name)) and name.value:
                    title = name.value.decode(errors="replace")
                    self._x.XFree(name)
                found.append((window, title))
            if children:
                self._x.XFree(children)
        return found

    def focus_away(self):
        """Gives the keyboard focus to the screen's root, as switching to another
        window does: the game's window gets its focus-out."""
        root = self._x.XDefaultRootWindow(self._display)
        self._x.XSetInputFocus(self._display, root, _REVERT_TO_PARENT, 0)
        self._x.XSync(self._display, 0)

    def focus_back(self):
        """The focus follows the pointer again, as on a screen without a window manager."""
        self._x.XSetInputFocus(self._display, _POINTER_ROOT, _REVERT_TO_PARENT, 0)
        self._x.XSync(self._display, 0)

    def fill(self, title):
        """Moves the window of that title to the screen's corner and makes it the screen's size, as a player
        maximising it would; how many windows were found."""
        found = 0
        for window, name in self.windows():
            if name == title:
                self._x.XMoveResizeWindow(self._display, window, 0, 0, self.width, self.height)
                found += 1
        self._x.XSync(self._display, 0)
        return found

    def close_window(self, title):
        """Asks the window of that title to close, as a window's close button does."""
        protocols = self._x.XInternAtom(self._display, b"WM_PROTOCOLS", 0)
        delete = self._x.XInternAtom(self._display, b"WM_DELETE_WINDOW", 0)
        sent = 0
        for window, name in self.windows():
            if name != title:
                continue
            event = _Event()
            event.client.type = _CLIENT_MESSAGE
            event.client.window = window
            event.client.message_type = protocols
            event.client.format = 32
            event.client.data[0] = delete
            event.client.data[1] = 0  # CurrentTime
            self._x.XSendEvent(self._display, window, 0, _NO_EVENT_MASK, ctypes.byref(event))
            sent += 1
        self._x.XSync(self._display, 0)
        return sent
