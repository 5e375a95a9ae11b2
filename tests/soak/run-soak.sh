#!/usr/bin/env bash
# A long unattended run of the real program on a private virtual X server:
# a random stream of keys and clicks through many games, every question
# answered, the options menu opened and dismissed, the About and
# Instructions windows closed again. It fails when the program dies, stops
# answering (its window stays the same under input for a long time), does not
# end on Exit, or ends with far more memory than it started with.
#   tests/soak/run-soak.sh [path/to/gloamreach] [seconds]
# Environment:
#   SOAK_SEED     seed of the input stream (printed, to repeat a run)
#   SOAK_WRAPPER  command put before the program, e.g. "valgrind --log-file=v.log"
#   SOAK_SLOW     factor for every wait (e.g. 20 under valgrind)
#   SOAK_SOUND    auto (a private PulseAudio server with a null sink when
#                 pulseaudio is installed) or off
#   SOAK_KEEP     a folder that receives screenshots and the program's output
# A sanitizer build's leak check at exit skips what lsan.supp names (system
# libraries), unless LSAN_OPTIONS says otherwise.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
root="$(cd "$here/../.." && pwd)"
. "$root/tests/support/private-x.sh"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/lsan.supp:print_suppressions=0}"
program="${1:-$root/build/src/gloamreach}"
duration="${2:-300}"
seed="${SOAK_SEED:-$(( $(date +%s) % 32768 ))}"
slow="${SOAK_SLOW:-1}"
read -r -a wrapper <<<"${SOAK_WRAPPER:-}"
[ -x "$program" ] || { echo "soak: no program at $program" >&2; exit 1; }
for tool in Xvfb xdotool xdpyinfo import md5sum; do
  command -v "$tool" >/dev/null || { echo "soak: $tool is not installed" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid=""
pulse_pid=""
game_pid=""
cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    sleep 1
    kill -9 "$game_pid" 2>/dev/null || true
  fi
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if [ -n "${SOAK_KEEP:-}" ]; then mkdir -p "$SOAK_KEEP" && cp -r "$work"/. "$SOAK_KEEP"/ 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

fail() {
  echo "soak FAILED after $((SECONDS - started))s: $*" >&2
  report_memory "at failure" >&2 || true
  if [ -f "$work/game.log" ]; then tail -n 40 "$work/game.log" | sed 's/^/  game: /' >&2; fi
  exit 1
}

# Waits scaled by SOAK_SLOW, in whole or fractional seconds.
scaled() { awk -v s="$1" -v f="$slow" 'BEGIN { printf "%.2f", s * f }'; }
pause() { sleep "$(scaled "$1")"; }

# Polls a command until it succeeds or the (scaled) seconds run out.
wait_for() {
  local deadline
  deadline=$(awk -v now="$SECONDS" -v s="$1" -v f="$slow" 'BEGIN { printf "%d", now + s * f + 1 }')
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# --- The private X server and sound server --------------------------------

started=$SECONDS
private_x "$work" 1024x768 || fail "no private X server"

mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
# Scores and settings go to the run's own folder, never the user's.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS WAYLAND_DISPLAY || true
sound="off"
if [ "${SOAK_SOUND:-auto}" = auto ] && command -v pulseaudio >/dev/null; then
  # A sound server of our own whose only output is a null sink: the game's
  # sounds are really played, and nothing reaches a speaker.
  mkdir -m 700 "$work/pulse"
  HOME="$work/pulse" XDG_RUNTIME_DIR="$work/pulse" pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --use-pid-file=no --log-target=stderr \
    -L "module-null-sink sink_name=soak" \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    >"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  if wait_for 20 test -S "$work/pulse/native"; then
    sound="a private PulseAudio server with a null sink"
    export PULSE_SERVER="unix:$work/pulse/native"
  else
    kill "$pulse_pid" 2>/dev/null || true
    pulse_pid=""
  fi
fi
if [ -z "$pulse_pid" ]; then
  # No sound server: ALSA to its null device, PulseAudio nowhere.
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/asound.conf"
  export ALSA_CONFIG_PATH="$work/asound.conf" PULSE_SERVER="unix:$work/no-pulse"
fi

# --- Looking at the screen ------------------------------------------------

alive() { kill -0 "$game_pid" 2>/dev/null; }
visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_visible() { [ -n "$(visible "$1")" ]; }
# A picture of a rectangle of the main window, as a checksum. The pointer
# goes out of the window first, so that no hover look is taken in.
region() {
  xdotool mousemove 2 2
  import -window "$main" -crop "$3x$4+$1+$2" +repage rgb:- 2>/dev/null |
    md5sum | cut -d' ' -f1
}
# The options menu is the one window of the program that is neither the
# main window nor one of the two dialogs.
menu_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null); do
    [ "$id" != "$main" ] || continue
    case "$(xdotool getwindowname "$id" 2>/dev/null)" in
      "About Gloamreach..." | Instructions) ;;
      *) echo "$id"; return 0 ;;
    esac
  done
}
menu_open() { [ -n "$(menu_window)" ]; }
menu_closed() { ! menu_open; }
# Any window of the program but the main one: a dialog or the menu.
other_windows() { xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null | grep -vx "$main"; }
# Keys go to the focused window, given back to the main one after a dialog.
focus_main() { xdotool windowfocus "$main" 2>/dev/null || true; }

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null; }
hwm_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$game_pid/status" 2>/dev/null; }
report_memory() {
  printf 'soak: memory %-18s VmRSS %7s kB  VmHWM %7s kB  (t=%ss)\n' \
    "$1" "$(rss_kb)" "$(hwm_kb)" "$((SECONDS - started))"
}
shot() {
  [ -n "${SOAK_KEEP:-}" ] || return 0
  import -window "$main" "$work/$1.png" 2>/dev/null || true
}

click_at() {
  xdotool mousemove --sync $((MX + $1)) $((MY + $2)) click 1
}
# A random point of a w x h rectangle at (x, y) of the main window.
click_in() {
  click_at $(($1 + RANDOM % $3)) $(($2 + RANDOM % $4))
}

# --- Start ----------------------------------------------------------------

RANDOM=$seed
echo "soak: $program for ${duration}s on $DISPLAY, seed $seed, sound: $sound"
"${wrapper[@]}" "$program" >"$work/game.log" 2>&1 &
game_pid=$!

about_or_ended() { has_visible '^About Gloamreach\.\.\.$' || ! alive; }
wait_for 60 about_or_ended || fail "the title screen did not appear"
alive || fail "the program ended during start-up"

counts_keys=0 counts_clicks=0 counts_menus=0 counts_abouts=0 counts_instructions=0
counts_welcome_yes=0 counts_welcome_no=0 counts_replays=0 counts_sound_streams=0

# Closes the About or Instructions window with its "close" link (now and
# then with Escape, which a dialog also takes); true when one was open.
close_dialogs() {
  local id closed=1
  id="$(visible '^About Gloamreach\.\.\.$')"
  if [ -n "$id" ]; then
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ $((RANDOM % 5)) = 0 ]; then xdotool key Escape
    else xdotool mousemove --sync $((X + 282 + RANDOM % 30)) $((Y + 274 + RANDOM % 14)) click 1; fi
    counts_abouts=$((counts_abouts + 1))
    closed=0
  fi
  id="$(visible '^Instructions$')"
  if [ -n "$id" ]; then
    eval "$(xdotool getwindowgeometry --shell "$id")"
    if [ $((RANDOM % 5)) = 0 ]; then xdotool key Escape
    else xdotool mousemove --sync $((X + 282 + RANDOM % 30)) $((Y + 266 + RANDOM % 14)) click 1; fi
    counts_instructions=$((counts_instructions + 1))
    closed=0
  fi
  return $closed
}

close_dialogs || true
wait_for 30 has_visible '^Gloamreach$' || fail "the main window did not appear after the title screen"
main="$(visible '^Gloamreach$')"
eval "$(xdotool getwindowgeometry --shell "$main")"
MX=$X MY=$Y
focus_main
[ "$WIDTH" = 334 ] && [ "$HEIGHT" = 263 ] || fail "main window is ${WIDTH}x${HEIGHT}, not 334x263"
pause 1
report_memory "at start"
start_rss=$(rss_kb)
shot start

# The welcome question as it looks, and the "yes" link as it looks: the
# question at the end of a game shows the same link with other words, and
# its "no" would end the program.
welcome_look="$(region 122 162 202 92)"
yes_look="$(region 272 236 20 14)"

# Answers a question if one is shown: at the welcome either answer, at the
# end of a game always "yes" (another game).
answer_question() {
  [ "$(region 272 236 20 14)" = "$yes_look" ] || return 1
  if [ "$(region 122 162 202 92)" = "$welcome_look" ]; then
    if [ $((RANDOM % 2)) = 0 ]; then
      click_in 273 237 18 12
      counts_welcome_yes=$((counts_welcome_yes + 1))
    else
      click_in 305 237 18 12
      counts_welcome_no=$((counts_welcome_no + 1))
    fi
  else
    shot "replay-$counts_replays"
    click_in 273 237 18 12
    counts_replays=$((counts_replays + 1))
  fi
}

# Opens the options menu, waits for it, and dismisses it (now and then
# through its About item). Exit is never chosen here.
options_menu() {
  click_in 311 7 19 16
  counts_menus=$((counts_menus + 1))
  wait_for 5 menu_open || return 0
  if [ $((RANDOM % 4)) = 0 ]; then xdotool key a; else xdotool key Escape; fi
  wait_for 5 menu_closed || xdotool key Escape
}


# Never x (the menu's Exit key), Return or space (they choose a menu item).
other_keys=(a b c d e g h i j k l n o q r s t u v w y z 1 2 5 Tab Escape BackSpace Home End
  Page_Up Page_Down F1 F5 shift+f ctrl+m Delete Insert minus period)
game_keys=(Left Up Right Down Left Up Right Down f f m p)

random_action() {
  local r=$((RANDOM % 100))
  if [ $r -lt 45 ]; then
    local key
    if [ $((RANDOM % 5)) = 0 ]; then key="${other_keys[RANDOM % ${#other_keys[@]}]}"
    else key="${game_keys[RANDOM % ${#game_keys[@]}]}"; fi
    xdotool key "$key"
    counts_keys=$((counts_keys + 1))
  elif [ $r -lt 65 ]; then
    click_in 8 168 80 80 # the compass
    counts_clicks=$((counts_clicks + 1))
  elif [ $r -lt 85 ]; then
    local lefts=(136 202 268)
    click_in "${lefts[RANDOM % 3]}" 120 60 25 # fight, magic, potion
    counts_clicks=$((counts_clicks + 1))
  elif [ $r -lt 97 ]; then
    answer_question || true
  else
    options_menu
  fi
}

end_at=$((SECONDS + duration))
next_sample=$((SECONDS + 60))
next_look=$((SECONDS + 10))
last_look=""
last_change=$SECONDS
hang_limit=$(awk -v f="$slow" 'BEGIN { printf "%d", 90 * f }')
while [ "$SECONDS" -lt "$end_at" ]; do
  alive || fail "the program died"
  if other_windows >/dev/null; then
    # A dialog left open by the last action, or the menu: closed first.
    close_dialogs || xdotool key Escape
    pause 0.3
    focus_main
    continue
  fi
  random_action
  sleep "0.$((RANDOM % 2))$((RANDOM % 10))"
  if [ "$SECONDS" -ge "$next_look" ]; then
    # A window that does not change for this long under a stream of input
    # (the clock ticks in every adventure, every question gets answered)
    # has stopped answering.
    look="$(region 0 0 334 263)"
    if [ "$look" != "$last_look" ]; then last_look="$look"; last_change=$SECONDS; fi
    [ $((SECONDS - last_change)) -lt "$hang_limit" ] ||
      { shot hung; fail "the window has not changed for ${hang_limit}s"; }
    if [ -n "$pulse_pid" ] && PULSE_SERVER="unix:$work/pulse/native" pactl list short sink-inputs 2>/dev/null | grep -q .; then
      counts_sound_streams=$((counts_sound_streams + 1))
    fi
    next_look=$((SECONDS + 10))
  fi
  if [ "$SECONDS" -ge "$next_sample" ]; then
    report_memory "after $((SECONDS - started))s"
    next_sample=$((SECONDS + 60))
  fi
done

# --- The end: Exit from the options menu ----------------------------------

alive || fail "the program died"
while close_dialogs; do pause 0.5; done
menu_open && xdotool key Escape
shot end
report_memory "at end"
end_rss=$(rss_kb)
echo "soak: $counts_keys keys, $counts_clicks clicks, $counts_menus menus," \
  "$counts_abouts About and $counts_instructions Instructions windows closed"
echo "soak: welcome answered $counts_welcome_yes x yes and $counts_welcome_no x no," \
  "$counts_replays games ended and replayed"
[ -z "$pulse_pid" ] || echo "soak: sound streams open at $counts_sound_streams of the checks"

exited=1
for _ in 1 2 3 4 5; do
  click_in 311 7 19 16
  if wait_for 10 menu_open; then
    xdotool key x
    if wait_for 60 bash -c "! kill -0 $game_pid"; then exited=0; break; fi
  fi
  close_dialogs || true
done
[ "$exited" = 0 ] || fail "Exit from the options menu did not end the program"
status=0
wait "$game_pid" || status=$?
game_pid=""
[ "$status" = 0 ] || fail "the program ended with status $status"

limit=$((2 * start_rss + 50 * 1024))
echo "soak: resident memory ${start_rss} kB at start, ${end_rss} kB at end (bound ${limit} kB)"
[ "$end_rss" -le "$limit" ] || fail "memory grew from ${start_rss} kB to ${end_rss} kB"
echo "soak: passed"
