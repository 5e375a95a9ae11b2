#!/usr/bin/env bash
# The game as a blind player hears it: the Orca screen reader runs against
# the real program on a private X server and session bus, with its speech
# written to its debug file (every utterance a "SPEECH OUTPUT:" line), so
# no sound device is needed.  A seeded game is played by keys, each key sent
# once Orca has spoken what the last one did, and the transcript must hold
# what a player needs to hear: the title, the welcome question, a room's
# arrival, a fight's blows, the end and the replay question, and the clock's
# minute; and what each small window shows as it is opened by keys (the
# high-score rows, the run card, the statistics, the seed window and the
# Keys window).  Nothing a player needs may be heard twice in a row.
#   tests/e2e/run-orca-e2e.sh path/to/gloamreach [transcript-copy]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
. "$here/session.sh"
. "$here/a11y-bus.sh"

program="${1:?usage: run-orca-e2e.sh path/to/gloamreach [transcript-copy]}"
keep="${2:-}"
command -v orca >/dev/null || { echo "orca-e2e: orca is not installed" >&2; exit 1; }

e2e_session orca-e2e
a11y_bus_start
# Orca's own settings and caches in the run's folder.
mkdir -p "$work/home" "$work/orca"
export HOME="$work/home"
orca_pid=""
orca_cleanup() {
  if [ -n "$orca_pid" ]; then kill "$orca_pid" 2>/dev/null || true; fi
  if [ -n "$keep" ] && [ -f "$work/orca.debug" ]; then
    grep -a "SPEECH OUTPUT" "$work/orca.debug" >"$keep" || true
  fi
}
eval "$(declare -f e2e_extra_cleanup | sed '1s/e2e_extra_cleanup/a11y_cleanup/')"
e2e_extra_cleanup() { orca_cleanup; a11y_cleanup; }

# No speech server: Orca finds none, says so in its debug file, and writes
# every utterance there all the same.
# Orca writes its debug file in blocks; its customisation hook, run as it
# starts, makes every line reach the file as it is written.
cat >"$work/orca/orca-customizations.py" <<'PY'
import orca.debug
if orca.debug.debugFile:
    orca.debug.debugFile.reconfigure(line_buffering=True)
PY
orca -u "$work/orca" --debug-file "$work/orca.debug" >"$work/orca.log" 2>&1 &
orca_pid=$!
# What Orca said, one utterance a line (only the first line of one that
# spans several), without its time and voice settings.
spoken() { grep -a 'SPEECH OUTPUT' "$work/orca.debug" 2>/dev/null | sed "s/^.*SPEECH OUTPUT: '//; s/'{'established.*$//"; }
said_count() { spoken | grep -c -- "$1" || true; }
# Waits until Orca has said text (a grep pattern) more times than before.
heard() { [ "$(said_count "$1")" -gt "$2" ]; }
expect() { # seconds pattern what
  local before="${4:-0}"
  wait_for "$1" heard "$2" "$before" || {
    spoken | tail -n 15 | sed 's/^/  orca: /' >&2
    fail "$3"
  }
}
sleep 3
kill -0 "$orca_pid" 2>/dev/null || fail "Orca did not start: $(tail -n 5 "$work/orca.log")"

# Seed 62's first game, worked out with `gloamreach-sim script --seed 62`:
# one room north, then east into a fight the player loses.
e2e_start "$program" --seed 62
expect 60 'About Gloamreach' "the title screen was not read"
xdotool key Return
expect 20 'Welcome to Gloamreach' "the welcome question was not read"
xdotool key n
expect 20 'small iron key\|notification' "the first room was not read"
rooms="$(said_count notification)"
xdotool key Up
expect 20 notification "the room north was not read" "$rooms"
sleep 4
rooms="$(said_count notification)"
xdotool key Right
expect 20 notification "the room east was not read" "$rooms"
blows=0
until heard 'Game over\|You win' 0; do
  [ "$blows" -lt 40 ] || fail "the fight did not end after 40 blows"
  sleep 3
  before="$(said_count notification)"
  xdotool key f
  blows=$((blows + 1))
  wait_for 15 heard notification "$before" || true
done
echo "orca-e2e: title, welcome, rooms, $blows blows and the end were read"

expect 20 'High scores' "the high-score table that opens over the end was not read"

# The small windows, each opened by keys and read out as it opens: not only
# its name but what it shows, the rows, figures and prompts.
# Sends keys and waits until Orca has said pattern once more.
read_window() { # window pattern key...
  local window="$1" pattern="$2"; shift 2
  local before; before="$(said_count "$pattern")"
  xdotool key "$@"
  expect 40 "$pattern" "the $window window was not read (Orca never said '$pattern')" "$before"
  sleep 1
}
# Opens the options menu and waits for Orca to read its first item.
open_menu() {
  local before; before="$(said_count '^About\.\.\.')"
  xdotool key F10
  expect 20 '^About\.\.\.' "the options menu was not read" "$before"
  sleep 1
}
expect 20 'Your game: 1\. .*seed 62\.' "the high-score window's rows were not read"
read_window high-score 'Seed 62 copied to the clipboard' c
# Tab goes to the name entry; Enter there gives the keys back to the window.
read_window "high-score name entry" 'Your name' Tab
xdotool key Return
sleep 1
read_window "run card" 'Score [0-9,]*: time left' r
expect 5 'Run card of game' "the run card window's name was not read"
xdotool key Escape
sleep 2
xdotool key Escape
sleep 2
open_menu
read_window statistics 'Games played: 1' t
expect 5 'Last games.* scores, oldest first' "the statistics window's chart was not read"
xdotool key Escape
sleep 2
open_menu
read_window seed 'The same seed gives the same dungeon' e
expect 10 '^Seed text' "the seed entry was not named"
read_window "seed entry" '^6' 6
read_window "seed entry" '^2' 2
read_window "seed entry" 'Digits only, please' x Return
xdotool key Escape
sleep 2
read_window keys 'Instructions: key F1' ctrl+slash
expect 10 'Walk north: ' "the Keys window's first row, which has the keyboard, was not read"
xdotool key Escape
sleep 2
echo "orca-e2e: the high-score, run card, statistics, seed and keys windows were read"

# A second game, left alone until its clock has spoken a minute.
xdotool key y
expect 20 'Welcome to Gloamreach' "the second welcome question was not read" 1
xdotool key n
expect 80 '9 minutes left' "the clock's minute was not read"
echo "orca-e2e: the clock's minute was read"

# Nothing the game or its windows say comes twice in a row (the keys Orca
# echoes as they are pressed aside).
repeats="$(spoken | grep -v "' {'established" | uniq -d | head -n 5)"
[ -z "$repeats" ] || fail "Orca said the same twice in a row: $repeats"
echo "orca-e2e: passed ($(spoken | wc -l) utterances)"
