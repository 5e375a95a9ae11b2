#!/usr/bin/env bash
# What the program costs while nobody plays: the processor time it takes
# (user + system, from /proc/PID/stat) over a stretch of seconds, once at the
# welcome question and once in an adventure left alone after "no".
#   tests/soak/idle-cpu.sh [path/to/gloamreach] [seconds]
# SOAK_SOUND=auto (default) plays through a private PulseAudio server with a
# null sink when pulseaudio is installed; off runs without sound.
set -euo pipefail

root="$(cd "$(dirname "$0")/../.." && pwd)"
. "$root/tests/support/private-x.sh"
program="${1:-$root/build/src/gloamreach}"
seconds="${2:-60}"
[ -x "$program" ] || { echo "idle: no program at $program" >&2; exit 1; }
for tool in Xvfb xdotool xdpyinfo; do
  command -v "$tool" >/dev/null || { echo "idle: $tool is not installed" >&2; exit 1; }
done

work="$(mktemp -d)"
xvfb_pid="" pulse_pid="" game_pid=""
cleanup() {
  if [ -n "$game_pid" ]; then kill "$game_pid" 2>/dev/null || true; wait "$game_pid" 2>/dev/null || true; fi
  if [ -n "$pulse_pid" ]; then kill "$pulse_pid" 2>/dev/null || true; wait "$pulse_pid" 2>/dev/null || true; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "idle FAILED: $*" >&2; exit 1; }
wait_for() {
  local deadline=$((SECONDS + $1)); shift
  until "$@" >/dev/null 2>&1; do [ "$SECONDS" -lt "$deadline" ] || return 1; sleep 0.1; done
}

private_x "$work" 1024x768 || fail "no private X server"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
sound="off"
if [ "${SOAK_SOUND:-auto}" = auto ] && command -v pulseaudio >/dev/null; then
  mkdir -m 700 "$work/pulse"
  HOME="$work/pulse" XDG_RUNTIME_DIR="$work/pulse" pulseaudio -n --daemonize=no \
    --exit-idle-time=-1 --use-pid-file=no -L "module-null-sink sink_name=idle" \
    -L "module-native-protocol-unix socket=$work/pulse/native auth-anonymous=1" \
    >"$work/pulse.log" 2>&1 &
  pulse_pid=$!
  wait_for 20 test -S "$work/pulse/native" && sound="null sink" && export PULSE_SERVER="unix:$work/pulse/native"
fi
[ "$sound" != off ] || export PULSE_SERVER="unix:$work/no-pulse"

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_visible() { [ -n "$(visible "$1")" ]; }
ticks() { awk '{ print $14 + $15 }' "/proc/$game_pid/stat"; }
hz=$(getconf CLK_TCK)
# Processor time over the stretch, as a share of one core.
measure() {
  local before after t0 t1
  before=$(ticks); t0=$(date +%s.%N)
  sleep "$seconds"
  after=$(ticks); t1=$(date +%s.%N)
  kill -0 "$game_pid" || fail "the program died"
  awk -v d=$((after - before)) -v hz="$hz" -v t0="$t0" -v t1="$t1" -v what="$1" \
    'BEGIN { printf "idle: %-22s %5.2f s of processor time in %.1f s = %.2f %% of one core\n",
             what, d / hz, t1 - t0, 100 * d / hz / (t1 - t0) }'
}

"$program" >"$work/game.log" 2>&1 &
game_pid=$!
wait_for 30 has_visible '^About Gloamreach\.\.\.$' || fail "no title screen"
eval "$(xdotool getwindowgeometry --shell "$(visible '^About Gloamreach\.\.\.$')")"
xdotool mousemove --sync $((X + 296)) $((Y + 280)) click 1
wait_for 20 has_visible '^Gloamreach$' || fail "no main window"
eval "$(xdotool getwindowgeometry --shell "$(visible '^Gloamreach$')")"
xdotool mousemove 2 2
sleep 3
echo "idle: $program, sound: $sound, ${seconds}s each"
measure "at the welcome"
xdotool mousemove --sync $((X + 313)) $((Y + 242)) click 1 mousemove 2 2
sleep 5 # the first room's message and pause
measure "in an adventure"
