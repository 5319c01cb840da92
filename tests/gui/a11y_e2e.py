"""Starts quillon in a fresh program folder beside a simulated bus and drives it only through the
accessibility tree: every control, menu item and column has its text there; Detect all finds the
simulated devices, and picking one shows its identification; a value written is watched in the
live values pane; the Skin menu, Settings, About,
Supported devices and File > Exit work by clicking what the tree shows; main.db holds the
choices afterwards.
    a11y_e2e.py PATH/TO/quillon PATH/TO/quillon-devsim SCENARIO.json"""
import json
import os
import sqlite3
import subprocess
import sys
import tempfile
import time

import pyatspi

# Controls that a screen reader announces by their name: each must have one.
NAMED_ROLES = {"push button", "toggle button", "check box", "radio button", "menu item", "spin button",
               "combo box", "list", "tree", "table", "page tab", "check menu item",
               "radio menu item", "table column header"}


def fail(message):
    print("FAIL: " + message, flush=True)
    sys.exit(1)


def application(proc, timeout=20):
    """The program on the accessibility bus; None when it ended before it got there."""
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Quillon":
                return app
        if proc.poll() is not None:
            return None
        time.sleep(0.2)
    fail("quillon did not appear on the accessibility bus")


def start(program, env, attempts=3):
    # Now and then, on a loaded machine, the fresh virtual display refuses the program's first
    # connection and the program ends at once; that is the display's start, not the program.
    for _ in range(attempts):
        proc = subprocess.Popen([program], env=env)
        app = application(proc)
        if app is not None:
            return proc, app
        print("quillon ended with %d before it showed; starting it again" % proc.returncode, flush=True)
    fail("quillon did not appear on the accessibility bus")


def showing(acc):
    return acc.getState().contains(pyatspi.STATE_SHOWING)


def find(root, role, name, timeout=10):
    end = time.time() + timeout
    while time.time() < end:
        found = pyatspi.findDescendant(
            root, lambda x: x is not None and x.getRoleName() == role and x.name == name and showing(x),
            breadth_first=True)
        if found:
            return found
        time.sleep(0.2)
    same = pyatspi.findAllDescendants(root, lambda x: x is not None and x.name == name)
    fail("no %s %r on the tree (with that name: %s)" % (
        role, name, ", ".join("%s%s" % (x.getRoleName(), "" if showing(x) else " hidden") for x in same) or "none"))


def click(acc):
    # A mouse click where the tree says the control is: an action call would not come back
    # while the modal window it opens is up.
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + box.width // 2, box.y + box.height // 2,
                                        pyatspi.MOUSE_B1C)


def choose(app, *path):
    for name in path:
        click(find(app, "menu item", name))


def unnamed(root):
    """The controls under root without a name, as role and parent name."""
    missing = []

    def walk(acc, depth):
        if acc is None or depth > 25:
            return
        # A combo box's drop-down list is announced through the combo box itself.
        in_combo = acc.parent is not None and acc.parent.getRoleName() == "combo box"
        if acc.getRoleName() in NAMED_ROLES and not in_combo and not (acc.name or "").strip():
            missing.append("%s in %r" % (acc.getRoleName(), acc.parent.name if acc.parent else ""))
        for child in acc:
            walk(child, depth + 1)

    walk(root, 0)
    return missing


def close_dialog(app, title):
    dialog = find(app, "dialog", title)
    missing = unnamed(dialog)
    if missing:
        fail("controls without a name in %r: %s" % (title, ", ".join(missing)))
    click(find(dialog, "push button", "OK"))
    end = time.time() + 10
    while showing(dialog):
        if time.time() > end:
            fail("%r did not close" % title)
        time.sleep(0.1)


def simulated_bus(devsim, scenario, home):
    """The demo's devices on simulated ports of the program folder; returns the simulator."""
    bin_dir = os.path.dirname(devsim)
    for name in ("libmbmaster.so", "types.db"):
        os.symlink(os.path.join(bin_dir, name), os.path.join(home, name))
    with open(scenario) as f:
        doc = json.load(f)
    doc["typesDb"] = os.path.join(bin_dir, "types.db")
    # A short, accelerated scan: the settings store is made by the command line and then given
    # the range the demo's devices sit in.
    subprocess.run([os.path.join(bin_dir, "quillon-cli"), "settings"], env=dict(os.environ, QUILLON_HOME=home),
                   stdout=subprocess.DEVNULL, check=True)
    db = sqlite3.connect(os.path.join(home, "main.db"))
    db.executemany("insert or replace into Settings values (?, ?)",
                   [("DetectAddrTo", "15"), ("QuickDevicesDetection", "1"), ("QDDTimeout", "100")])
    db.commit()
    db.close()
    own = os.path.join(home, "scenario.json")
    with open(own, "w") as f:
        json.dump(doc, f)
    log = open(os.path.join(home, "devsim.log"), "w+")
    sim = subprocess.Popen([devsim, "--verbose", "--home", home, own], stdout=log, stderr=subprocess.STDOUT)
    end = time.time() + 10
    while time.time() < end:
        log.seek(0)
        if "ready" in log.read():
            return sim
        if sim.poll() is not None:
            break
        time.sleep(0.1)
    fail("the simulated bus did not start")


def find_named(root, name, timeout=20):
    """Any showing object with that name (tree rows are cells or items, by toolkit version)."""
    end = time.time() + timeout
    while time.time() < end:
        found = pyatspi.findDescendant(root, lambda x: x is not None and x.name == name and showing(x),
                                       breadth_first=True)
        if found:
            return found
        time.sleep(0.2)
    fail("nothing named %r on the tree" % name)


def detect_and_identify(app):
    detect = find(app, "push button", "Detect all")
    click(detect)
    # The same button says Stop while the scans run. It is watched by itself: a search of the
    # whole tree can take longer than a quick scan on a loaded machine.
    wait_for("Detect all did not turn into Stop", lambda: detect.name == "Stop", step=0.01)
    find(app, "push button", "Detect all", timeout=60)  # the scans have ended
    meter = find_named(app, "UMX-200")
    click(meter)
    end = time.time() + 20
    while time.time() < end:
        info = pyatspi.findDescendant(
            app, lambda x: x is not None and x.getRoleName() == "label" and "Serial number" in (x.name or "")
            and showing(x))
        if info:
            if "KVC8" not in info.name:
                fail("identification panel reads %r" % info.name)
            return
        time.sleep(0.2)
    fail("the identification panel did not show the device")


def type_into(acc, text):
    """Text typed as GUI robots do: through the control's editable text on the tree."""
    acc.queryEditableText().setTextContents(text)


def wait_for(what, condition, timeout=20, step=0.1):
    end = time.time() + timeout
    while time.time() < end:
        if condition():
            return
        time.sleep(step)
    fail(what)


def enabled(acc):
    return acc.getState().contains(pyatspi.STATE_SENSITIVE)


def tag_number_cell(app):
    name = find_named(app, "Tag number")
    return name.parent[name.getIndexInParent() + 1]


def edit_and_write(app, home):
    """Filters the grid down to the tag number, gives it a new value and writes it."""
    type_into(find_named(app, "Filter"), "Tag")
    # The editor opens on the value with its text selected; it is typed into from the keyboard,
    # as item editors are not children of the table on the tree. Keys sent before the editor is
    # up go to the table, so the value is typed again until the cell shows it.
    for _ in range(5):
        click(tag_number_cell(app))
        pyatspi.Registry.generateKeyboardEvent(0, "4711", pyatspi.KEY_STRING)
        pyatspi.Registry.generateKeyboardEvent(0xff0d, None, pyatspi.KEY_SYM)  # Return
        end = time.time() + 3
        while time.time() < end and tag_number_cell(app).name != "4711":
            time.sleep(0.1)
        if tag_number_cell(app).name == "4711":
            break
    else:
        fail("the tag number's editor did not take the value (the cell reads %r)" % tag_number_cell(app).name)
    write = find(app, "push button", "Write")
    click(write)
    warning = find(app, "dialog", "Quillon")
    click(find(warning, "push button", "OK"))
    # The write request reaches the simulated meter (4711 is 12 67), then the read that follows
    # ends and Write is offered again.
    log = os.path.join(home, "devsim.log")
    wait_for("the simulated meter was not written 4711",
             lambda: any(" rx 01 10 " in line and " 12 67 " in line for line in open(log)), timeout=30)
    wait_for("Write was not enabled again after writing", lambda: enabled(write), timeout=30)


def watch_tag_number(app):
    """"Watch" (Ctrl+L) on a register opens the live values pane, whose controls are on the tree
    by their names; its table shows the value read, and Stop ends the watch."""
    # Its keyboard shortcut, Ctrl+L, on the row of the value written.
    click(find_named(app, "Tag number"))
    pyatspi.Registry.generateKeyboardEvent(1 << 2, None, pyatspi.KEY_LOCKMODIFIERS)
    pyatspi.Registry.generateKeyboardEvent(0x6c, None, pyatspi.KEY_SYM)  # l
    pyatspi.Registry.generateKeyboardEvent(1 << 2, None, pyatspi.KEY_UNLOCKMODIFIERS)
    for role, name in [("check box", "Pause"), ("push button", "Whole watch"), ("push button", "Export CSV"),
                       ("push button", "Export PNG"), ("check box", "Show smallest, largest and mean values"),
                       ("spin button", "Period in milliseconds")]:
        find(app, role, name)
    find_named(app, "Trend plot")
    stats = find(app, "table", "Values of the watched registers")
    find_named(stats, "4711")
    stop = find(app, "push button", "Stop")
    click(stop)
    wait_for("Stop did not end the watch", lambda: not enabled(stop))


def traffic_shows_the_write(app):
    """The Traffic tab beside the event log lists the frames, the write among them."""
    if pyatspi.findDescendant(app, lambda x: x is not None and x.getRoleName() == "page tab"
                              and x.name == "Traffic" and showing(x)) is None:
        click(find(app, "push button", "Log"))
    click(find(app, "page tab", "Traffic"))
    table = find(app, "table", "Traffic")

    # The table follows the newest frames: the write may have scrolled out of sight.
    def write_cell():
        return pyatspi.findDescendant(
            table, lambda x: x is not None and x.getRoleName() == "table cell"
            and x.name.startswith("Write "))
    wait_for("the write in the traffic table", lambda: write_cell() is not None)
    find(app, "push button", "Save...")


def written_tag_number(cli, home):
    out = subprocess.run([cli, "read", "--port", "COM1", "--addr", "1", "--json"], env=dict(os.environ, QUILLON_HOME=home),
                         capture_output=True, text=True, check=True).stdout
    for reg in json.loads(out):
        if reg["name"] == "Tag number":
            return reg["value"]
    fail("no tag number in %s" % out)


def main():
    program, devsim, scenario = sys.argv[1:4]
    home = tempfile.mkdtemp(prefix="quillon-a11y-")
    sim = simulated_bus(devsim, scenario, home)
    env = dict(os.environ, QUILLON_HOME=home, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               XDG_CONFIG_HOME=home)
    proc, app = start(program, env)
    try:
        frame = pyatspi.findDescendant(app, lambda x: x is not None and x.getRoleName() == "frame")
        if frame is None or not frame.name.startswith("Quillon   "):
            fail("no main window titled Quillon")
        for name in ["File", "View", "Tools", "Help", "Exit", "Skin", "Settings...",
                     "Supported devices...", "About...", "Platform look", "Iceberg Classico",
                     "Sapphire Kamri"]:
            if not pyatspi.findDescendant(app, lambda x: x.name == name and "menu item" in x.getRoleName()):
                fail("menu item %r is not on the tree" % name)
        find(app, "push button", "Log")
        detect_and_identify(app)
        edit_and_write(app, home)
        watch_tag_number(app)
        traffic_shows_the_write(app)
        missing = unnamed(app)
        if missing:
            fail("controls without a name in the main window: " + ", ".join(missing))

        choose(app, "View", "Skin", "Sapphire Kamri")

        choose(app, "Tools", "Settings...")
        settings = find(app, "dialog", "Settings")
        click(find(settings, "table cell", "Appearance"))
        click(find(settings, "check box", "Show numbers of registers"))
        close_dialog(app, "Settings")

        choose(app, "Help", "About...")
        close_dialog(app, "About Quillon")
        choose(app, "Help", "Supported devices...")
        close_dialog(app, "Supported devices")

        choose(app, "File", "Exit")
        code = proc.wait(timeout=30)
        if code != 0:
            fail("quillon ended with %d" % code)
        tag = written_tag_number(os.path.join(os.path.dirname(devsim), "quillon-cli"), home)
        if str(tag) != "4711":
            fail("the simulated meter holds the tag number %r" % tag)
    finally:
        if proc.poll() is None:
            proc.kill()
            proc.wait()
        sim.kill()
        sim.wait()

    rows = dict(sqlite3.connect(os.path.join(home, "main.db")).execute(
        "select SettingName, SettingValue from Settings"))
    if rows.get("LastGUIStyle") != "Sapphire Kamri":
        fail("LastGUIStyle stored as %r" % rows.get("LastGUIStyle"))
    if rows.get("ShowRegNumbers", "").lower() not in ("false", "0"):
        fail("ShowRegNumbers stored as %r" % rows.get("ShowRegNumbers"))
    print("ok", flush=True)


if __name__ == "__main__":
    main()
