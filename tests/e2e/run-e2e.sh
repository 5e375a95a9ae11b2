#!/usr/bin/env bash
# The real program on a private virtual X server, played through xdotool the
# way a player would: the title screen first and alone, the main window after
# it, an adventure whose clock ticks, keys and compass clicks, and Exit from
# the options menu.
#   tests/e2e/run-e2e.sh path/to/gloamreach
set -euo pipefail

program="${1:?usage: run-e2e.sh path/to/gloamreach}"
. "$(dirname "$0")/session.sh"
e2e_session e2e

e2e_start "$program"

# 1. The About window comes up first, alone.
about_or_ended() { has_visible '^About Gloamreach\.\.\.$' || ! alive; }
wait_for 30 about_or_ended || fail "the About window did not appear"
alive || fail "the program ended before showing the About window"
has_visible '^Gloamreach$' && fail "the main window is on screen before the About window is closed"
about="$(visible '^About Gloamreach\.\.\.$')"
eval "$(geometry "$about")"
[ "$WIDTH" = 320 ] && [ "$HEIGHT" = 292 ] || fail "About window is ${WIDTH}x${HEIGHT}, not 320x292"
echo "e2e: About window alone at $X,$Y"

# 2. Its "close" link (280, 272, 33 x 17) lets the main window come up.
xdotool mousemove --sync $((X + 300)) $((Y + 280)) click 1
wait_for 20 has_visible '^Gloamreach$' || fail "the main window did not appear after close"
main="$(visible '^Gloamreach$')"
eval "$(geometry "$main")"
[ "$WIDTH" = 334 ] && [ "$HEIGHT" = 263 ] || fail "main window is ${WIDTH}x${HEIGHT}, not 334x263"
has_visible '^About Gloamreach\.\.\.$' && fail "the About window is still open"
MX=$X; MY=$Y
echo "e2e: main window 334x263 at $MX,$MY"

# 3. "no" (304, 236, 20 x 14) starts the adventure; the clock starts ticking.
clock_before="$(region $((MX + 270)) $((MY + 6)) 32 16)"
message_before="$(region $((MX + 122)) $((MY + 162)) 202 92)"
xdotool mousemove --sync $((MX + 313)) $((MY + 242)) click 1
wait_for 20 differs_from "$message_before" $((MX + 122)) $((MY + 162)) 202 92 \
  || fail "no answer to \"no\": the message did not change"
wait_for 20 differs_from "$clock_before" $((MX + 270)) $((MY + 6)) 32 16 \
  || fail "the clock did not start"
first_tick="$(region $((MX + 270)) $((MY + 6)) 32 16)"
wait_for 20 differs_from "$first_tick" $((MX + 270)) $((MY + 6)) 32 16 \
  || fail "the clock did not tick on"
echo "e2e: the adventure runs and the clock ticks"

# 4. Keys and compass clicks: each moves or is refused as the game decides;
# either way the window stays up and keeps working.
xdotool windowfocus --sync "$main" || true
for key in Left Up Down Right f m p a; do
  xdotool key --window "$main" "$key" 2>/dev/null || xdotool key "$key"
  sleep 0.2
done
for point in "24 208" "48 184" "72 208" "48 232"; do
  set -- $point
  xdotool mousemove --sync $((MX + $1)) $((MY + $2)) click 1
  sleep 0.2
done
alive || fail "the program died under keys and compass clicks"
has_visible '^Gloamreach$' || fail "the main window went away under keys and clicks"
tick="$(region $((MX + 270)) $((MY + 6)) 32 16)"
wait_for 20 differs_from "$tick" $((MX + 270)) $((MY + 6)) 32 16 \
  || fail "the clock stopped after keys and clicks"
echo "e2e: keys and compass clicks handled"

# 5. The options mark opens the menu; its Exit item ends the program at once.
below_mark="$(region $((MX + 250)) $((MY + 23)) 84 40)"
xdotool mousemove --sync $((MX + 320)) $((MY + 14)) click 1
wait_for 20 differs_from "$below_mark" $((MX + 250)) $((MY + 23)) 84 40 \
  || fail "the options menu did not open"
exit_start=$(date +%s%N)
xdotool key x   # the menu's access key for "Exit"
wait_for 10 ended || fail "Exit did not end the program"
echo "e2e: the program ended $(( ($(date +%s%N) - exit_start) / 1000000 )) ms after Exit"
e2e_expect_exit 10
echo "e2e: Exit ended the program"
echo "e2e: passed"
