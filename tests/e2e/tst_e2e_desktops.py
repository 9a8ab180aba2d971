#!/usr/bin/python3
"""The program's three windows and its message box as a window manager sees them: their allowed
actions and Motif hints, where their frames sit (main window and message box centred on the
screen, the message box transient for the main window, the preview over the free work area with
each panel in turn and after a maximised showing), a maximised main window that keeps its
drawing, and a minimised modal window that comes back when the program is restored from the
taskbar, and Num Lock on, the keypad typing digits. The window manager is the desktop
session's (DESKTOP_SESSION_WM), on a Wayland session the compositor managing its Xwayland; the
measured values are printed as one table row and appended to CORVALEN_ARTIFACTS/desktops.txt.
Usage (inside desktop-session.sh --wm NAME): tst_e2e_desktops.py <corvalen>"""

import json
import os
import re
import subprocess
import sys
import time

import pyatspi
from Xlib import X, display, protocol

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as d  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CORVALEN = sys.argv[1]
WM = os.environ.get("DESKTOP_SESSION_WM", "")
# A compositor manages Xwayland's windows with the rules of its X11 form.
FAMILY = WM.removesuffix("-wayland")
# Rootless Xwayland keeps no image of its root window: there each window is taken on its own.
WAYLAND = os.environ.get("XDG_SESSION_TYPE") == "wayland"
OUT = os.path.join(os.environ["CORVALEN_ARTIFACTS"], "desktops", WM or "none")

MAIN_TITLE = "Corvalen, 1.0"
ABOUT_TITLE = "Compliments of Brindlemoor Software"
PREVIEW_TITLE = "Print Preview"
# Managers that offer what the hints leave out; the others must offer exactly what they allow.
IGNORE_HINTS = {"openbox", "kwin"}

# _MOTIF_WM_HINTS functions bits of the title-bar buttons.
MWM_FUNCTIONS = 1
MWM_FUNC = {"MINIMIZE": 8, "MAXIMIZE": 16, "CLOSE": 32}
# What each window may be asked to do: its title-bar buttons, and a resize by its border.
ALLOWED = {
    "main": {"MINIMIZE", "CLOSE", "RESIZE"},
    "about": set(),
    "preview": {"CLOSE", "RESIZE"},
}
CHECKED_ACTIONS = ("MINIMIZE", "MAXIMIZE", "CLOSE", "RESIZE")
# xfwm4 lists the close action for every window; the close button follows the hints.
ALWAYS_LISTED = {"xfwm4": {"CLOSE"}}

# Panels started before the preview shows: none (a maximised showing), a strut along each edge
# in turn, none again.
PANELS = [None, ("bottom", 45), ("top", 40), ("left", 60), None]

X_DISPLAY = display.Display()


class Failures(list):
    def check(self, condition, message):
        if not condition:
            print(f"FAIL: {message}", file=sys.stderr, flush=True)
            self.append(message)


def screenshot(name, win=None):
    """The screen, or on a Wayland session the window `win` alone (nothing without one)."""
    if WAYLAND and win is None:
        return
    subprocess.run(["import", "-silent", "-window", hex(win) if WAYLAND else "root",
                    os.path.join(OUT, name)], timeout=20)


def pixel(path, point):
    out = subprocess.run(["convert", path, "-format", "%%[pixel:p{%d,%d}]" % point, "info:"],
                         capture_output=True, text=True, timeout=20).stdout
    return out.strip()


def screenshot_covering(name, point, win):
    """A screenshot in which the screen at `point` no longer shows the empty desktop: a
    compositing manager (mutter) paints a window's new frame some time after the X server has
    it. On a Wayland session, the window `win`."""
    if WAYLAND:
        return screenshot(name, win)
    background = pixel(os.path.join(OUT, "desktop.png"), point)
    path = os.path.join(OUT, name)
    try:
        d.wait_for(f"the screen at {point} painted over", lambda: screenshot(name)
                   or pixel(path, point) != background, timeout=5, interval=0.2)
    except d.Failure:
        pass  # the last screenshot stays, for a person to look at


def allowed_actions(win):
    """The window's _NET_WM_ALLOWED_ACTIONS by name; either maximise direction is MAXIMIZE."""
    out = d.run("xprop", "-id", str(win), "-notype", "_NET_WM_ALLOWED_ACTIONS")
    if "=" not in out:
        return set()
    names = {a.strip().removeprefix("_NET_WM_ACTION_") for a in out.split("=", 1)[1].split(",")}
    return {"MAXIMIZE" if n.startswith("MAXIMIZE_") else n for n in names}


def motif_functions(win):
    """The functions the window's Motif hints allow, as action names (None: no hints)."""
    out = d.run("xprop", "-id", str(win), "-notype", "_MOTIF_WM_HINTS")
    if "=" not in out:
        return None
    flags, functions = [int(v, 0) for v in out.split("=", 1)[1].split(",")][:2]
    if not flags & MWM_FUNCTIONS:
        return None
    return {name for name, bit in MWM_FUNC.items() if functions & bit}


def sizeable(win):
    """False when the window's normal hints fix its size (ICCCM), the one way X11 has to say so."""
    out = d.run("xprop", "-id", str(win), "WM_NORMAL_HINTS")
    least = re.search(r"program specified minimum size: (\d+) by (\d+)", out)
    most = re.search(r"program specified maximum size: (\d+) by (\d+)", out)
    return not (least and most and least.groups() == most.groups())


def transient_for(win):
    out = d.run("xprop", "-id", str(win), "WM_TRANSIENT_FOR")
    found = re.search(r"0x[0-9a-f]+", out)
    return int(found.group(0), 16) if found else None


def net_state(win):
    out = d.run("xprop", "-id", str(win), "-notype", "_NET_WM_STATE")
    return {s.strip().removeprefix("_NET_WM_STATE_") for s in out.split("=", 1)[1].split(",")} \
        if "=" in out else set()


def viewable(win):
    return "IsViewable" in d.run("xwininfo", "-id", str(win))


def active_window():
    found = re.search(r"0x[0-9a-f]+", d.run("xprop", "-root", "_NET_ACTIVE_WINDOW"))
    return int(found.group(0), 16) if found else 0


def work_area():
    """The free work area; kwin publishes none until a panel takes some of the screen."""
    return d.work_area() if d.cardinals(None, "_NET_WORKAREA") else (0, 0) + d.screen_size()


def centre_offset(frame):
    sw, sh = d.screen_size()
    x, y, w, h = frame
    return (x + w / 2 - sw / 2, y + h / 2 - sh / 2)


def client_message(win, atom, data):
    """A request to the window manager, sent as EWMH asks: to the root, for the window."""
    root = X_DISPLAY.screen().root
    event = protocol.event.ClientMessage(window=win, client_type=X_DISPLAY.intern_atom(atom),
                                         data=(32, (data + [0] * 5)[:5]))
    root.send_event(event, event_mask=X.SubstructureRedirectMask | X.SubstructureNotifyMask)
    X_DISPLAY.sync()


def request_maximise(win, on):
    atom = X_DISPLAY.intern_atom
    client_message(win, "_NET_WM_STATE", [1 if on else 0, atom("_NET_WM_STATE_MAXIMIZED_VERT"),
                                          atom("_NET_WM_STATE_MAXIMIZED_HORZ"), 2])


def restore_from_taskbar(win):
    """What a taskbar does when its entry is clicked: asks to activate the window."""
    client_message(win, "_NET_ACTIVE_WINDOW", [2, X.CurrentTime, 0])


class Program:
    def __init__(self):
        self.process = subprocess.Popen([CORVALEN])
        self.win = d.window(r"Corvalen, 1\.0", timeout=20)
        self.app = d.application("corvalen")
        self.main = d.wait_for("the main window's controls", lambda: next(
            (w for w in d.top_levels(self.app) if w.name == MAIN_TITLE), None))

    def button(self, name, root=None):
        return d.find(root or self.main, pyatspi.ROLE_PUSH_BUTTON, name)

    def field(self, name):
        return d.find(self.main, pyatspi.ROLE_TEXT, name)

    def top_level(self, title):
        return d.wait_for(f"{title!r} on the accessibility bus", lambda: next(
            (w for w in d.top_levels(self.app) if w.name == title
             and w.getState().contains(pyatspi.STATE_SHOWING)), None))

    def open(self, button, title):
        # An accessible press, as for closing: openbox under load has dropped a click on the
        # main window just after a modal window closed over it.
        d.activate(self.win)
        d.press(self.button(button))
        return d.window(re.escape(title), timeout=15)

    def close(self, title, button=None):
        # An accessible press: under load openbox has been seen to drop the first click on a
        # window it has just given back; clicks are e2e_main_window's business.
        d.press(self.button(button, self.top_level(title)))
        d.wait_for(f"{title!r} to close", lambda: not d.windows(re.escape(title)), timeout=10)

    def quit(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)


def settled(what, probe, good, timeout=5.0):
    """Waits for probe() to satisfy good(); returns its last value either way."""
    try:
        return d.wait_for(what, lambda: (lambda v: (v,) if good(v) else None)(probe()),
                          timeout)[0]
    except d.Failure:
        return probe()


def hints_and_actions(f, row, name, win):
    """The hints ask for what the window's title bar shows; a manager that keeps to them
    offers no other action."""
    actions = allowed_actions(win) & set(CHECKED_ACTIONS)
    functions = motif_functions(win)
    hinted = (functions or set()) | ({"RESIZE"} if sizeable(win) else set())
    row[f"{name}_actions"] = sorted(actions)
    row[f"{name}_hints"] = sorted(hinted)
    f.check(functions is not None and hinted == ALLOWED[name],
            f"{name}: hints allow {hinted}, expected {ALLOWED[name]}")
    if FAMILY not in IGNORE_HINTS:
        offered = actions - (ALWAYS_LISTED.get(FAMILY, set()) - ALLOWED[name])
        f.check(offered == ALLOWED[name],
                f"{name}: allowed actions {actions}, expected {ALLOWED[name]}")


def main_window(f, row, p):
    hints_and_actions(f, row, "main", p.win)
    offset = settled("the main window's frame centred on the screen",
                     lambda: centre_offset(d.frame_rect(p.win)),
                     lambda o: abs(o[0]) <= 0.5 and abs(o[1]) <= 0.5)
    row["main_frame"] = d.frame_rect(p.win)
    row["main_centre_offset"] = offset
    f.check(abs(offset[0]) <= 0.5 and abs(offset[1]) <= 0.5,
            f"main window frame {d.frame_rect(p.win)}: centre {offset} off the screen's")
    screenshot("main-window.png", p.win)


def num_lock(f, row, p):
    """The program switches Num Lock on as it starts; the keypad then types digits."""
    state = settled("Num Lock on", d.num_lock, lambda v: v == "on")
    row["num_lock"] = state
    f.check(state == "on", f"Num Lock {state} after the start")


# The keypad's 1 and 2 as Linux key codes, for a compositor's seat; X key codes are 8 more.
# A key code, not a keysym: for a keysym xdotool would press Num Lock's modifier itself.
KEYPAD_KEYS = (79, 80)
# Where the program's Num Lock does not reach the keys, and why.
KEYPAD_LIMITS = {
    "kwin-wayland": "under kwin_wayland Xwayland shows Num Lock on, yet its keypad keys move "
                    "the cursor",
}


def keypad(f, row, p):
    """With Num Lock on the keypad types digits. On mutter's Wayland session the keys come
    through its seat, as a real keyboard's do; kwin lets no test press keys on its seat, so
    under kwin_wayland, as under X11, they go through XTEST."""
    # The seat's keyboard comes before the click into the field, its keys after it.
    seat = d.MutterSeat() if WM == "mutter-wayland" else None
    row["keypad_through"] = "mutter's seat" if seat else "XTEST"
    field = p.field("Loan Amount")
    typed = ""
    try:
        d.activate(p.win)
        d.click(d.centre(field))
        d.wait_for("the focus in Loan Amount", lambda: d.is_focused(field), 5)
        if seat:
            seat.await_keyboard()
        d.key("ctrl+a")
        for code in KEYPAD_KEYS:
            if seat:
                seat.press(code)
            else:
                d.run("xdotool", "key", str(code + 8))
            typed += str(code - 78)
            text = settled(f"{typed} in Loan Amount", lambda: d.text_of(field),
                           lambda t: t.startswith(typed))
    finally:
        if seat:
            seat.close()
    row["keypad_typed"] = text
    if not text.startswith(typed) and WM in KEYPAD_LIMITS:
        row["keypad_limit"] = KEYPAD_LIMITS[WM]
        print(f"LIMIT under {WM}: {KEYPAD_LIMITS[WM]}", flush=True)
        return
    f.check(text.startswith(typed), f"keypad {typed} with Num Lock {d.num_lock()} typed {text!r}")


def message_box(f, row, p):
    """Years 0 shows two boxes in a row; the second opens while no window of the program is
    active, and must belong to the main window all the same."""
    years = p.field("Years")
    d.activate(p.win)
    d.click(d.centre(years))
    d.wait_for("the focus in Years", lambda: d.is_focused(years), 5)
    d.key("ctrl+a")
    d.type_text("0")
    d.key("Tab")
    row["box_transient_for_main"] = []
    row["box_centre_offset"] = []
    for n in (1, 2):
        box = d.window(r"Information", timeout=10)
        owner = transient_for(box)
        row["box_transient_for_main"].append(owner == p.win)
        f.check(owner == p.win, f"message box {n} transient for {owner and hex(owner)}, "
                f"not the main window {hex(p.win)}")
        offset = settled("the message box's frame centred on the screen",
                         lambda: centre_offset(d.frame_rect(box)),
                         lambda o: abs(o[0]) <= 0.5 and abs(o[1]) <= 0.5)
        row["box_frame"] = d.frame_rect(box)
        row["box_centre_offset"].append(offset)
        f.check(abs(offset[0]) <= 0.5 and abs(offset[1]) <= 0.5,
                f"message box {n} frame {d.frame_rect(box)}: centre {offset} off the screen's")
        screenshot(f"message-box-{n}.png", box)
        d.activate(box)
        d.key("Return")
        d.wait_for("the message box to close", lambda: box not in d.windows("Information"),
                   timeout=10)


def minimise_and_restore(f, row, p, name, win, frame):
    """Minimises the modal window as openbox and kwin let a user do; restoring the program from
    the taskbar must bring it back, still modal over the main window, where it was (`frame`)."""
    if "MINIMIZE" not in allowed_actions(win):
        row[f"{name}_restore"] = "not offered"
        return
    subprocess.run(["xdotool", "windowminimize", str(win)], timeout=10, check=True)
    d.wait_for(f"the {name} window to be minimised", lambda: not viewable(win), timeout=10)
    restore_from_taskbar(p.win)
    try:
        d.wait_for(f"the {name} window back, active, modal and in its place",
                   lambda: viewable(win) and active_window() == win and "MODAL" in net_state(win)
                   and d.frame_rect(win) == frame, timeout=10)
        row[f"{name}_restore"] = "back, active, modal"
    except d.Failure:
        row[f"{name}_restore"] = (f"viewable {viewable(win)}, active {hex(active_window())}, "
                                  f"state {net_state(win)}, frame {d.frame_rect(win)}")
        f.check(False, f"{name} after a restore from the taskbar: {row[f'{name}_restore']}")


def about_box(f, row, p):
    L, T, W, H = d.frame_rect(p.win)
    win = p.open("About...", ABOUT_TITLE)
    hints_and_actions(f, row, "about", win)
    _, _, w, h = d.frame_rect(win)
    # Centred on the main window's frame, each half difference taken toward zero.
    expected = (L + int((W - w) / 2), T + int((H - h) / 2), w, h)
    frame = settled("the About box centred on the main window", lambda: d.frame_rect(win),
                    lambda r: r == expected)
    row["about_frame"] = frame
    f.check(frame == expected, f"About box frame {frame}, expected {expected}")
    screenshot("about-box.png", win)
    minimise_and_restore(f, row, p, "about", win, expected)
    p.close(ABOUT_TITLE)


def maximised_main_window(f, row, p):
    """Where the manager maximises the main window anyway (asked as a pager or a double click on
    the title bar asks it), the controls keep their places and sizes: the space gained stays
    empty. Managers that keep to the hints refuse, and are not asked."""
    if FAMILY not in IGNORE_HINTS and "MAXIMIZE" not in allowed_actions(p.win):
        row["main_maximised"] = "refused by the hints"
        return
    controls = [d.find(p.main, pyatspi.ROLE_TABLE, "APR table"), p.field("Loan Amount"),
                p.button("Exit")]

    def places():
        x, y, _, _ = d.client_rect(p.win)
        out = []
        for c in controls:
            e = c.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            out.append((e.x - x, e.y - y, e.width, e.height))
        return out

    before = places()
    request_maximise(p.win, True)
    try:
        d.wait_for("the main window maximised", lambda: {"MAXIMIZED_VERT", "MAXIMIZED_HORZ"}
                   <= net_state(p.win) and d.client_rect(p.win)[2] > 600, timeout=5)
    except d.Failure:
        row["main_maximised"] = "refused"
        return
    after = settled("the controls in their places", places, lambda v: v == before)
    screenshot("main-window-maximised.png", p.win)
    row["main_maximised"] = "drawing kept" if after == before else f"moved {after}"
    f.check(after == before, f"maximised main window: controls moved from {before} to {after}")
    def restored():
        return not net_state(p.win) & {"MAXIMIZED_VERT"} and d.client_rect(p.win)[2] < 600

    # Under load openbox has been seen to drop the request; a pager would send it again.
    for attempt in range(3):
        request_maximise(p.win, False)
        try:
            d.wait_for("the main window restored", restored, timeout=10)
            return
        except d.Failure:
            if attempt == 2:
                raise d.Failure(f"the main window not restored: state {sorted(net_state(p.win))}, "
                                f"client {d.client_rect(p.win)}")


def preview(f, row, p):
    screen = (0, 0) + d.screen_size()
    # The empty desktop, to tell the preview's frame from it in a screenshot.
    screenshot("desktop.png")
    row["preview"] = []
    win = None
    for panel in PANELS:
        dock = None
        if panel:
            dock = subprocess.Popen([sys.executable, os.path.join(HERE, "strut-dock.py"),
                                     *map(str, panel)], stdout=subprocess.PIPE)
            d.wait_for(f"the work area to leave room for a {panel} panel",
                       lambda: work_area() != screen, timeout=10)
        try:
            win = p.open("Print Preview", PREVIEW_TITLE)
            if panel is None and not row["preview"]:
                hints_and_actions(f, row, "preview", win)
            area = work_area()
            # A manager that waits for the program to draw the new size (kwin) takes as long as
            # the drawing of a whole page does on a loaded machine.
            frame = settled("the preview over the free work area", lambda: d.frame_rect(win),
                            lambda r: r == area, timeout=20)
            label = f"{panel[0]} {panel[1]}" if panel else "none"
            row["preview"].append((label, frame, area))
            f.check(frame == area, f"panel {label}: preview frame {frame}, work area {area}, "
                    f"client {d.client_rect(win)}, state {sorted(net_state(win))}")
            # Near the work area's bottom right corner, where the frame ends and no other window is.
            corner = (area[0] + area[2] - 3, area[1] + area[3] - 3)
            screenshot_covering(f"preview-{label.replace(' ', '-')}.png", corner, win)
            if panel and panel[0] == "left":
                minimise_and_restore(f, row, p, "preview", win, area)
            p.close(PREVIEW_TITLE, "Close")
        finally:
            if dock:
                dock.terminate()
                dock.wait(5)
        d.wait_for("the work area to be the whole screen again",
                   lambda: work_area() == screen, timeout=10)


def main():
    os.makedirs(OUT, exist_ok=True)
    for old in os.listdir(OUT):
        os.remove(os.path.join(OUT, old))
    row = {"wm": WM, "screenshots": "windows only: rootless Xwayland has no root window image"
           if WAYLAND else "screen"}
    f = Failures()
    p = None
    started = time.monotonic()
    try:
        # Off before the start, so that only the program can have switched it on.
        d.run("numlockx", "off")
        d.wait_for("Num Lock off", lambda: d.num_lock() == "off", timeout=5)
        p = Program()
        for step in (main_window, num_lock, message_box, about_box, maximised_main_window, preview,
                     keypad):
            print(f"-- {step.__name__}", flush=True)
            step(f, row, p)
    except (d.Failure, subprocess.SubprocessError) as failure:
        screenshot("failure.png", p and p.win)
        f.append(str(failure))
        print(f"FAIL: {failure}", file=sys.stderr)
    finally:
        if p:
            p.quit()
    row["seconds"] = round(time.monotonic() - started, 1)
    line = json.dumps(row)
    print(f"ROW {line}", flush=True)
    with open(os.path.join(os.environ["CORVALEN_ARTIFACTS"], "desktops.txt"), "a") as table:
        table.write(line + "\n")
    if f:
        print(f"FAIL: {len(f)} check(s) failed under {WM}", file=sys.stderr)
        return 1
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
