#!/usr/bin/env bash
# The game as a screen reader meets it: on a private X server with a private
# session bus and the AT-SPI registry, a small script walks the game's
# accessible tree (tests/e2e/a11y-tree.py).  Given the accessibility test
# program as well, runs it there too, where Qt's accessibility events flow.
#   tests/e2e/run-a11y-e2e.sh path/to/gloamreach [path/to/tst_accessibility]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/session.sh"

program="${1:?usage: run-a11y-e2e.sh path/to/gloamreach [path/to/tst_accessibility]}"
unit_test="${2:-}"
# Debian's own Python carries the AT-SPI bindings, whatever python3 is first on the path.
python=/usr/bin/python3
[ -x "$python" ] || python="$(command -v python3)"
for tool in dbus-daemon dbus-send; do
  command -v "$tool" >/dev/null || { echo "a11y-e2e: $tool is not installed" >&2; exit 1; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "a11y-e2e: at-spi2-core is not installed" >&2; exit 1; }
"$python" -c 'import gi; gi.require_version("Atspi", "2.0"); from gi.repository import Atspi' \
  || { echo "a11y-e2e: the AT-SPI Python bindings are missing" >&2; exit 1; }

e2e_session a11y-e2e

# The bus and the AT-SPI processes it starts, each stopped by its own id.
bus_pid=""
atspi_pids=()
e2e_extra_cleanup() {
  local pid
  for pid in "${atspi_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null || true; fi
}
bus_owner() { # bus-address name -> process id
  dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{print $2}'
}

# A private session bus: no user's desktop is ever touched.
exec 4>"$work/bus"
dbus-daemon --session --nofork --nopidfile --print-address=4 >"$work/bus.log" 2>&1 &
bus_pid=$!
exec 4>&-
wait_for 20 test -s "$work/bus" || fail "the session bus did not start"
export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
unset AT_SPI_BUS_ADDRESS || true

# The accessibility bus and its registry, started ahead of the game, which
# looks for them as it starts.
a11y_bus=""
get_a11y_bus() {
  a11y_bus="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')"
  [ -n "$a11y_bus" ]
}
wait_for 20 get_a11y_bus || fail "the AT-SPI bus did not start"
launcher="$(bus_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus)"
[ -n "$launcher" ] && atspi_pids+=("$launcher")
registry_up() {
  dbus-send --bus="$a11y_bus" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}
wait_for 20 registry_up || fail "the AT-SPI registry did not start"
registry="$(bus_owner "$a11y_bus" org.a11y.atspi.Registry)"
[ -n "$registry" ] && atspi_pids+=("$registry")
a11y_daemon="$(bus_owner "$a11y_bus" org.freedesktop.DBus)"
[ -n "$a11y_daemon" ] && atspi_pids+=("$a11y_daemon")
echo "a11y-e2e: session bus, AT-SPI bus and registry up"

# Qt's bridge on, whatever the desktop's settings say.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
e2e_start "$program"
timeout 90 "$python" "$here/a11y-tree.py" 60 || fail "the accessible tree is not as it should be"
alive || fail "the program ended under the screen reader's requests"

if [ -n "$unit_test" ]; then
  kill "$game_pid" 2>/dev/null || true
  wait "$game_pid" 2>/dev/null || true
  game_pid=""
  GLOAM_EXPECT_ACCESSIBILITY=1 timeout 120 "$unit_test" >"$work/unit.log" 2>&1 \
    || { sed 's/^/  test: /' "$work/unit.log" >&2; fail "the accessibility test failed on the bus"; }
  grep -E '^Totals' "$work/unit.log" | sed 's/^/a11y-e2e: accessibility events: /'
fi
echo "a11y-e2e: passed"
