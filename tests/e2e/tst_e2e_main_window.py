#!/usr/bin/python3
"""The real program on a desktop with a window manager, used through the keyboard and mouse and
read the way a screen reader reads it. Checks the grid against corvalen-table, the messages and
their order, the focus after each step, the window titles, the About box's place, the preview's
frame over the free work area with and without a panel, and that accessible presses answer.
Usage (inside desktop-session.sh): tst_e2e_main_window.py <corvalen> <corvalen-table> [step...]"""

import csv
import os
import re
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as d  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
CORVALEN, TABLE = sys.argv[1], sys.argv[2]
OUT = os.environ["CORVALEN_ARTIFACTS"]

MAIN_TITLE = "Corvalen, 1.0"
ABOUT_TITLE = "Compliments of Brindlemoor Software"
RANGE = "The number of years must be between 1 and 999."
POSITIVE = "The number of years must be greater than 0."
TOO_LARGE = "too large for your system to calculate"
FEES = ("Origination Fees", "Points", "Prepaid Mort. Interest", "Mort. Ins. Premiums",
        "Buydown Funds", "Flood Check Fee", "Tax Servicing Fee", "Other Fees", "TOTAL")
# More boxes than any step may show: a step that goes on showing them is a loop.
MAX_BOXES = 3


def check(condition, message):
    if not condition:
        raise d.Failure(message)


def screenshot(name):
    subprocess.run(["import", "-silent", "-window", "root", os.path.join(OUT, name)], timeout=20)


def expected_table(*options):
    out = subprocess.run([TABLE, "--format", "csv", *options], capture_output=True, text=True,
                         timeout=20).stdout
    table = [[cell.strip() for cell in row] for row in csv.reader(out.splitlines())]
    # The corner is no header of the accessible table: it is read as empty.
    if table:
        table[0][0] = ""
    return table


def numlock():
    out = d.run("xset", "q")
    return out.split("Num Lock:")[1].split()[0]


class Program:
    def __init__(self):
        self.process = subprocess.Popen([CORVALEN])
        try:
            self.find_controls()
        except BaseException:
            self.close()
            raise

    def find_controls(self):
        self.win = d.window(r"Corvalen, 1\.0", timeout=20)
        self.app = d.application("corvalen")
        self.main = d.wait_for("the main window's controls", lambda: next(
            (w for w in d.top_levels(self.app) if w.name == MAIN_TITLE), None))
        self.grid = d.find(self.main, pyatspi.ROLE_TABLE, "APR table")
        self.field = {name: d.find(self.main, pyatspi.ROLE_TEXT, name)
                      for name in ("Loan Amount", "Rate", "Years")}

    def grid_texts(self):
        return [[cell.strip() for cell in row] for row in d.table_texts(self.grid)]

    def focus(self):
        return d.wait_for("a focused control", lambda: d.focused(self.main), timeout=5)

    def settled_focus(self, name):
        """Waits for the focus to reach the named control; returns where it is."""
        try:
            d.wait_for(f"the focus in {name!r}", lambda: d.focused(self.main)
                       and d.focused(self.main)[1] == name, timeout=5)
        except d.Failure:
            pass
        return d.focused(self.main)

    def boxes(self):
        return [w for w in d.top_levels(self.app) if w.name == "Information"
                and w.getState().contains(pyatspi.STATE_SHOWING)]

    def answer_messages(self):
        """Reads and confirms with OK every message box the last step shows, in order."""
        texts = []
        while True:
            try:
                box = d.wait_for("a message box", lambda: (self.boxes() or [None])[0], timeout=3)
            except d.Failure:
                return texts
            labels = [a.name for a in d.find_all(box, pyatspi.ROLE_LABEL) if a.name]
            texts.append("\n".join(labels))
            check(len(texts) <= MAX_BOXES, f"message boxes without end: {texts}")
            if len(texts) == 1:
                screenshot("e2e-message-box.png")
            x_box = d.window(r"Information.*")
            check(d.wm_name(x_box) == "Information",
                  f"message box titled {d.wm_name(x_box)!r}")
            d.activate(x_box)
            d.key("Return")
            d.wait_for("the message box to close", lambda: box not in self.boxes(), timeout=5)

    def enter(self, field, text):
        """Clicks into a field, replaces its text and leaves it with Tab, as a user does."""
        d.activate(self.win)
        d.click(d.centre(self.field[field]))
        d.wait_for(f"the focus in {field!r}", lambda: d.is_focused(self.field[field]), 5)
        d.key("ctrl+a")
        d.type_text(text)
        shown = d.text_of(self.field[field])
        check(float(shown) == float(text), f"{field} shows {shown!r} after typing {text!r}")
        d.key("Tab")

    def button(self, name):
        return d.find(self.main, pyatspi.ROLE_PUSH_BUTTON, name)

    def press_accessibly(self, name, window_title):
        """An accessible press on a toolbar button that opens a modal window: the press must be
        answered while that window is still open. Returns the window."""
        presser = subprocess.Popen([sys.executable, os.path.join(HERE, "desktop.py"), "press",
                                    "corvalen", name])
        win = d.window(re.escape(window_title) + ".*", timeout=15)
        try:
            rc = presser.wait(timeout=15)
        except subprocess.TimeoutExpired:
            presser.kill()
            rc = None
        check(rc == 0, f"the accessible press on {name!r} was not answered while "
              f"{window_title!r} was open")
        check(d.windows(re.escape(window_title) + ".*"),
              f"{window_title!r} closed before the press was answered")
        return win

    def close_modal(self, title, button=None):
        """Closes the modal window `title` with its push button (the one named `button`); the
        focus must then be back in the loan amount field."""
        dialog = next(w for w in d.top_levels(self.app) if w.name == title)
        d.click(d.centre(d.find(dialog, pyatspi.ROLE_PUSH_BUTTON, button)))
        d.wait_for(f"{title!r} to close", lambda: not d.windows(re.escape(title) + ".*"),
                   timeout=5)
        check(self.settled_focus("Loan Amount") == ("text", "Loan Amount"),
              f"focus after {title!r} closed: {self.focus()}")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)


def start_and_first_table(p):
    check(numlock() == "on", "Num Lock is still off after start")
    check(d.wm_name(p.win) == MAIN_TITLE, f"main window titled {d.wm_name(p.win)!r}")
    placeholders = p.grid_texts()
    check(all(cell == "" for row in placeholders[1:] for cell in row[2:]),
          "the APR cells are not empty at start")
    check(p.settled_focus("Loan Amount") == ("text", "Loan Amount"),
          f"focus at start: {p.focus()}")
    check(not p.button("Print Preview").getState().contains(pyatspi.STATE_ENABLED),
          "Print Preview is enabled before any calculation")

    p.enter("Loan Amount", "250000")
    check(p.answer_messages() == [], "a message after leaving the loan field")
    check(p.grid_texts() == expected_table("--loan", "250000"),
          f"grid after the loan is left:\n{p.grid_texts()}")
    check(p.settled_focus("Rate") == ("text", "Rate"), f"focus after Tab: {p.focus()}")
    screenshot("e2e-main-window.png")


# Years typed, then the messages in order, the years the table is built for, the field's text.
YEARS = [
    ("0", [RANGE, POSITIVE], "30", "30"),
    ("1000", [RANGE], "1000", "1000"),
    ("-5", [RANGE, POSITIVE], "30", "30"),
    ("5000", [RANGE], "5000", "5000"),
    ("30", [], "30", "30"),
    ("999", [], "999", "999"),
]


def years(p):
    for typed, messages, built_for, shown in YEARS:
        p.enter("Years", typed)
        shown_messages = p.answer_messages()
        check(shown_messages == messages,
              f"Years {typed}: messages {shown_messages}, expected {messages}")
        check(p.grid_texts() == expected_table("--loan", "250000", "--years", built_for),
              f"Years {typed}: the grid is not the table for {built_for} years")
        check(d.text_of(p.field["Years"]).strip() == shown,
              f"Years {typed}: the field shows {d.text_of(p.field['Years'])!r}")
        focus = p.settled_focus("Loan Amount") if messages else p.focus()
        if messages:
            check(focus == ("text", "Loan Amount"),
                  f"Years {typed}: focus after the last message is {focus}")
        else:
            check(focus != ("text", "Years"), f"Years {typed}: Tab left the focus in Years")


def too_large_once(p, what):
    texts = p.answer_messages()
    check(len(texts) == 1 and TOO_LARGE in texts[0].replace("\n", " ").replace("\r", ""),
          f"{what}: messages {texts}")


def retype(text):
    d.key("ctrl+a")
    d.type_text(text)
    d.key("Tab")


def bad_values(p):
    """A value the table cannot be built with stays reachable: after its message the focus is
    where the user took it (or, when that was the fixed-fees field, back in the field just
    left), never forced into the loan field, and never under a panel."""
    table = expected_table("--loan", "250000", "--years", "999")
    p.enter("Rate", "-1300")
    too_large_once(p, "Rate -1300 and Tab")
    check(p.settled_focus("Rate") == ("text", "Rate"), f"focus after the message: {p.focus()}")
    d.key("shift+Tab")
    too_large_once(p, "Shift+Tab from the bad rate")
    check(p.settled_focus("Loan Amount") == ("text", "Loan Amount"),
          f"focus after Shift+Tab: {p.focus()}")
    d.key("Tab")
    too_large_once(p, "Tab from the loan field back to the bad rate")
    check(p.settled_focus("Rate") == ("text", "Rate"), f"focus after Tab: {p.focus()}")
    retype("8.75")
    check(p.answer_messages() == [], "a message after the rate was mended with the keyboard")
    check(p.grid_texts() == table, "the grid after the rate was mended with the keyboard")

    # Tab went on into the fee panel.
    check(p.settled_focus("Origination Fees") == ("text", "Origination Fees"),
          f"focus in the opened fee panel: {p.focus()}")
    retype("9" * 41)
    too_large_once(p, "41 nines in Origination Fees")
    check(p.focus() and p.focus()[1] in FEES[1:], f"focus under the fee panel: {p.focus()}")
    d.key("shift+Tab")
    too_large_once(p, "Shift+Tab back to Origination Fees")
    check(p.settled_focus("Origination Fees") == ("text", "Origination Fees"),
          f"focus after Shift+Tab: {p.focus()}")
    retype("0")
    check(p.answer_messages() == [], "a message after the fee was mended")
    check(p.grid_texts() == table, "the grid after the fee was mended")
    d.click(d.centre(p.button("Close")))
    check(p.settled_focus("Years") == ("text", "Years"), f"focus after Close: {p.focus()}")

    p.enter("Rate", "-1300")
    too_large_once(p, "Rate -1300 again")
    d.click(d.centre(p.field["Loan Amount"]))
    too_large_once(p, "a click on the loan field")
    check(p.settled_focus("Loan Amount") == ("text", "Loan Amount"),
          f"focus after the click on the loan field: {p.focus()}")
    d.click(d.centre(p.field["Rate"]))
    too_large_once(p, "a click back on Rate")
    check(p.settled_focus("Rate") == ("text", "Rate"), f"focus after the click: {p.focus()}")
    d.key("ctrl+a")
    d.type_text("8.75")
    d.click(d.centre(p.field["Years"]))
    check(p.answer_messages() == [], "a message after the rate was mended with the mouse")
    check(p.grid_texts() == table, "the grid after the rate was mended with the mouse")


def about_box(p):
    main_frame = d.frame_rect(p.win)
    win = p.press_accessibly("About...", ABOUT_TITLE)
    check(d.wm_name(win) == ABOUT_TITLE, f"About box titled {d.wm_name(win)!r}")
    L, T, W, H = main_frame
    _, _, w, h = d.frame_rect(win)
    expected = (L + int((W - w) / 2), T + int((H - h) / 2), w, h)
    try:
        d.wait_for("the About box's frame centred on the main window's",
                   lambda: d.frame_rect(win) == expected, timeout=5)
    except d.Failure:
        raise d.Failure(f"About box frame {d.frame_rect(win)}, expected {expected} "
                        f"(main window frame {main_frame})")
    screenshot("e2e-about-box.png")
    p.close_modal(ABOUT_TITLE)


# Panels started before the preview shows: none, a strut along each edge in turn, none again.
PANELS = [None, ("bottom", 45), ("top", 40), ("left", 60), None]


def preview(p):
    screen = (0, 0) + d.screen_size()
    for panel in PANELS:
        dock = None
        if panel:
            dock = subprocess.Popen([sys.executable, os.path.join(HERE, "strut-dock.py"),
                                     *map(str, panel)], stdout=subprocess.PIPE)
            d.wait_for(f"the work area to leave room for a {panel} panel",
                       lambda: d.work_area() != screen, timeout=5)
        try:
            win = p.press_accessibly("Print Preview", "Print Preview")
            check(d.wm_name(win) == "Print Preview", f"preview titled {d.wm_name(win)!r}")
            area = d.work_area()
            try:
                d.wait_for("the preview over the free work area",
                           lambda: d.frame_rect(win) == area, timeout=5)
            except d.Failure:
                raise d.Failure(f"panel {panel}: preview frame {d.frame_rect(win)}, "
                                f"free work area {area}")
            screenshot(f"e2e-preview-{panel[0] if panel else 'no-panel'}.png")
            p.close_modal("Print Preview", "Close")
        finally:
            if dock:
                dock.terminate()
                dock.wait(5)
        d.wait_for("the work area to be the whole screen again",
                   lambda: d.work_area() == screen, timeout=5)


def exit_program(p):
    d.click(d.centre(p.button("Exit")))
    try:
        rc = p.process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        raise d.Failure("the program did not end after Exit")
    check(rc == 0, f"the program ended with {rc}")


def main():
    os.makedirs(OUT, exist_ok=True)
    if os.path.exists(os.path.join(OUT, "e2e-failure.png")):
        os.remove(os.path.join(OUT, "e2e-failure.png"))
    subprocess.run(["numlockx", "off"], timeout=10)
    check(numlock() == "off", "Num Lock could not be switched off before start")
    p = None
    try:
        p = Program()
        steps = [start_and_first_table, years, bad_values, about_box, preview, exit_program]
        # Further arguments pick steps by name, after the first table, to look at one alone.
        if len(sys.argv) > 3:
            steps = steps[:1] + [s for s in steps[1:] if s.__name__ in sys.argv[3:]]
        for step in steps:
            print(f"-- {step.__name__}", flush=True)
            step(p)
    except (d.Failure, subprocess.SubprocessError) as failure:
        screenshot("e2e-failure.png")
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if p:
            p.close()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
