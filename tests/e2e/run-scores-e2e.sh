#!/usr/bin/env bash
# A game played to its end in the real program is in `gloamreach --scores`
# once the program has closed.  Seed 12 starts in an empty hallway; pressing
# Left against the dungeon's west wall costs three seconds a time, so some
# two hundred presses run the clock out and the next tick ends the game.
# The new high score opens the table over the end message; closing it leaves
# the replay question, and "no" ends the program.  Given the simulator too,
# the game's replay is exported after the program has closed and verified
# with the same score.
#   tests/e2e/run-scores-e2e.sh path/to/gloamreach [path/to/gloamreach-sim]
set -euo pipefail

program="${1:?usage: run-scores-e2e.sh path/to/gloamreach}"
. "$(dirname "$0")/session.sh"
e2e_session e2e-scores

e2e_start "$program" --seed 12

# The title screen, closed by its "close" link (280, 272, 33 x 17).
wait_for 30 has_visible '^About Gloamreach\.\.\.$' || fail "the About window did not appear"
eval "$(geometry "$(visible '^About Gloamreach\.\.\.$')")"
xdotool mousemove --sync $((X + 300)) $((Y + 280)) click 1
wait_for 20 has_visible '^Gloamreach$' || fail "the main window did not appear"
main="$(visible '^Gloamreach$')"
eval "$(geometry "$main")"
MX=$X; MY=$Y

# "no" (304, 236, 20 x 14): no instructions, the adventure starts.
message_before="$(region $((MX + 122)) $((MY + 162)) 202 92)"
xdotool mousemove --sync $((MX + 313)) $((MY + 242)) click 1
wait_for 20 differs_from "$message_before" $((MX + 122)) $((MY + 162)) 202 92 \
  || fail "the adventure did not start"
# Presses go on, a few at a time, until the clock has run out: those made
# before the first room lets the player move, or on a slow machine, are lost.
xdotool windowfocus --sync "$main" || true
for _ in $(seq 1 15); do
  has_visible '^High scores$' && break
  xdotool key --window "$main" --delay 8 --repeat 30 Left 2>/dev/null \
    || xdotool key --delay 8 --repeat 30 Left
  sleep 0.3
done
wait_for 30 has_visible '^High scores$' || fail "the game did not end with the high-score table"
echo "e2e-scores: the game ran out of time and its high score opened the table"

# Closing the table leaves the replay question; "no" ends the program.
xdotool key --window "$(visible '^High scores$')" Return 2>/dev/null || xdotool key Return
wait_for 20 eval '! has_visible "^High scores$"' || fail "the high-score table did not close"
xdotool mousemove --sync $((MX + 313)) $((MY + 242)) click 1
e2e_expect_exit 20 "\"no\" on the replay question did not end the program"
echo "e2e-scores: the program closed"

# The closed program's game, printed without a display.
scores="$(env -u DISPLAY "$program" --scores)" || fail "--scores failed"
echo "$scores" | sed 's/^/  /'
echo "$scores" | grep -E '[[:space:]]time out[[:space:]]+[0-9]{4}-[0-9]{2}-[0-9]{2}[[:space:]]+12[[:space:]]' >/dev/null \
  || fail "--scores does not list the timed-out game of seed 12"

simulator="${2:-}"
if [ -n "$simulator" ]; then
  last="$(env -u DISPLAY "$program" --history 1 | tail -n 1)" || fail "--history failed"
  echo "  $last"
  # Number, date, outcome (two words: "time out"), score, seed, replay.
  read -r game _ outcome1 outcome2 score seed kept <<<"$last"
  [ "$outcome1 $outcome2 $seed $kept" = "time out 12 kept" ] || fail "--history does not show the game's replay"
  env -u DISPLAY "$program" --export-replay "$game" "$work/game.replay" || fail "--export-replay failed"
  verdict="$("$simulator" verify "$work/game.replay")" || fail "verify: $verdict"
  echo "  $verdict"
  case "$verdict" in
    *'"result":"verified","outcome":"timeout","score":'"${score//[^0-9-]/}"',"seed":12,'*) ;;
    *) fail "the replay did not verify with the stored score ${score}" ;;
  esac
  echo "e2e-scores: the game's replay, exported after the program closed, verified"
fi
echo "e2e-scores: passed"
