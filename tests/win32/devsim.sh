#!/bin/sh
# The simulator for the Windows tree's bus tests.
#   devsim.sh start DIR DEVSIM SCENARIO COM WINEPREFIX WINE WINESERVER
#   devsim.sh stop DIR
# start serves the scenario, registers its first port's pseudo-terminal as the Wine COM port
# COM<COM> (HKLM\Software\Wine\Ports) and writes the lines for the tests: DIR/com.txt and DIR/rtu-tcp.txt.
set -eu
dir=$2
if [ "$1" = stop ]; then
  [ -f "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
  rm -f "$dir/pid"
  exit 0
fi
devsim=$3 scenario=$4 com=$5
export WINEPREFIX=$6 WINEDEBUG=-all
wine=$7 wineserver=$8
[ -x "$devsim" ] || { echo "no simulator at $devsim: build the Linux tree first" >&2; exit 1; }
[ -f "$dir/pid" ] && kill "$(cat "$dir/pid")" 2>/dev/null || true
rm -rf "$dir"
mkdir -p "$dir/home"
# Its output goes to a file, so that ctest does not wait for the pipe it would hold.
"$devsim" --home "$dir/home" "$scenario" </dev/null >"$dir/log" 2>&1 &
echo $! >"$dir/pid"
i=0
until grep -q '^ready' "$dir/log"; do
  i=$((i + 1))
  if [ $i -gt 100 ] || ! kill -0 "$(cat "$dir/pid")" 2>/dev/null; then
    cat "$dir/log" >&2
    exit 1
  fi
  sleep 0.1
done
# The link the simulator writes keeps its path from run to run, so the port is registered once
# per prefix; ending the Wine server ends every Wine program, which is why this test runs alone.
link="$dir/home/ports/COM1"
stamp="$WINEPREFIX/quillon-com.txt"
if [ "$(cat "$stamp" 2>/dev/null)" != "COM$com $link" ]; then
  "$wine" reg add 'HKLM\Software\Wine\Ports' /v "COM$com" /t REG_SZ /d "$link" /f >/dev/null
  "$wineserver" -k || true
  "$wineserver" -w || true
  echo "COM$com $link" >"$stamp"
fi
grep '^ready' "$dir/log" | tr ' ' '\n' | grep '^rtu+tcp://' | head -n 1 >"$dir/rtu-tcp.txt"
echo "COM$com" >"$dir/com.txt"
echo "$link" >"$dir/link.txt"
echo "simulator on COM$com ($(readlink "$link")) and $(cat "$dir/rtu-tcp.txt")"
