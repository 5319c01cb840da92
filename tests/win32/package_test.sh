#!/bin/sh
# The Windows package as a user gets it: the installer runs silently in a fresh Wine prefix (files,
# uninstall key, .qtf association, Start-menu entry); the installed quillon-cli.exe reads the
# simulated meter over the network line and through the Wine COM port; the installed quillon.exe
# opens its window under a virtual X display (its picture is kept as SHOT); the uninstaller
# removes it again. The portable zip runs unpacked.
#   package_test.sh SETUP ZIP DEVSIM_DIR COM WINE WINESERVER SHOT
set -eu
setup=$1 zip=$2 devsim=$3 com=$4 wine=$5 wineserver=$6 shot=$7
work=$(mktemp -d)
export WINEPREFIX="$work/prefix" WINEDEBUG=-all
win=""
cleanup() {
  [ -n "$win" ] && kill "$win" 2>/dev/null
  "$wineserver" -k 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$wine" wineboot -i >/dev/null 2>&1
"$wine" reg add 'HKLM\Software\Wine\Ports' /v "COM$com" /t REG_SZ /d "$(cat "$devsim/link.txt")" /f >/dev/null
"$wineserver" -w
"$wine" "$setup" /S
"$wineserver" -w
dir="$WINEPREFIX/drive_c/Program Files/Quillon"
for f in quillon.exe quillon-cli.exe modbus.dll Firmwares/bootpack.dll Qt6Core.dll platforms/qwindows.dll \
         share/types.db share/translations/quillon_de.qm uninstall.exe; do
  [ -e "$dir/$f" ] || fail "$f is not installed"
done
[ -e "$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Quillon.lnk" ] ||
  fail "no Start-menu entry"
"$wine" reg query 'HKLM\Software\Classes\Quillon.Template\shell\open\command' | grep -q 'quillon.exe' ||
  fail ".qtf templates are not registered"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillon' | grep -q DisplayVersion ||
  fail "no uninstall entry"

cli="C:\\Program Files\\Quillon\\quillon-cli.exe"
for line in "$(cat "$devsim/rtu-tcp.txt")" "COM$com"; do
  addr=5
  [ "$line" = "COM$com" ] && addr=1
  out=$("$wine" "$cli" detect --port "$line" --range "$addr-$addr" 2>&1) || fail "detecting over $line: $out"
  out=$("$wine" "$cli" read --port "$line" --addr "$addr" 2>&1) || fail "reading over $line: $out"
  echo "$out" | grep -q "Filter" || fail "the meter's registers over $line: $out"
done
# An installed program writes to the user's data folder, never beside itself.
[ -n "$(find "$WINEPREFIX/drive_c/users" -path '*/AppData/Local/Quillon/main.db' | head -n 1)" ] ||
  fail "main.db is not in %LOCALAPPDATA%\\Quillon"
[ ! -e "$dir/main.db" ] || fail "main.db was written beside the program"

# The window under a virtual display, with the windows platform plugin; the Wine server of the
# runs before had no display, and a new one starts with it.
"$wineserver" -k || true
"$wineserver" -w || true
xvfb-run -a -s "-screen 0 1366x768x24" sh -c '
  "$1" "C:\\Program Files\\Quillon\\quillon.exe" >"$3" 2>&1 & pid=$!
  i=0
  until xwininfo -root -tree 2>/dev/null | grep -q "\"Quillon"; do
    i=$((i + 1)); [ $i -gt 120 ] && { kill $pid; exit 1; }
    sleep 0.5
  done
  sleep 3
  import -window root "$2"
  kill $pid 2>/dev/null
  exit 0' sh "$wine" "$shot" "$work/window.log" || fail "the window did not open: $(cat "$work/window.log")"
[ -s "$shot" ] || fail "no picture of the window"
"$wineserver" -k || true

"$wine" "C:\\Program Files\\Quillon\\uninstall.exe" /S
# The uninstaller goes on from a copy of itself in TEMP.
"$wineserver" -w
[ ! -e "$dir/quillon.exe" ] || fail "the uninstaller left the program"

# The portable form: unpacked, it runs and keeps its files beside itself.
mkdir "$work/portable"
(cd "$work/portable" && unzip -q "$zip")
portable=$(ls -d "$work/portable"/Quillon-*)
"$wine" "$portable/quillon-cli.exe" ports >/dev/null || fail "the portable quillon-cli does not run"
[ -e "$portable/main.db" ] || fail "the portable program keeps main.db elsewhere"
echo "package ok"
