#!/usr/bin/env bash
# Start-up time and peak memory of the game against a bare Qt Widgets window,
# on a private X server.  Usage:
#   bench/startup/run-startup-bench.sh BUILD_DIR [RUNS]
# BUILD_DIR is a configured and built tree (the targets gloamreach,
# bench_bare_window and startup_probe).  Prints both programs' medians and
# the ratios of the game to the bare window.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/private-x.sh"
build="${1:?usage: run-startup-bench.sh BUILD_DIR [RUNS]}"
runs="${2:-15}"
probe="$build/bench/startup/startup_probe"
bare="$build/bench/startup/bench_bare_window"
game="$build/src/gloamreach"
for f in "$probe" "$bare" "$game"; do
  [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

private_x "$work" 1280x1024 || exit 1

# A fresh home for settings and data, and no session services to wait for.
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
unset DBUS_SESSION_BUS_ADDRESS QT_QPA_PLATFORM
export QT_SCALE_FACTOR=1

"$probe" --runs "$runs" "$bare" "$game" ${EXTRA_PROGRAMS:-}
