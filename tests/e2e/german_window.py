"""Starts quillon under a German locale in a fresh program folder and finds the window's texts in
German on the accessibility tree: the menus, and the serial port check opened from Tools.
    german_window.py PATH/TO/quillon"""
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui"))
from a11y_e2e import choose, find, start  # noqa: E402


def main():
    program = os.path.abspath(sys.argv[1])
    bin_dir = os.path.dirname(program)
    home = tempfile.mkdtemp(prefix="quillon-de-")
    for name in ("libmbmaster.so", "types.db", "translations"):
        os.symlink(os.path.join(bin_dir, name), os.path.join(home, name))
    env = dict(os.environ, QUILLON_HOME=home, LANG="de_DE.UTF-8", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    for name in ("LC_ALL", "LC_MESSAGES", "LANGUAGE"):
        env.pop(name, None)
    proc, app = start(program, env)
    try:
        for menu in ("Datei", "Ansicht", "Hilfe"):
            find(app, "menu item", menu)
        choose(app, "Werkzeuge", "Prüfung der seriellen Ports...")
        dialog = find(app, "dialog", "Prüfung der seriellen Ports")
        find(dialog, "push button", "Erneut prüfen")
        find(dialog, "list", "Serielle Ports")
    finally:
        proc.kill()
        proc.wait()
    print("ok", flush=True)


if __name__ == "__main__":
    main()
