#!/usr/bin/env bash
# A whole session played with the keyboard alone, on a private virtual X
# server: the title screen closed with Enter, the About and Instructions
# windows opened and closed by key, an About window destroyed by another
# program, the welcome question answered with Y, an adventure fought to its
# end, the replay question answered with N, and the program ending with
# status 0 with the game recorded.  Not one mouse event is sent: xdotool
# types into whichever window has the keyboard, so every step also checks
# that the keys went back to the game.
#   tests/e2e/run-keys-e2e.sh path/to/gloamreach
# Screenshots are kept in $E2E_SHOTS when it is set.  With E2E_KEYS=one-hand
# the settings hold the one-handed layout before the program starts, the
# adventure is walked with W and D (the arrows walk no more), and Fight is
# given Q in the Keys window, by keys alone, before the fight.
program="${1:?usage: run-keys-e2e.sh path/to/gloamreach}"
# E2E_SCALE sets the desktop's scale factor (on a screen of E2E_SCREEN) to
# play the same run at 2x or 3x by hand.
. "$(dirname "$0")/session.sh"
e2e_session e2e-keys "${E2E_SCREEN:-1024x768}"
if [ -n "${E2E_SCALE:-}" ]; then export QT_SCALE_FACTOR="$E2E_SCALE"; fi
command -v python3 >/dev/null || fail "python3 is not installed"

shots="${E2E_SHOTS:-$work/shots}"
mkdir -p "$shots"
shot() { import -window root "$shots/$1.png" 2>/dev/null || true; }
focused() { xdotool getwindowfocus getwindowname 2>/dev/null; }
has_focus() { [ "$(focused)" = "$1" ]; }
key() { xdotool key "$@"; }

# Another program destroys a window outright, as a crashing tool or a
# careless script might; nothing asks the window to close first.
destroy_window() {
  python3 - "$1" <<'EOF'
import ctypes, sys
x = ctypes.CDLL("libX11.so.6")
x.XOpenDisplay.restype = ctypes.c_void_p
x.XOpenDisplay.argtypes = [ctypes.c_char_p]
x.XDestroyWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
x.XCloseDisplay.argtypes = [ctypes.c_void_p]
display = x.XOpenDisplay(None)
if not display:
    sys.exit("cannot open the display")
x.XDestroyWindow(display, int(sys.argv[1]))
x.XSync(display, 0)
x.XCloseDisplay(display)
EOF
}

# The keys the adventure is played with.
walk_north=Up walk_east=Right fight=f
case "${E2E_KEYS:-}" in
  "") ;;
  one-hand)
    mkdir -p "$XDG_CONFIG_HOME/gloamreach"
    printf '[keys]\nnorth=W\nwest=A\nsouth=S\neast=D\nmagic=R\npotion=E\n' \
      >"$XDG_CONFIG_HOME/gloamreach/gloamreach.conf"
    walk_north=w walk_east=d
    e2e_name="e2e-keys-one-hand"
    ;;
  *) fail "unknown E2E_KEYS: $E2E_KEYS" ;;
esac

# The seed's first game, worked out with `gloamreach-sim script --seed 62`:
# one room north, one east into a fight the player loses in ten blows.
e2e_start "$program" --seed 62

about='^About Gloamreach\.\.\.$'
# 1. The title screen has the keyboard; Enter closes it.
wait_for 30 has_visible "$about" || fail "the title screen did not appear"
wait_for 10 has_focus "About Gloamreach..." || fail "the title screen does not have the keyboard"
shot 1-title
key Return
wait_for 20 has_visible '^Gloamreach$' || fail "Enter did not close the title screen"
main="$(visible '^Gloamreach$')"
eval "$(geometry "$main")"
MX=$X; MY=$Y; Z=$((WIDTH / 334))
wait_for 10 has_focus Gloamreach || fail "the main window does not have the keyboard"
shot 2-welcome
# The yes/no links as the question shows them.
links() { region $((MX + 272 * Z)) $((MY + 236 * Z)) $((52 * Z)) $((14 * Z)); }
# The message panel, and the strip where the combat buttons come up.
message() { region $((MX + 122 * Z)) $((MY + 162 * Z)) $((202 * Z)) $((92 * Z)); }
buttons() { region $((MX + 136 * Z)) $((MY + 120 * Z)) $((192 * Z)) $((25 * Z)); }
echo "e2e-keys: title screen closed by Enter, the welcome question has the keyboard"

# 2. F1 shows the instructions, Escape closes them; F10 opens the menu on
# "About...", Enter opens it, and another program destroys it.
key F1
wait_for 10 has_visible '^Instructions$' || fail "F1 did not open the Instructions window"
wait_for 10 has_focus Instructions || fail "the Instructions window does not have the keyboard"
shot 3-instructions-f1
key Escape
wait_for 10 has_focus Gloamreach || fail "the keys did not come back after Escape"
key F10
sleep 0.5
shot 4-menu
key Return
wait_for 10 has_visible "$about" || fail "F10 and Enter did not open the About window"
destroy_window "$(visible "$about")" || fail "the About window could not be destroyed"
wait_for 10 has_focus Gloamreach || fail "the keys did not come back after the About window was destroyed"
alive || fail "the program ended when its About window was destroyed"
echo "e2e-keys: F1, Escape, F10 and Enter work; a destroyed About window leaves the game playing"

# The Keys window, by Ctrl+?: the fifth row (Fight) chosen with the arrows
# and Enter, and given Q; Escape closes the window.
if [ "${E2E_KEYS:-}" = one-hand ]; then
  key ctrl+question
  wait_for 10 has_focus Keys || fail "Ctrl+? did not open the Keys window"
  key Down Down Down Down Return
  sleep 0.3
  key q
  sleep 0.3
  shot 4b-keys
  key Escape
  wait_for 10 has_focus Gloamreach || fail "the keys did not come back after the Keys window"
  grep -qx 'fight=Q' "$XDG_CONFIG_HOME/gloamreach/gloamreach.conf" \
    || fail "the Keys window did not keep Q for Fight"
  fight=q
  echo "e2e-keys: the Keys window gave Fight the key Q"
fi

# The window is settled by now: the links as the question shows them.
asked="$(links)"

# 3. Y answers the welcome question: the instructions, closed by Enter,
# then the adventure.
key y
wait_for 10 has_visible '^Instructions$' || fail "Y did not answer the welcome question"
key Return
wait_for 10 has_focus Gloamreach || fail "the keys did not come back after the instructions"
clock() { region $((MX + 270 * Z)) $((MY + 6 * Z)) $((32 * Z)) $((16 * Z)); }
tick="$(clock)"
wait_for 10 differs_from "$tick" $((MX + 270 * Z)) $((MY + 6 * Z)) $((32 * Z)) $((16 * Z)) \
  || fail "the adventure did not start"
echo "e2e-keys: Y and Enter started the adventure"
no_buttons="$(buttons)"

# 4. The adventure.  Each key goes in once the game has done with the last
# one, read off the screen, so the seed's draws come as the simulator has
# them however slow the machine.
changed() { [ "$("$1")" != "$2" ]; }
# The game's end: a first game is a new high score, whose table comes up
# over the end message.
asking() { [ "$(links)" = "$asked" ]; }
over() { has_visible '^High scores$' || asking; }
fighting() { changed buttons "$no_buttons"; }

# North into a room that is searched after a pause: its description, then
# what the search finds.
before="$(message)"
key "$walk_north"
wait_for 10 changed message "$before" || fail "$walk_north did not walk north"
entered="$(message)"
wait_for 10 changed message "$entered" || fail "the room north was not searched"
sleep 0.3
# East into a fight, which begins after a pause.
before="$(message)"
key "$walk_east"
wait_for 10 changed message "$before" || fail "$walk_east did not walk east"
wait_for 10 fighting || fail "no fight began in the room east"
shot 5-fight
echo "e2e-keys: $walk_north and $walk_east walked into a fight"
# F strikes: the message tells the blow and the buttons go while the monster
# answers; they come back for the next blow.
fight_or_over() { fighting || over; }
struck() { changed message "$before" || over; }
strikes=0
until over; do
  [ "$strikes" -lt 40 ] || fail "the fight did not end after 40 blows"
  before="$(message)"
  key "$fight"
  strikes=$((strikes + 1))
  wait_for 10 struck || fail "F did not strike"
  wait_for 15 fight_or_over || fail "the fight stalled"
done
echo "e2e-keys: $strikes blows of $fight ended the adventure"
wait_for 10 has_visible '^High scores$' || fail "the adventure did not end with the high-score table"
wait_for 10 has_focus "High scores" || fail "the high-score table does not have the keyboard"
shot 6-high-scores
key Escape
wait_for 10 has_focus Gloamreach || fail "the keys did not come back after the high-score table"
wait_for 10 asking || fail "the replay question is not shown"
shot 7-replay
echo "e2e-keys: the adventure ended; Escape closed the high scores; the replay question is up"

# 5. N answers it: the program ends, and the game is in the store.
key n
e2e_expect_exit 10 "N at the replay question did not end the program"
played="$("$program" --stats | sed -n 's/^Games played *//p')"
[ "$played" = 1 ] || fail "the game was not recorded (games played: ${played:-none})"
echo "e2e-keys: N ended the program with status 0; one game recorded"
echo "e2e-keys: passed"
