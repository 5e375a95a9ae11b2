# The private desktop every end-to-end run plays on, sourced by the scripts
# beside it:
#   . "$(dirname "$0")/session.sh"
#   e2e_session NAME [SCREEN]      # SCREEN: WIDTHxHEIGHT, default 1024x768
# Gives the run its own folder ($work), a private X server on a display it
# picks itself (so runs side by side never meet), no sound device, its own
# settings and data folders, and cleans all of it up on exit.  Start the
# program with e2e_start; its process id is $game_pid.
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../support/private-x.sh"

work=""
xvfb_pid=""
game_pid=""
e2e_name="e2e"

e2e_cleanup() {
  if [ -n "$game_pid" ] && kill -0 "$game_pid" 2>/dev/null; then
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
  fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  if declare -F e2e_extra_cleanup >/dev/null; then e2e_extra_cleanup || true; fi
  [ -n "$work" ] && rm -rf "$work"
}

fail() {
  echo "$e2e_name FAILED: $*" >&2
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

e2e_session() {
  e2e_name="$1"
  local screen="${2:-1024x768}"
  local tool
  for tool in Xvfb xdotool xdpyinfo import; do
    command -v "$tool" >/dev/null || { echo "$e2e_name: $tool is not installed" >&2; exit 1; }
  done
  work="$(mktemp -d)"
  trap e2e_cleanup EXIT

  private_x "$work" "$screen" || fail "no private X server"

  # No sound reaches any device: no sound server, ALSA to its null device.
  printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$work/asound.conf"
  export ALSA_CONFIG_PATH="$work/asound.conf" PULSE_SERVER="unix:$work/no-pulse" QT_AUDIO_BACKEND=none
  mkdir -m 700 "$work/runtime"
  export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
  # Scores and settings go to the run's own folders, never the user's.
  export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
  unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS || true
}

# Starts the program with the given arguments, its output in $work/game.log.
e2e_start() {
  "$@" >"$work/game.log" 2>&1 &
  game_pid=$!
}

visible() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1; }
has_visible() { [ -n "$(visible "$1")" ]; }
# Window geometry as X, Y, WIDTH, HEIGHT shell variables.
geometry() { xdotool getwindowgeometry --shell "$1"; }
# A picture of a screen rectangle, as a checksum.
region() { import -window root -crop "$3x$4+$1+$2" +repage rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }
differs_from() { [ "$(region "$2" "$3" "$4" "$5")" != "$1" ]; }
alive() { kill -0 "$game_pid" 2>/dev/null; }
ended() { ! kill -0 "$game_pid" 2>/dev/null; }

# Waits for the program to end and fails unless it ended with status 0.
e2e_expect_exit() {
  wait_for "${1:-10}" ended || fail "${2:-the program did not end}"
  local status=0
  wait "$game_pid" || status=$?
  game_pid=""
  [ "$status" = 0 ] || fail "the program ended with status $status"
}
