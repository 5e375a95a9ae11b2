# A private session bus with the AT-SPI bus and registry on it, for the
# runs where a screen reader (or a script standing in for one) meets the
# game.  Source it after session.sh and call a11y_bus_start after
# e2e_session; the session's cleanup stops everything it started, each
# process by its own id, so no user's desktop is ever touched.

bus_pid=""
atspi_pids=()
a11y_bus=""
e2e_extra_cleanup() {
  local pid
  for pid in "${atspi_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  if [ -n "$bus_pid" ]; then kill "$bus_pid" 2>/dev/null || true; fi
}
bus_owner() { # bus-address name -> process id
  dbus-send --bus="$1" --print-reply=literal --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.GetConnectionUnixProcessID "string:$2" 2>/dev/null | awk '{print $2}'
}
get_a11y_bus() {
  a11y_bus="$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
    org.a11y.Bus.GetAddress 2>/dev/null | tr -d ' ')"
  [ -n "$a11y_bus" ]
}
registry_up() {
  dbus-send --bus="$a11y_bus" --print-reply --dest=org.a11y.atspi.Registry \
    /org/a11y/atspi/accessible/root org.freedesktop.DBus.Peer.Ping >/dev/null 2>&1
}

a11y_bus_start() {
  local tool
  for tool in dbus-daemon dbus-send; do
    command -v "$tool" >/dev/null || fail "$tool is not installed"
  done
  [ -x /usr/libexec/at-spi-bus-launcher ] || fail "at-spi2-core is not installed"

  exec 4>"$work/bus"
  dbus-daemon --session --nofork --nopidfile --print-address=4 >"$work/bus.log" 2>&1 &
  bus_pid=$!
  exec 4>&-
  wait_for 20 test -s "$work/bus" || fail "the session bus did not start"
  export DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"
  unset AT_SPI_BUS_ADDRESS || true

  # The accessibility bus and its registry, started ahead of the game, which
  # looks for them as it starts.
  wait_for 20 get_a11y_bus || fail "the AT-SPI bus did not start"
  local launcher registry daemon
  launcher="$(bus_owner "$DBUS_SESSION_BUS_ADDRESS" org.a11y.Bus)"
  [ -n "$launcher" ] && atspi_pids+=("$launcher")
  wait_for 20 registry_up || fail "the AT-SPI registry did not start"
  registry="$(bus_owner "$a11y_bus" org.a11y.atspi.Registry)"
  [ -n "$registry" ] && atspi_pids+=("$registry")
  daemon="$(bus_owner "$a11y_bus" org.freedesktop.DBus)"
  [ -n "$daemon" ] && atspi_pids+=("$daemon")
  # Qt's bridge on, whatever the desktop's settings say.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
