#!/usr/bin/env bash
# Whether a big score store slows the game's start: the game started with a
# fresh data folder against the game started with a store of GAMES recorded
# games, timed from exec to the first window on a private X server.  Usage:
#   bench/startup/run-store-startup-bench.sh BUILD_DIR [RUNS] [GAMES]
# BUILD_DIR is a built tree (gloamreach, gloamreach-sim, startup_probe).
# Prints both medians and the ratio of the full store to the fresh folder.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/bench-session.sh"
build="${1:?usage: run-store-startup-bench.sh BUILD_DIR [RUNS] [GAMES]}"
runs="${2:-15}"
games="${3:-100000}"
probe="$build/bench/startup/startup_probe"
game="$(cd "$build" && pwd)/src/gloamreach"
sim="$build/tools/gloamreach-sim"
for f in "$probe" "$game" "$sim"; do
  [ -x "$f" ] || { echo "missing $f: build it first" >&2; exit 1; }
done

bench_session

# The full store: bot games recorded the way the game records its own.
mkdir -p "$work/full" "$work/fresh"
XDG_DATA_HOME="$work/full" "$sim" play --games "$games" --seed 1 --quiet --record >/dev/null
ls -l "$work/full/gloamreach" >&2

# Each arm is a small wrapper, so both pay the same shell start.
for arm in fresh full; do
  cat >"$work/game-$arm" <<WRAP
#!/bin/sh
XDG_DATA_HOME="$work/$arm" exec "$game"
WRAP
  chmod +x "$work/game-$arm"
done

"$probe" --runs "$runs" "$work/game-fresh" "$work/game-full"
