#!/usr/bin/env bash
# A logout (SIGTERM), a closed terminal (SIGHUP), Ctrl+C (SIGINT) and a lost
# display each end the real program in the middle of an adventure; every
# time the adventure is in the store as abandoned afterwards, as Exit would
# have left it, and a signal still ends the program as that signal.
#   tests/e2e/run-signals-e2e.sh path/to/gloamreach
set -euo pipefail

program="${1:?usage: run-signals-e2e.sh path/to/gloamreach}"
. "$(dirname "$0")/session.sh"
e2e_session e2e-signals

# The games in the store, as `--stats` counts them without a display.
games_played() {
  env -u DISPLAY "$program" --stats | sed -n 's/^Games played *//p'
}

# Starts the program and its adventure: the title screen closed by its
# "close" link, "no" to the instructions, the first room drawn.
start_adventure() {
  # A job started in the background of a script ignores SIGINT, and the
  # game leaves an ignored signal ignored: started as from a terminal.
  e2e_start env --default-signal=INT "$program" --seed 12
  wait_for 30 has_visible '^About Gloamreach\.\.\.$' || fail "the About window did not appear"
  eval "$(geometry "$(visible '^About Gloamreach\.\.\.$')")"
  xdotool mousemove --sync $((X + 300)) $((Y + 280)) click 1
  wait_for 20 has_visible '^Gloamreach$' || fail "the main window did not appear"
  eval "$(geometry "$(visible '^Gloamreach$')")"
  local before
  before="$(region $((X + 122)) $((Y + 162)) 202 92)"
  xdotool mousemove --sync $((X + 313)) $((Y + 242)) click 1
  wait_for 20 differs_from "$before" $((X + 122)) $((Y + 162)) 202 92 \
    || fail "the adventure did not start"
  # A second of the clock, so the game has been played.
  sleep 1.2
}

expected=0
for signal in TERM HUP INT; do
  start_adventure
  kill -s "$signal" "$game_pid"
  wait_for 20 ended || fail "SIG$signal did not end the program"
  status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = $((128 + $(kill -l "$signal"))) ] \
    || fail "SIG$signal ended the program with status $status"
  expected=$((expected + 1))
  played="$(games_played)"
  [ "$played" = "$expected" ] || fail "after SIG$signal the store holds $played games, not $expected"
  echo "e2e-signals: SIG$signal stored the adventure"
done
# The abandoned games are not among the high scores, as with Exit.
env -u DISPLAY "$program" --scores | grep -q 'No finished games yet' \
  || fail "an abandoned game reached the high-score table"

# The display goes away under the program: the X server ends.
start_adventure
kill "$xvfb_pid"
wait "$xvfb_pid" 2>/dev/null || true
xvfb_pid=""
wait_for 20 ended || fail "the program outlived its display"
wait "$game_pid" || true
game_pid=""
played="$(games_played)"
[ "$played" = $((expected + 1)) ] || fail "after the display went the store holds $played games"
echo "e2e-signals: the lost display stored the adventure"
echo "e2e-signals: passed"
