#!/bin/sh
# The window under a German locale, on a virtual X display with a session bus.
#   german_window.sh PATH/TO/quillon
set -eu
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 -u "$(dirname "$0")/german_window.py" "$@"
