#!/usr/bin/env bash
# Start-up of the game against its floors, on a private X server.  Usage:
#   bench/startup/run-startup-bench.sh BUILD_DIR [RUNS] [GAMES]
# BUILD_DIR is a configured and built tree (the targets gloamreach,
# gloamreach-sim, bench_bare_window, bench_bare_core and startup_probe).
#  - the window: exec to the first painted frame, memory 3 s after exec and
#    its peak, the game against a bare Qt Widgets window;
#  - the command line: --version, --scores and --stats from exec to exit
#    against a bare QCoreApplication program, first with a fresh data folder,
#    then with a small store of GAMES recorded games (200 unless given).
# Every arm's programs run in turns; prints medians, ranges and ratios, and
# the load average before and after.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/bench-session.sh"
build="$(cd "${1:?usage: run-startup-bench.sh BUILD_DIR [RUNS] [GAMES]}" && pwd)"
runs="${2:-15}"
games="${3:-200}"
probe="$build/bench/startup/startup_probe"
bare="$build/bench/startup/bench_bare_window"
core="$build/bench/startup/bench_bare_core"
game="$build/src/gloamreach"
sim="$build/tools/gloamreach-sim"
for f in "$probe" "$bare" "$core" "$game" "$sim"; do
  [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }
done

bench_session

export XDG_DATA_HOME="$work/data"

echo "load average before: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "== the window (the first program is the floor)"
"$probe" --runs "$runs" "$bare" "$game" ${EXTRA_PROGRAMS:-}
echo "== the command line, fresh data folder"
"$probe" --exit --runs "$runs" "$core" "$game --version" "$game --scores" "$game --stats"
echo "== the command line, a store of $games games"
XDG_DATA_HOME="$work/store" "$sim" play --games "$games" --seed 1 --quiet --record >/dev/null
XDG_DATA_HOME="$work/store" "$probe" --exit --runs "$runs" "$core" "$game --scores" "$game --stats"
echo "load average after: $(cut -d' ' -f1-3 /proc/loadavg)"
