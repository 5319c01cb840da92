#!/bin/sh
# The accessibility end-to-end test: the real program on a virtual X display with a session bus,
# driven through the accessibility tree as screen readers and GUI robots see it.
#   a11y_e2e.sh PATH/TO/quillon
set -eu
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
exec xvfb-run -a -s "-screen 0 1024x768x24" dbus-run-session -- \
  /usr/bin/python3 -u "$(dirname "$0")/a11y_e2e.py" "$@"
