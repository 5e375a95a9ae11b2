#!/usr/bin/env bash
# The real program on a private virtual X server, played through xdotool the
# way a player would: the title screen first and alone, the main window after
# it, an adventure whose clock ticks, keys and compass clicks, and Exit from
# the options menu.
#   tests/e2e/run-e2e.sh path/to/gloamreach
set -euo pipefail

program="${1:?usage: run-e2e.sh path/to/gloamreach}"
for tool in Xvfb xdotool xdpyinfo import; do
  command -v "$tool" >/dev/null || { echo "e2e: $tool is not installed" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then kill "$game_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "e2e FAILED: $*" >&2
  if [ -f "$work/game.log" ]; then sed 's/^/  game: /' "$work/game.log" >&2; fi
  exit 1
}

# Polls a command until it succeeds or the seconds run out.
wait_for() {
  local seconds="$1"; shift
  local deadline=$((SECONDS + seconds))
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# A free display number: no lock file and no socket.
display=""
for n in $(seq 91 160); do
  if [ ! -e "/tmp/.X$n-lock" ] && [ ! -e "/tmp/.X11-unix/X$n" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || fail "no free display number"
Xvfb "$display" -screen 0 1024x768x24 -noreset -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
export DISPLAY="$display"
wait_for 20 xdpyinfo || fail "Xvfb did not come up on $display"

# No sound reaches any device: no sound server, ALSA to its null device.
printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/asound.conf"
export ALSA_CONFIG_PATH="$work/asound.conf" PULSE_SERVER="unix:$work/no-pulse" QT_AUDIO_BACKEND=none
export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work"
# Scores and settings go to the run's own folder, never the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS || true

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_visible() { [ -n "$(visible "$1")" ]; }
# Window geometry as X, Y, WIDTH, HEIGHT shell variables.
geometry() { xdotool getwindowgeometry --shell "$1"; }
# A picture of a screen rectangle, as a checksum.
region() { import -window root -crop "$3x$4+$1+$2" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
differs_from() { [ "$(region "$2" "$3" "$4" "$5")" != "$1" ]; }
alive() { kill -0 "$game_pid" 2>/dev/null; }

"$program" >"$work/game.log" 2>&1 &
game_pid=$!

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
wait_for 10 bash -c "! kill -0 $game_pid" || fail "Exit did not end the program"
echo "e2e: the program ended $(( ($(date +%s%N) - exit_start) / 1000000 )) ms after Exit"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status"
echo "e2e: Exit ended the program"
echo "e2e: passed"
