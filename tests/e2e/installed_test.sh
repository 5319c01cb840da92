#!/bin/sh
# The installed program: installs the build tree into a staging folder (DESTDIR) and runs the
# installed programs from there with a fresh user data folder, on a simulated bus. Then the
# Debian package: cpack builds it and lintian must report no errors.
#   installed_test.sh BUILD_DIR
set -eu
build=$1
work=$(mktemp -d)
sim=""
cleanup() {
  [ -n "$sim" ] && kill "$sim" 2>/dev/null && wait "$sim" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$work/stage" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/stage/usr"
for f in bin/quillon bin/quillon-cli lib/quillon/libmbmaster.so lib/quillon/Firmwares/libbootpack.so \
         share/quillon/types.db share/quillon/PhysicalUnits/24x16 share/quillon/translations/quillon_de.qm \
         share/applications/org.example.Quillon.desktop share/metainfo/org.example.Quillon.metainfo.xml \
         share/mime/packages/org.example.Quillon.xml \
         share/icons/hicolor/scalable/apps/org.example.Quillon.svg; do
  [ -e "$usr/$f" ] || fail "$f is not installed"
done
# The manual pages are made with help2man when the build had it.
if command -v help2man >/dev/null; then
  for f in share/man/man1/quillon.1.gz share/man/man1/quillon-cli.1.gz; do
    [ -e "$usr/$f" ] || fail "$f is not installed"
  done
  zcat "$usr/share/man/man1/quillon-cli.1.gz" | grep -q 'catalogue types' || fail "the manual page of quillon-cli lacks the commands"
fi

# A fresh user: nothing of the build tree, every written file goes to the XDG data folder.
unset QUILLON_HOME
export HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config"
data="$XDG_DATA_HOME/Quillon"
cli="$usr/bin/quillon-cli"
mkdir -p "$HOME"

"$cli" catalogue types | grep -q 'UMX-200' || fail "the installed catalogue is not found"

# A main.db beside the installed programs (left by a run without a home) does not turn the
# installation into a portable one: the user's files still go to the user's data folder.
touch "$usr/bin/main.db"
"$cli" settings >/dev/null || fail "settings"
[ -f "$data/main.db" ] || fail "the installed program took its own folder as its program folder"
rm "$usr/bin/main.db" "$data/main.db"

# The installed simulator links its ports into the user's data folder, where the installed
# programs and the loader library look for them.
cat >"$work/scenario.json" <<JSON
{"typesDb": "$usr/share/quillon/types.db",
 "ports": [{"com": 1, "devices": [
   {"address": 2, "mbid": "0x00C8", "baud": 9600,
    "ident": {"deviceName": "KVC8", "softMajor": 1, "softMinor": "0x02", "softBuild": 3,
              "bootloader": "BL2561", "bootMajor": 2}}]}]}
JSON
"$usr/bin/quillon-devsim" "$work/scenario.json" >"$work/devsim.log" 2>&1 &
sim=$!
i=0
until grep -q ready "$work/devsim.log"; do
  i=$((i + 1))
  if [ $i -gt 200 ] || ! kill -0 $sim 2>/dev/null; then
    cat "$work/devsim.log" >&2
    fail "the simulator did not start"
  fi
  sleep 0.05
done
[ -L "$data/ports/COM1" ] || fail "no port map in the user's data folder"

"$cli" detect --port COM1 --quick --range 1-3 >"$work/detect.txt" 2>&1 || { cat "$work/detect.txt" >&2; fail "detect"; }
grep -q UMX-200 "$work/detect.txt" || { cat "$work/detect.txt" >&2; fail "the device was not found"; }
[ -f "$data/main.db" ] || fail "main.db is not in the user's data folder"
"$cli" firmware --port COM1 --addr 2 --yes >"$work/firmware.txt" 2>&1 || { cat "$work/firmware.txt" >&2; fail "firmware"; }
grep -q 'now: 1.10' "$work/firmware.txt" || { cat "$work/firmware.txt" >&2; fail "the loader did not update the device"; }
"$cli" doctor --port COM1 | grep -q '^COM1  /dev/pts/' || fail "doctor does not show the simulated port"

# The window starts from the installed files and comes up: its start-up is over once its main
# thread waits for input in the event loop (a poll, where the kernel names the wait; else asleep
# without using the processor since the last look).
waits_for_input() {
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 1
  [ "$(echo "$stat" | cut -d' ' -f3)" = S ] || return 1
  case $(cat "/proc/$1/wchan" 2>/dev/null) in
    *poll*) return 0 ;;
    0 | "") ;;
    *) return 1 ;;
  esac
  ticks=$(echo "$stat" | cut -d' ' -f14,15)
  [ "$ticks" = "${last_ticks:-}" ] && return 0
  last_ticks=$ticks
  return 1
}
QT_QPA_PLATFORM=offscreen "$usr/bin/quillon" >"$work/quillon.log" 2>&1 &
app=$!
i=0
until waits_for_input $app; do
  kill -0 $app 2>/dev/null || { cat "$work/quillon.log" >&2; fail "the installed window ended early"; }
  i=$((i + 1))
  [ $i -le 600 ] || { cat "$work/quillon.log" >&2; fail "the installed window did not come up in 30 s"; }
  sleep 0.05
done
kill $app
wait $app 2>/dev/null || true
# Under a German locale the command line speaks German.
LANG=de_DE.UTF-8 LC_ALL= LANGUAGE= "$cli" --help | grep -q 'Befehle:' || fail "no German help text"

# The package.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null) || fail "cpack"
deb=$(ls "$work"/package/quillon_*.deb)
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || fail "the package declares no Qt dependency"
# lintian fails on errors only; warnings are shown for the reader of the log.
lintian --fail-on error "$deb" || fail "lintian reports errors"
desktop-file-validate "$usr/share/applications/org.example.Quillon.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$usr/share/metainfo/org.example.Quillon.metainfo.xml" >"$work/as.txt" 2>&1 ||
  { cat "$work/as.txt" >&2; fail "AppStream metadata"; }
