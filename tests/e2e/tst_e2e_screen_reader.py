#!/usr/bin/python3
"""The real program used with the Orca screen reader, keys only, on a desktop session: Orca speaks
through speech-dispatcher's silent dummy module, and what it speaks is read from its debug log.
Checks what is spoken at each step of a blind user's round, and the accessible tree (roles,
names, headers, states) through AT-SPI. Every wait has a deadline.
Usage (inside desktop-session.sh): tst_e2e_screen_reader.py <corvalen> [tree-dump-file]"""

import os
import re
import shutil
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import desktop as d  # noqa: E402

CORVALEN = sys.argv[1]
OUT = os.path.join(os.environ["CORVALEN_ARTIFACTS"], "screen-reader")
LOG = os.path.join(OUT, "orca-debug.log")
SPOKEN = os.path.join(OUT, "spoken.txt")
MAIN_TITLE = "Corvalen, 1.0"
ABOUT_TITLE = "Compliments of Brindlemoor Software"
# Orca takes a while to start and to follow a new window, more so under load.
SPEECH_WAIT = 20.0
# What Orca logs once it listens to the accessibility bus.
READY = "SPEECH OUTPUT: 'Screen reader on.'"


# Orca as installed, its debug file opened line-buffered: Orca never flushes it, and what it
# last said would otherwise sit in its buffer while the test waits to read it.
LINE_BUFFERED_ORCA = f"""
import builtins, runpy, sys
plain_open = builtins.open
def open_log(file, mode="r", *args, **kwargs):
    if file == {LOG!r} and "w" in mode:
        return plain_open(file, mode, 1)
    return plain_open(file, mode, *args, **kwargs)
builtins.open = open_log
sys.argv = ["/usr/bin/orca"] + sys.argv[1:]
runpy.run_path("/usr/bin/orca", run_name="__main__")
"""


def check(condition, message):
    if not condition:
        raise d.Failure(message)


class Orca:
    """Orca on this session, with its own settings and speech-dispatcher configuration in the
    build tree, its debug log read for what it speaks."""

    def __init__(self):
        shutil.rmtree(OUT, ignore_errors=True)
        home = os.path.join(OUT, "home")
        config = os.path.join(home, ".config")
        os.makedirs(os.path.join(config, "speech-dispatcher"))
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as conf:
            # The dummy module, its sound going to libao's null driver: nothing is heard.
            conf.write('AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n'
                       f'AudioOutputMethod "libao"\nLogDir "{OUT}"\n')
        with open(os.path.join(home, ".libao"), "w") as libao:
            libao.write("default_driver=null\n")
        self.env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=config,
                        XDG_DATA_HOME=os.path.join(home, ".local", "share"),
                        XDG_CACHE_HOME=os.path.join(home, ".cache"),
                        # speech-dispatcher refuses to start in a locale the system lacks.
                        LANG="C.UTF-8", LC_ALL="C.UTF-8")
        self.process = subprocess.Popen(
            ["/usr/bin/python3", "-c", LINE_BUFFERED_ORCA, "--replace", "--debug-file", LOG,
             "-u", os.path.join(home, "orca")],
            env=self.env, stdout=open(os.path.join(OUT, "orca.out"), "w"),
            stderr=subprocess.STDOUT, start_new_session=True)
        self.offset = 0
        self.heard = []
        d.wait_for("Orca on the accessibility bus", lambda: self.running() and self.listening(),
                   timeout=60)

    def running(self):
        check(self.process.poll() is None, f"Orca ended with {self.process.returncode}")
        return True

    def listening(self):
        try:
            with open(LOG, errors="replace") as log:
                return READY in log.read()
        except OSError:
            return False

    def new_speech(self):
        """What Orca spoke since the last call, utterance by utterance."""
        try:
            with open(LOG, "rb") as log:
                log.seek(self.offset)
                data = log.read()
        except OSError:
            return []
        # Only whole lines: the rest is read next time.
        end = data.rfind(b"\n") + 1
        self.offset += end
        text = data[:end].decode("utf-8", "replace")
        said = re.findall(r"SPEECH OUTPUT: '(.*?)'", text)
        self.heard += said
        with open(SPOKEN, "a") as spoken:
            spoken.writelines(f"{line}\n" for line in said)
        return said

    def mark(self, step):
        self.new_speech()
        self.step = step
        self.since = len(self.heard)
        with open(SPOKEN, "a") as spoken:
            spoken.write(f"== {step}\n")

    def said(self):
        self.new_speech()
        return " | ".join(self.heard[self.since:])

    def await_speech(self, *patterns, timeout=SPEECH_WAIT):
        """Waits until everything spoken since the step's mark matches each pattern, in order."""
        regex = re.compile(".*".join(patterns), re.S)
        try:
            d.wait_for(f"Orca to say {patterns}", lambda: regex.search(self.said()), timeout)
        except d.Failure:
            code = self.process.poll()
            alive = "still running" if code is None else f"ended with {code}"
            raise d.Failure(f"{self.step}: Orca said {self.said()!r}, expected {patterns} "
                            f"(Orca {alive})")
        return self.said()

    def stop(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, 15)
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                os.killpg(self.process.pid, 9)
                self.process.wait(10)
        # speech-dispatcher was spawned for Orca in a session of its own: stopped by its pid.
        pid_file = os.path.join(os.environ["XDG_RUNTIME_DIR"], "speech-dispatcher", "pid")
        try:
            with open(pid_file) as f:
                os.kill(int(f.read().strip()), 15)
        except (OSError, ValueError):
            pass


def role_name(accessible):
    return (accessible.getRoleName(), accessible.name)


def tree(accessible, depth=0):
    """Role and name of each object below `accessible`, one line each, indented by depth."""
    lines = [f"{'  ' * depth}[{accessible.getRoleName()}] {accessible.name!r}"]
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            lines += tree(child, depth + 1)
    return lines


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


class Program:
    def __init__(self):
        self.process = subprocess.Popen([CORVALEN])
        self.win = d.window(r"Corvalen, 1\.0", timeout=30)
        self.app = d.application("corvalen", timeout=30)
        self.main = d.wait_for("the main window", lambda: next(
            (w for w in d.top_levels(self.app) if w.name == MAIN_TITLE), None))

    def top(self, name):
        return d.wait_for(f"the window {name!r}", lambda: next(
            (w for w in d.top_levels(self.app) if w.name == name and showing(w)), None))

    def focus_on(self, name):
        d.wait_for(f"the focus on {name!r}",
                   lambda: d.focused(self.main) and d.focused(self.main)[1] == name, timeout=10)

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait(10)


def focused_cells(grid):
    """The (row, column) of each cell of the table that reports the focused state."""
    t = grid.queryTable()
    return [(r, c) for r in range(t.nRows) for c in range(t.nColumns)
            if d.is_focused(t.getAccessibleAt(r, c))]


def tree_checks(p):
    """The accessible tree as AT-SPI gives it to Orca: roles, names, headers and states."""
    check(p.main.getRole() == pyatspi.ROLE_FRAME, f"main window is a {p.main.getRoleName()}")
    panels = [a for a in d.find_all(p.main, pyatspi.ROLE_FRAME)]
    check(not panels, f"frames inside the main window: {[role_name(a) for a in panels]}")
    for name in ("Loan Amount", "Rate", "Years", "Fixed Fees"):
        check(d.find(p.main, pyatspi.ROLE_TEXT, name), f"no text field named {name!r}")
    group = d.find(p.main, pyatspi.ROLE_PANEL, "Increment Fixed Fees By")
    check(group, "no panel for the fee step group")
    items = d.find_all(group, pyatspi.ROLE_RADIO_BUTTON)
    check([i.name for i in items] == ["100", "250", "500", "1000", "2000", "2500", "3000",
                                      "4000", "5000"], f"fee steps: {[i.name for i in items]}")
    check(items[3].description == "4 of 9", f"4th item described {items[3].description!r}")
    grid = d.find(p.main, pyatspi.ROLE_TABLE, "APR table")
    t = grid.queryTable()
    check((t.nRows, t.nColumns) == (11, 7), f"table of {t.nRows} x {t.nColumns}")
    check(t.getColumnHeader(0).name.strip() == "IR", f"column 0 header {t.getColumnHeader(0).name!r}")
    check(t.getRowHeader(5).name.strip() == "$100,000.00",
          f"row 5 header {t.getRowHeader(5).name!r}")
    cell = t.getAccessibleAt(5, 1)
    check(cell.getRole() == pyatspi.ROLE_TABLE_CELL, f"cell is a {cell.getRoleName()}")
    check(d.text_of(cell).strip() == cell.name.strip() and cell.name.strip().endswith("%"),
          f"cell text {d.text_of(cell)!r}, name {cell.name!r}")
    focused = focused_cells(grid)
    check(not focused, f"cells focused while a field has the focus: {focused}")
    for name in ("Print Preview", "Disclaimer", "About...", "Exit"):
        button = d.find(p.main, pyatspi.ROLE_PUSH_BUTTON, name)
        check(button and button.description != name, f"{name!r} described as its name")
    link = d.find(p.main, pyatspi.ROLE_LINK)
    check(link, "the web address is no link")


def step(orca, name):
    print(f"-- {name}", flush=True)
    orca.mark(name)


def round_trip(orca, p, dump):
    # The start step was marked before the program started.
    p.focus_on("Loan Amount")
    orca.await_speech(r"Loan Amount", r"100000\.00")
    check("100000.0'" not in orca.said(), "the loan value spoken one character short")

    step(orca, "Tab to Rate")
    d.key("Tab")
    p.focus_on("Rate")
    orca.await_speech(r"Rate", r"8\.750")

    step(orca, "tree after the first table")
    tree_checks(p)
    with open(dump, "w") as out:
        out.write("\n".join(tree(p.main)) + "\n")

    step(orca, "Tab opens the fee panel")
    d.key("Tab")
    p.focus_on("Origination Fees")
    said = orca.await_speech(r"Enter Fixed Fees", r"Origination Fees")
    check(not re.search(r"Fixed Fees text|Fixed Fees.*0\.00\s*$", said.split("Origination")[-1]),
          f"the last field spoken is not Origination Fees: {said!r}")

    step(orca, "covered inputs are not showing")
    loan = d.find(p.main, pyatspi.ROLE_TEXT, "Loan Amount")
    check(not showing(loan), "the loan field reports showing under the fee panel")

    step(orca, "Tab from Other Fees comes back to Origination Fees")
    # One field at a time: Orca may drop a focus move that comes while it still echoes keys.
    for name in ("Points", "Prepaid Mort. Interest", "Mort. Ins. Premiums", "Buydown Funds",
                 "Flood Check Fee", "Tax Servicing Fee", "Other Fees"):
        d.key("Tab")
        p.focus_on(name)
    orca.await_speech(r"Other Fees")
    orca.mark("F6 from Other Fees into the table")
    d.key("F6")
    grid = d.find(p.main, pyatspi.ROLE_TABLE, "APR table")
    d.wait_for("the table focused", lambda: d.is_focused(grid), timeout=10)
    said = orca.await_speech(r"\$100,000\.00, \$0\.00, \d\.\d{3}%")
    check("Origination" not in said, f"the focus went by Origination Fees: {said!r}")
    orca.mark("F6 back to Other Fees")
    d.key("F6")
    p.focus_on("Other Fees")
    orca.await_speech(r"Other Fees")
    orca.mark("Tab from Other Fees")
    d.key("Tab")
    p.focus_on("Origination Fees")
    said = orca.await_speech(r"Origination Fees")
    check("Loan Amount" not in said, f"Orca was told of the covered loan field: {said!r}")

    step(orca, "Close the fee panel")
    d.key("alt+c")
    p.focus_on("Years")
    # The title's change and the new focus are told in either order, as Qt delivers them.
    orca.await_speech(r"Years", r"30")
    orca.await_speech(r"Brindlemoor Software")

    step(orca, "Tab into the fee step group")
    d.key("Tab")
    p.focus_on("1000")
    orca.await_speech(r"Increment Fixed Fees By", r"1000", r"radio button", r"4 of 9")
    step(orca, "Down picks the next step")
    d.key("Down")
    p.focus_on("2000")
    orca.await_speech(r"2000", r"5 of 9")

    step(orca, "F6 into the table")
    d.key("F6")
    grid = d.find(p.main, pyatspi.ROLE_TABLE, "APR table")
    d.wait_for("the table focused", lambda: d.is_focused(grid), timeout=10)
    said = orca.await_speech(r"APR table", r"\$100,000\.00, \$0\.00, \d\.\d{3}%")
    step(orca, "Right moves the reading mark")
    d.key("Right")
    orca.await_speech(r"\$100,000\.00, \$2,000\.00, \d\.\d{3}%")
    step(orca, "Down moves the reading mark")
    d.key("Down")
    orca.await_speech(r"\$101,000\.00, \$2,000\.00, \d\.\d{3}%")
    # Only the cell under the mark reports the focus, the ones it left no longer.
    focused = focused_cells(grid)
    check(focused == [(6, 2)], f"focused cells {focused}, not the mark's (6, 2)")
    step(orca, "F6 back to the step group")
    d.key("F6")
    p.focus_on("2000")
    orca.await_speech(r"2000")
    focused = focused_cells(grid)
    check(not focused, f"cells still focused after F6: {focused}")

    step(orca, "Shift+F10 opens the context menu")
    d.key("shift+F10")
    said = orca.await_speech(r"Print Preview")
    check(MAIN_TITLE not in said, f"the window announced with the menu: {said!r}")
    menu = d.wait_for("the context menu", lambda: pyatspi.findDescendant(
        p.app, lambda a: a.getRole() == pyatspi.ROLE_POPUP_MENU and showing(a)), timeout=10)
    entries = [a.name for a in d.find_all(menu, pyatspi.ROLE_MENU_ITEM)]
    check(entries == ["Print Preview", "About...", "Exit"], f"menu entries {entries}")
    check(menu.parent == p.main, f"the menu hangs under {menu.parent!r}, not the window")
    check(d.is_focused(d.find(menu, pyatspi.ROLE_MENU_ITEM, "Print Preview")),
          "the menu did not open on its first entry")
    step(orca, "Esc closes the menu, back on the step")
    d.key("Escape")
    d.wait_for("the menu to close", lambda: not showing(menu), 10)
    said = orca.await_speech(r"2000")
    check(MAIN_TITLE not in said, f"the window announced again: {said!r}")

    step(orca, "the Menu key opens it too")
    d.key("Menu")
    d.wait_for("the menu open on its first entry", lambda: showing(menu) and d.is_focused(
        d.find(menu, pyatspi.ROLE_MENU_ITEM, "Print Preview")), timeout=10)
    d.key("Down")
    orca.await_speech(r"About")
    step(orca, "About box")
    d.key("Return")
    about = p.top(ABOUT_TITLE)
    # Read whole, the web address in its place.
    said = orca.await_speech(r"Compliments of Brindlemoor Software",
                             r"visit us at, www\.brindlemoor\.example,? where you will find",
                             r"All rights reserved")
    check(MAIN_TITLE not in said and "2000" not in said,
          f"the window behind announced on the way: {said!r}")
    with open(dump, "a") as out:
        out.write("\n".join(tree(about)) + "\n")
    close = d.find(about, pyatspi.ROLE_PUSH_BUTTON, "Close")
    check(close, "the About box's close button has no name")
    images = [a for a in d.find_all(about, pyatspi.ROLE_IMAGE) if not a.name]
    check(not images, "unnamed pictures in the About box")
    link = d.find(about, pyatspi.ROLE_LINK)
    check(link and link.description.startswith("http"), "the About box's link has no address")
    check("jump" in [link.queryAction().getName(i) for i in range(link.queryAction().nActions)],
          "the link has no action to open it")
    d.key("Escape")
    d.wait_for("the About box to close", lambda: not d.windows(re.escape(ABOUT_TITLE)), 10)
    p.focus_on("Loan Amount")
    step(orca, "after the About box")
    orca.await_speech(r"Loan Amount")

    step(orca, "Print preview from the table's context menu")
    # A field has its own editing menu; the window's menu is the table's, reached with F6.
    d.key("F6")
    orca.await_speech(r"APR table")
    d.key("shift+F10")
    d.wait_for("the menu open on its first entry", lambda: showing(menu) and d.is_focused(
        d.find(menu, pyatspi.ROLE_MENU_ITEM, "Print Preview")), timeout=10)
    orca.mark("Print Preview entry")
    d.key("Return")
    preview = p.top("Print Preview")
    said = orca.await_speech(r"Print Preview dialog")
    check(MAIN_TITLE not in said and "APR table" not in said,
          f"the window behind announced on the way: {said!r}")
    page = d.wait_for("the page document", lambda: d.find(preview, pyatspi.ROLE_DOCUMENT_FRAME)
                      or d.find(preview, pyatspi.ROLE_DOCUMENT_TEXT), timeout=10)
    lines = d.text_of(page).split("\n")
    check(lines[0] == "Chart of Annual Percentage Rates", f"the page begins {lines[:2]}")
    check(any(line.startswith("$100,000.00") for line in lines), f"no base row in {lines}")
    with open(dump, "a") as out:
        out.write("\n".join(tree(preview)) + "\n" + "\n".join(lines) + "\n")
    step(orca, "Zoom Out is announced")
    d.key("alt+o")
    orca.await_speech(r"Whole page")
    step(orca, "Esc closes the preview")
    d.key("Escape")
    d.wait_for("the preview to close", lambda: not d.windows(r"Print Preview"), 10)
    p.focus_on("Loan Amount")
    orca.await_speech(r"Loan Amount")


def main():
    dump = sys.argv[2] if len(sys.argv) > 2 else os.path.join(OUT, "tree.txt")
    orca = p = None
    try:
        orca = Orca()
        step(orca, "start")
        p = Program()
        round_trip(orca, p, dump)
    except (d.Failure, subprocess.SubprocessError) as failure:
        subprocess.run(["import", "-silent", "-window", "root",
                        os.path.join(OUT, "failure.png")], timeout=20)
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if p:
            p.close()
        if orca:
            orca.stop()
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
