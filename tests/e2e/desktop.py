"""Reads and drives a program on a desktop session (desktop-session.sh) the way a user and a
screen reader do: windows and frames through the X server and the window manager, keys and
clicks through xdotool, controls, texts and focus through AT-SPI. Every wait is bounded."""

import re
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402
from Xlib import X, display  # noqa: E402

# An application that stops answering must fail a call, not hang the test.
Atspi.set_timeout(5000, 15000)


class Failure(Exception):
    pass


def wait_for(what, probe, timeout=10.0, interval=0.1):
    """Polls probe() until it returns something true, or fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        try:
            value = probe()
        except Exception:  # a window or control that is just going away
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out waiting for {what}")
        time.sleep(interval)


def run(*args, timeout=10):
    return subprocess.run(args, capture_output=True, text=True, timeout=timeout, check=True).stdout


# --- X server and window manager -------------------------------------------------------------


def windows(title):
    """Visible client windows whose _NET_WM_NAME matches the regular expression exactly. Only a
    window the manager has set WM_STATE on counts: a manager's own frame may carry the title."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", title],
                           capture_output=True, text=True, timeout=10).stdout.split()
    return [int(w) for w in found
            if re.fullmatch(title, wm_name(int(w)) or "") and is_client(int(w))]


def is_client(win):
    out = subprocess.run(["xprop", "-id", str(win), "WM_STATE"], capture_output=True, text=True,
                         timeout=10).stdout
    return "window state:" in out


def window(title, timeout=10.0):
    return wait_for(f"a window titled {title!r}", lambda: windows(title), timeout)[0]


def wm_name(win):
    """The title the window manager shows (_NET_WM_NAME, else WM_NAME)."""
    out = subprocess.run(["xdotool", "getwindowname", str(win)], capture_output=True,
                         timeout=10).stdout
    return out.decode("utf-8", "replace").rstrip("\n") if out else None


def cardinals(win, prop):
    target = ["-root"] if win is None else ["-id", str(win)]
    out = run("xprop", *target, "-notype", prop)
    if "=" not in out:
        return None
    return [int(v) for v in out.split("=", 1)[1].split(",")]


def client_rect(win):
    """The client area in root coordinates: x, y, width, height."""
    info = run("xwininfo", "-id", str(win))
    field = lambda name: int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
    return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
            field("Height"))


def frame_rect(win):
    """The outer frame the window manager drew around the window: x, y, width, height."""
    left, right, top, bottom = cardinals(win, "_NET_FRAME_EXTENTS") or (0, 0, 0, 0)
    x, y, w, h = client_rect(win)
    return (x - left, y - top, w + left + right, h + top + bottom)


def work_area():
    """The part of the screen the window manager leaves free of panels: x, y, width, height."""
    return tuple(cardinals(None, "_NET_WORKAREA")[:4])


def screen_size():
    info = run("xwininfo", "-root")
    return (int(re.search(r"Width:\s+(\d+)", info).group(1)),
            int(re.search(r"Height:\s+(\d+)", info).group(1)))


def num_lock():
    """The Num Lock indicator as the X server shows it: "on" or "off"."""
    return run("xset", "q").split("Num Lock:")[1].split()[0]


def activate(win):
    run("xdotool", "windowactivate", "--sync", str(win))


def key(*keys):
    run("xdotool", "key", "--clearmodifiers", *keys)


def type_text(text):
    run("xdotool", "type", "--delay", "40", "--", text)


def click(point):
    x, y = point
    run("xdotool", "mousemove", str(x), str(y), "click", "1")


class MutterSeat:
    """Keys pressed on mutter's own seat through its remote desktop interface, the way a real
    keyboard's keys reach an X11 program on a Wayland session: the compositor hands them to
    Xwayland with its own modifiers. XTEST input goes into Xwayland directly instead."""

    NAME = "org.gnome.Mutter.RemoteDesktop"
    LEFT_SHIFT = 42

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        self.session = self.call("/org/gnome/Mutter/RemoteDesktop", "", "CreateSession")[0]
        self.call(self.session, ".Session", "Start")
        self.x = display.Display()
        # mutter adds the seat's keyboard with its first key, which goes astray.
        self.press(self.LEFT_SHIFT)

    def await_keyboard(self):
        """mutter 48 hands the new keyboard's keys to Xwayland once a window of Xwayland's has
        been clicked after it came: Shift is held down until Xwayland sees it."""
        wait_for("Xwayland to see Shift held on mutter's seat",
                 lambda: self.key(self.LEFT_SHIFT, True) or self.shift_held(), interval=0.5)
        self.key(self.LEFT_SHIFT, False)
        wait_for("Xwayland to see Shift released", lambda: not self.shift_held())

    def call(self, path, interface, method, args=None):
        return self.bus.call_sync(self.NAME, path, self.NAME + interface, method, args, None,
                                  Gio.DBusCallFlags.NONE, 5000, None).unpack()

    def key(self, evdev_code, down):
        self.call(self.session, ".Session", "NotifyKeyboardKeycode",
                  GLib.Variant("(ub)", (evdev_code, down)))

    def shift_held(self):
        return bool(self.x.screen().root.query_pointer().mask & X.ShiftMask)

    def press(self, evdev_code):
        self.key(evdev_code, True)
        self.key(evdev_code, False)

    def close(self):
        self.call(self.session, ".Session", "Stop")
        self.x.close()


# --- AT-SPI ------------------------------------------------------------------------------------


def application(name, timeout=20.0):
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        return next((a for a in desktop if a is not None and a.name == name), None)

    return wait_for(f"the application {name!r} on the accessibility bus", probe, timeout)


def top_levels(app):
    return [app.getChildAtIndex(i) for i in range(app.childCount)]


def find(root, role, name=None):
    """The first control below root with this role (and name); None when there is none."""
    return pyatspi.findDescendant(
        root, lambda a: a.getRole() == role and (name is None or a.name == name))


def find_all(root, role):
    return pyatspi.findAllDescendants(root, lambda a: a.getRole() == role)


def is_focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def focused(root):
    """The name and role of the control that has the keyboard focus, or None."""
    hit = pyatspi.findDescendant(root, lambda a: a.getRole() != pyatspi.ROLE_TABLE_CELL
                                 and is_focused(a))
    return (hit.getRoleName(), hit.name) if hit else None


def text_of(accessible):
    t = accessible.queryText()
    return t.getText(0, t.characterCount)


def centre(accessible):
    e = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (e.x + e.width // 2, e.y + e.height // 2)


def table_texts(table):
    """The table as shown: the column headers above, each row's header before its cells, and an
    empty corner where the headers meet."""
    t = table.queryTable()
    head = [""] + [t.getColumnHeader(c).name for c in range(t.nColumns)]
    return [head] + [[t.getRowHeader(r).name] + [t.getAccessibleAt(r, c).name
                                                 for c in range(t.nColumns)]
                     for r in range(t.nRows)]


def press(accessible):
    """The accessible press action, as a screen reader or voice control performs it."""
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    return action.doAction(names.index("Press"))


if __name__ == "__main__":
    # desktop.py press APPLICATION BUTTON: one accessible press, as an assistive tool does it;
    # exits 0 once the application has answered it.
    import sys

    _, command, app_name, button_name = sys.argv
    assert command == "press"
    button = wait_for(f"the button {button_name!r}",
                      lambda: find(application(app_name), pyatspi.ROLE_PUSH_BUTTON, button_name))
    try:
        press(button)
    except Exception as error:
        sys.exit(f"the press on {button_name!r} got no answer: {error}")
