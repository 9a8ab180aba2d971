#!/usr/bin/python3
"""A panel as desktops have them: a dock window along one screen edge that reserves a strut,
so the window manager's work area shrinks by its thickness. Runs until it is terminated.
Usage: strut-dock.py top|bottom|left|right THICKNESS"""

import signal
import sys

from Xlib import X, Xutil, display

edge, thickness = sys.argv[1], int(sys.argv[2])
d = display.Display()
screen = d.screen()
sw, sh = screen.width_in_pixels, screen.height_in_pixels
x, y, w, h = {
    "top": (0, 0, sw, thickness),
    "bottom": (0, sh - thickness, sw, thickness),
    "left": (0, 0, thickness, sh),
    "right": (sw - thickness, 0, thickness, sh),
}[edge]
# _NET_WM_STRUT_PARTIAL: left, right, top, bottom, then the start and end of each along its edge.
strut = {
    "left": [thickness, 0, 0, 0, 0, sh - 1, 0, 0, 0, 0, 0, 0],
    "right": [0, thickness, 0, 0, 0, 0, 0, sh - 1, 0, 0, 0, 0],
    "top": [0, 0, thickness, 0, 0, 0, 0, 0, 0, sw - 1, 0, 0],
    "bottom": [0, 0, 0, thickness, 0, 0, 0, 0, 0, 0, 0, sw - 1],
}[edge]

win = screen.root.create_window(x, y, w, h, 0, screen.root_depth, X.InputOutput,
                                background_pixel=screen.black_pixel)
atom = d.intern_atom
win.change_property(atom("_NET_WM_WINDOW_TYPE"), atom("ATOM"), 32,
                    [atom("_NET_WM_WINDOW_TYPE_DOCK")])
win.change_property(atom("_NET_WM_STRUT_PARTIAL"), atom("CARDINAL"), 32, strut)
win.change_property(atom("_NET_WM_STRUT"), atom("CARDINAL"), 32, strut[:4])
win.set_wm_name("strut-dock")
# Without a position of its own the window manager would place the panel where it likes.
win.set_wm_normal_hints(flags=Xutil.USPosition | Xutil.PPosition | Xutil.USSize, x=x, y=y,
                        width=w, height=h)
win.map()
d.sync()
print(f"0x{win.id:x}", flush=True)

signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
while True:
    d.next_event()
