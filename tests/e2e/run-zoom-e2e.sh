#!/usr/bin/env bash
# The window sizes in the real program on a private 1920 x 1080 virtual X
# server, checked on screen captures: the first start comes up at 2x, the
# title screen and the main window are their pictures with every pixel
# doubled, Ctrl+Plus, F11, Escape and Ctrl+0 change the size, clicks land on
# their targets at every size, the size is kept for the next start, and on a
# desktop that doubles every window the title screen's text is still the
# 1x picture doubled.
#   tests/e2e/run-zoom-e2e.sh path/to/gloamreach
set -euo pipefail

program="${1:?usage: run-zoom-e2e.sh path/to/gloamreach}"
. "$(dirname "$0")/session.sh"
e2e_session "zoom e2e" 1920x1080
for tool in convert compare; do
  command -v "$tool" >/dev/null || fail "$tool is not installed"
done

size_is() { eval "$(geometry "$1")"; [ "$WIDTH" = "$2" ] && [ "$HEIGHT" = "$3" ]; }

# Whether every k x k block of a screen rectangle is one colour: the capture
# is sampled down to one pixel a block and back up, and must not change.
blocks_uniform() {
  local x="$1" y="$2" w="$3" h="$4" k="$5"
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/capture.png" 2>/dev/null
  convert "$work/capture.png" -sample "$((w / k))x$((h / k))!" -sample "${w}x${h}!" "$work/resampled.png"
  local differing
  differing="$(compare -metric AE "$work/capture.png" "$work/resampled.png" null: 2>&1 || true)"
  [ "$differing" = 0 ] || { echo "zoom e2e: $differing pixels break the ${k}x${k} blocks" >&2; return 1; }
}

start_game() {
  e2e_start "$program"
  about_or_ended() { has_visible '^About Gloamreach\.\.\.$' || ! alive; }
  wait_for 30 about_or_ended || fail "the About window did not appear"
  alive || fail "the program ended before showing the About window"
  about="$(visible '^About Gloamreach\.\.\.$')"
  eval "$(geometry "$about")"
  AX=$X; AY=$Y
}

leave_game() {
  e2e_expect_exit 10 "Exit did not end the program"
}

# 1. A first start on 1920 x 1080 takes 2x: the title screen is 640 x 584
# and its picture, text included, is made of 2 x 2 blocks.
start_game
size_is "$about" 640 584 || fail "the first title screen is ${WIDTH}x${HEIGHT}, not 640x584"
blocks_uniform "$AX" "$AY" 640 584 2 || fail "the title screen is not its picture doubled"
echo "zoom e2e: first start at 2x, title screen 640x584 of 2x2 blocks"

# Its "close" link, at the last pixel of its doubled box.
xdotool mousemove --sync $((AX + 2 * 312 + 1)) $((AY + 2 * 288 + 1)) click 1
wait_for 20 has_visible '^Gloamreach$' || fail "the main window did not appear after close"
main="$(visible '^Gloamreach$')"
size_is "$main" 668 526 || fail "main window is ${WIDTH}x${HEIGHT}, not 668x526"
MX=$X; MY=$Y
blocks_uniform "$MX" "$MY" 668 526 2 || fail "the main window is not its picture doubled"
echo "zoom e2e: main window 668x526 of 2x2 blocks"

# 2. Ctrl+Plus: 3x.  "no" at 3x starts the adventure.
xdotool windowfocus --sync "$main" 2>/dev/null || true
xdotool key --clearmodifiers ctrl+plus
wait_for 10 size_is "$main" 1002 789 || fail "Ctrl+Plus left the window ${WIDTH}x${HEIGHT}"
eval "$(geometry "$main")"; MX=$X; MY=$Y
blocks_uniform "$MX" "$MY" 1002 789 3 || fail "at 3x the window is not its picture tripled"
message_before="$(region $((MX + 3 * 122)) $((MY + 3 * 162)) $((3 * 202)) $((3 * 92)))"
xdotool mousemove --sync $((MX + 3 * 323 + 2)) $((MY + 3 * 249 + 2)) click 1
wait_for 20 differs_from "$message_before" $((MX + 3 * 122)) $((MY + 3 * 162)) $((3 * 202)) $((3 * 92)) \
  || fail "\"no\" at 3x did not start the adventure"
grep -q '^zoom=3$' "$XDG_CONFIG_HOME/gloamreach/gloamreach.conf" || fail "3x is not kept in the settings"
echo "zoom e2e: Ctrl+Plus gives 1002x789 of 3x3 blocks, \"no\" answers at 3x, zoom=3 kept"

# 3. F11: the whole screen, the picture at 4x centred on black; Escape leaves.
xdotool key F11
wait_for 10 size_is "$main" 1920 1080 || fail "F11 left the window ${WIDTH}x${HEIGHT}"
sleep 0.5
blocks_uniform 292 14 1336 1052 4 || fail "in full screen the picture is not at 4x"
[ "$(region 0 0 292 1080)" = "$(region 1628 0 292 1080)" ] || fail "the sides of full screen differ"
corner="$(import -window root -crop 1x1+0+0 +repage txt:- 2>/dev/null | tail -n 1)"
case "$corner" in *"#000000"*) ;; *) fail "full screen is not black around the picture: $corner" ;; esac
xdotool key Escape
wait_for 10 size_is "$main" 1002 789 || fail "Escape left the window ${WIDTH}x${HEIGHT}"
echo "zoom e2e: F11 shows 4x centred on black, Escape brings 3x back"

# 4. Ctrl+0 is 1x, Ctrl+= 2x; Exit from the menu at 2x.
xdotool key --clearmodifiers ctrl+0
wait_for 10 size_is "$main" 334 263 || fail "Ctrl+0 left the window ${WIDTH}x${HEIGHT}"
xdotool key --clearmodifiers ctrl+equal
wait_for 10 size_is "$main" 668 526 || fail "Ctrl+= left the window ${WIDTH}x${HEIGHT}"
eval "$(geometry "$main")"; MX=$X; MY=$Y
below_mark="$(region $((MX + 2 * 250)) $((MY + 2 * 23)) $((2 * 84)) $((2 * 40)))"
xdotool mousemove --sync $((MX + 2 * 320)) $((MY + 2 * 14)) click 1
wait_for 20 differs_from "$below_mark" $((MX + 2 * 250)) $((MY + 2 * 23)) $((2 * 84)) $((2 * 40)) \
  || fail "the options mark at 2x did not open the menu"
xdotool key x
leave_game
echo "zoom e2e: Ctrl+0 gives 1x, Ctrl+= 2x, the menu opens under the mark at 2x"

# 5. The next start comes back at the kept 2x.
start_game
size_is "$about" 640 584 || fail "the second start is ${WIDTH}x${HEIGHT}, not the kept 2x"
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
echo "zoom e2e: the next start keeps 2x"

# 6. A desktop that doubles every window, at the game's own 1x: the title
# screen is 1x laid out and doubled, not text laid out anew at 22 pixels.
rm -rf "$XDG_CONFIG_HOME"
QT_SCALE_FACTOR=2 start_game
size_is "$about" 640 584 || fail "the doubled title screen is ${WIDTH}x${HEIGHT}, not 640x584"
blocks_uniform "$AX" "$AY" 640 584 2 || fail "on a doubling desktop the title screen is not doubled"
kill "$game_pid"; wait "$game_pid" 2>/dev/null || true; game_pid=""
echo "zoom e2e: QT_SCALE_FACTOR=2 title screen of 2x2 blocks"
echo "zoom e2e: passed"
