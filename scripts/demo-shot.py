#!/usr/bin/python3
"""The README's picture: the demo window with the first panel meter selected and its registers
read, taken through the accessibility tree as a user's click would do it.
   demo-shot.py FILE"""
import subprocess
import sys
import time

import pyatspi


def application(timeout=30):
    end = time.time() + timeout
    while time.time() < end:
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "Quillon":
                return app
        time.sleep(0.2)
    sys.exit("quillon did not appear on the accessibility bus")


def click(acc):
    box = acc.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    pyatspi.Registry.generateMouseEvent(box.x + box.width // 2, box.y + box.height // 2, pyatspi.MOUSE_B1C)


app = application()
time.sleep(2)
meters = pyatspi.findAllDescendants(
    app, lambda x: x is not None and x.name == "UMX-200" and x.getState().contains(pyatspi.STATE_SHOWING))
if not meters:
    sys.exit("no panel meter in the device tree")
click(meters[0])
time.sleep(4)  # identified and read
subprocess.run(["import", "-window", "root", sys.argv[1]], check=True)
