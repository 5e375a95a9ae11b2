# The setting every start-up script runs its programs in.  Source it, then
#   bench_session
# makes a work folder ($work, removed at exit), starts a private X server
# there, and gives the programs fresh settings and caches and no session
# services to wait for.  Where the data lives is the caller's: one folder for
# every program, or one for each arm.
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/private-x.sh"

bench_session_end() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}

bench_session() {
  work="$(mktemp -d)"
  xvfb_pid=""
  trap bench_session_end EXIT
  private_x "$work" 1280x1024 || exit 1
  export XDG_CONFIG_HOME="$work/config" XDG_CACHE_HOME="$work/cache"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
  unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
  export QT_SCALE_FACTOR=1
}
